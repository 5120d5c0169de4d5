/*
 * Runs one cloud command from the terminal and prints its outcome as JSON. The arguments are read
 * first, so a --data-dir override is in place before credentials, language and progress are
 * loaded. The command word and the argument count then pick a handler, which returns 0 for success
 * or 1 for failure; 2 is kept for a command that matched nothing and leads to the usage text.
 * There is no frame loop here, so the sync handler pumps the cloud service itself until it is
 * idle.
 */
#include "app/cloud_tool.h"

#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "game/persistence/cloud/cloud_account.h"
#include "game/persistence/cloud/cloud_save_service.h"
#include "game/persistence/cloud/credential_store.h"
#include "game/persistence/data_center.h"
#include "game/persistence/saving/f.h"
#include "game/story/language/language_system.h"

namespace {

int usage() {
    std::cerr << "usage: cloud status|sync|clear [--data-dir DIR]\n"
                 "       cloud signin SERVER USER [--data-dir DIR]   (the password on standard input)\n"
                 "       cloud signout [--data-dir DIR]\n";
    return 2;
}

void print(const nlohmann::ordered_json& json) {
    std::cout << json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

// The device's values as the game would see them after its start.
void loadLocalValues() {
    using game::LanguageSystem;
    // With no stored choice the language system is left as it started. A stored index goes through
    // normalize before it is used.
    if (LanguageSystem::stored()) LanguageSystem::use(LanguageSystem::normalize(game::f::LoadInt(LanguageSystem::kIndexKey)));
}

nlohmann::ordered_json localJson() {
    game::CloudProgress local = game::CloudSaveService::localProgress();
    return {{"ep", local.ep}, {"language", local.language}, {"playCount", local.playCount}};
}

void waitUntilIdle(game::CloudSaveService& service) {
    // The service advances through pump, so the loop must keep calling it; the short sleep keeps
    // the wait from taking a whole core. There is no time limit here: the loop ends when the
    // service reports idle.
    while (!service.idle()) {
        service.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int status(game::CredentialStore& credentials) {
    game::CloudAccount account = game::CloudAccount::load();
    nlohmann::ordered_json out;
    if (account.set()) {
        out["account"] = {{"server", account.server}, {"user", account.user}};
    } else {
        out["account"] = nullptr;
    }
    out["credentials"] = credentials.describe();
    // Tells whether a password is found, not what it is. The lookup is made only for an account
    // that is set.
    out["passwordStored"] = account.set() && credentials.lookup(account.server, account.user).has_value();
    out["lastSync"] = account.lastSync;
    out["lastResult"] = account.lastResult;
    out["local"] = localJson();
    print(out);
    return 0;
}

int syncOrClear(game::CredentialStore& credentials, bool clearing) {
    std::string why;
    auto backend = game::openCloudBackend(game::CloudAccount::load(), credentials, why);
    if (!backend) {
        print({{"result", "failed"}, {"reason", why}, {"local", localJson()}});
        return 1;
    }
    game::CloudSaveService service(std::move(backend));
    service.start(!clearing);
    waitUntilIdle(service);
    // Whether the service is authenticated is known only once the first wait is over, so the clear
    // is a second step with its own wait. Without authentication it is skipped, and the result
    // reported below is the one the start left.
    if (clearing && service.authenticated()) {
        service.clearCloudData();
        waitUntilIdle(service);
    }
    const game::CloudResult& result = service.lastResult();
    nlohmann::ordered_json out;
    out["result"] = result.ok() ? (clearing ? "cleared" : "ok") : game::cloudStatusName(result.status);
    if (!result.ok()) out["reason"] = result.reason;
    out["local"] = localJson();
    print(out);
    return result.ok() ? 0 : 1;
}

int signIn(game::CredentialStore& credentials, const std::string& server, const std::string& user) {
    std::string password;
    std::getline(std::cin, password);
    // getline drops the '\n' but keeps the '\r' of a CR LF line, which would become part of the
    // password: "abc\r" is cut to "abc".
    if (!password.empty() && password.back() == '\r') password.pop_back();
    std::string why;
    if (!game::CloudAccount::signIn(server, user, password, credentials, why)) {
        print({{"result", "failed"}, {"reason", why}});
        return 1;
    }
    game::f::HandSave();
    print({{"result", "ok"}, {"server", server}, {"user", user}, {"credentials", credentials.describe()}});
    return 0;
}

}  // namespace

int runCloudTool(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--data-dir") {
            if (i + 1 >= argc) return usage();
            // The folder is consumed here too, so the size checks below count only the command's
            // own words: "status --data-dir X" leaves one.
            hm::platform::setDataFolderOverride(argv[++i]);
        } else {
            args.push_back(arg);
        }
    }
    if (args.empty()) return usage();
    // Standard output is the JSON answer alone: the sync's own lines go to standard error.
    hm::log::setConsoleLevel(hm::log::Level::Error);
    int sink = hm::log::addSink([](hm::log::Level level, std::string_view line) {
        if (level == hm::log::Level::Info || level == hm::log::Level::Warning)
            std::cerr << "[" << hm::log::levelName(level) << "] " << hm::log::stripColorTags(line) << "\n";
    });
    game::CredentialStore credentials = game::CredentialStore::detect();
    loadLocalValues();
    const std::string& command = args[0];
    // Stays 2 when no branch matches, which covers a wrong number of words as well as an unknown
    // command: "signin SERVER" has two words, not three, and ends in the usage text.
    int result = 2;
    if (command == "status" && args.size() == 1) {
        result = status(credentials);
    } else if ((command == "sync" || command == "clear") && args.size() == 1) {
        result = syncOrClear(credentials, command == "clear");
    } else if (command == "signin" && args.size() == 3) {
        result = signIn(credentials, args[1], args[2]);
    } else if (command == "signout" && args.size() == 1) {
        game::CloudAccount::signOut(credentials);
        game::f::HandSave();
        print({{"result", "ok"}});
        result = 0;
    }
    game::f::HandSave();
    hm::log::removeSink(sink);
    return result == 2 ? usage() : result;
}
