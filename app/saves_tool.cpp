/*
 * Prints what the game has saved, either one summary line for each slot found or a single slot in
 * full as JSON. runSavesTool reads the arguments to the end first, because --data-dir decides
 * which folder withStore then looks in. withStore opens the store read-only and hands it to
 * game::f for as long as the chosen command runs, so listSlots and showSlot depend on being called
 * through it. Results go to stdout and failures to stderr, with status 0 for success, 1 for a
 * failed read and 2 for bad arguments.
 */
#include "app/saves_tool.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/data_folder.h"
#include "game/persistence/saving/SaveSystem.h"
#include "game/persistence/saving/f.h"
#include "game/persistence/saving/slot_content.h"
#include "game/persistence/saving/value_text.h"

namespace {

// Slots the game uses: -1 for a game started without a slot, 0.. for one player, 10.. for two.
constexpr int kFirstSlot = -1;
// The scan in listSlots includes both ends, so it probes the 1001 numbers from -1 to 999.
constexpr int kLastSlot = 999;

int usage() {
    std::cerr << "usage: saves list [--data-dir DIR]\n"
                 "       saves show N [--data-dir DIR]\n";
    return 2;
}

// The error_code overload keeps a failed lookup from throwing; such a screenshot is shown as
// "none", like a missing one.
std::string screenshotText(const game::SaveSystem& slot) {
    std::error_code ec;
    return std::filesystem::exists(slot.screenFile(), ec) ? slot.screenFile().string() : "none";
}

// A lookup that fails counts as no store, so withStore reports an empty folder and does not try to
// open anything.
bool storeExists() {
    std::error_code ec;
    return std::filesystem::exists(hm::platform::PrefStore::mainFile(), ec);
}

// Looking changes nothing on disk: the store is read without locks, journals or renames. None, with
// the reason on stderr, when it cannot be read.
std::unique_ptr<hm::platform::PrefStore> openStore() {
    auto store = std::make_unique<hm::platform::PrefStore>(hm::platform::PrefStore::mainFile(),
                                                           hm::platform::PrefStore::Access::ReadOnly);
    using Health = hm::platform::PrefStore::Health;
    if (store->health() == Health::Damaged || store->health() == Health::Unavailable) {
        std::cerr << "cannot read " << store->file().string() << ": " << store->problem() << "\n";
        return nullptr;
    }
    return store;
}

// A slot that exists but cannot be read still gets its line, with the reason, and still counts as
// shown. The status stays 0 in that case; showSlot is the command that turns an unreadable slot
// into status 1.
int listSlots() {
    int shown = 0;
    for (int n = kFirstSlot; n <= kLastSlot; ++n) {
        game::SaveSystem slot(n);
        if (!slot.IsExit()) continue;
        ++shown;
        std::string why;
        auto content = game::readSlot(n, nullptr, why);
        std::cout << "slot " << n << ": chapter " << slot.LoadChapter() << ", scene ";
        if (content) {
            std::cout << '"' << content->sceneName << "\", "
                      << content->boolTable.size() + content->floatTable.size() << " entries ("
                      << content->boolTable.size() << " bool, " << content->floatTable.size() << " float)";
        } else {
            std::cout << "unreadable (" << why << ")";
        }
        std::cout << ", screenshot " << screenshotText(slot) << "\n";
    }
    if (shown == 0) std::cout << "no saved slots in " << hm::platform::dataFolder().string() << "\n";
    return 0;
}

int showSlot(int n) {
    game::SaveSystem slot(n);
    std::string why;
    auto content = game::readSlot(n, nullptr, why);
    if (!content) {
        std::cerr << "slot " << n << ": " << why << "\n";
        return 1;
    }
    // The ordered type keeps keys in the order they are added, so slot, chapter and scene come
    // before the tables; plain nlohmann::json would sort them by name.
    nlohmann::ordered_json out;
    out["slot"] = n;
    out["chapter"] = slot.LoadChapter();
    out["scene"] = content->sceneName;
    nlohmann::ordered_json bools = nlohmann::ordered_json::object();
    for (const auto& [key, value] : content->boolTable) bools[key] = value;
    // Non-finite numbers have no JSON form; they are shown as their stored text.
    nlohmann::ordered_json floats = nlohmann::ordered_json::object();
    for (const auto& [key, value] : content->floatTable) {
        // Without this test the dump would write null for an infinity or a NaN and the reader
        // could not tell which was stored.
        if (std::isfinite(value))
            floats[key] = value;
        else
            floats[key] = game::floatText(value);
    }
    out[game::kBoolTableName] = std::move(bools);
    out[game::kFloatTableName] = std::move(floats);
    out["screenshot"] = screenshotText(slot);
    // The replace handler puts U+FFFD where a saved string is not valid UTF-8; the default handler
    // would throw and print nothing.
    std::cout << out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}

// Runs `body` on the store read-only; a folder where the game has never run gets no store.
int withStore(const std::function<int()>& body, int whenMissing) {
    // whenMissing is the exit status and also picks the stream: list passes 0, so an empty folder
    // is an ordinary answer on stdout, while show passes 1 and gets the message on stderr.
    if (!storeExists()) {
        (whenMissing == 0 ? std::cout : std::cerr)
            << "no saved slots in " << hm::platform::dataFolder().string() << "\n";
        return whenMissing;
    }
    auto store = openStore();
    if (!store) return 1;
    // game::f gets a plain pointer while the unique_ptr here keeps ownership, so the pointer is
    // taken back after the body and before the store is destroyed on return.
    game::f::useStore(store.get());
    int status = body();
    game::f::useStore(nullptr);
    return status;
}

}  // namespace

int runSavesTool(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) {
        std::string arg = argv[i];
        // The option may stand anywhere, so "show 3 --data-dir DIR" and "--data-dir DIR show 3"
        // both leave the two words "show" and "3".
        if (arg == "--data-dir") {
            if (i + 1 >= argc) return usage();
            hm::platform::setDataFolderOverride(argv[++i]);
        } else {
            args.push_back(arg);
        }
    }
    if (args.size() == 1 && args[0] == "list") return withStore(listSlots, 0);
    if (args.size() == 2 && args[0] == "show") {
        auto n = game::parseInt(args[1]);
        if (!n) return usage();
        return withStore([n = *n] { return showSlot(n); }, 1);
    }
    return usage();
}
