/*
 * Turns one settings row into a small pager over the cloud account. A refresh copies the stored
 * account, the password's place and the sync state into members, and the row's text is built from
 * those copies, so a change made elsewhere shows only after another refresh. Enter either opens
 * the sign-in page, starts a sync or signs out; a started sync is then watched in update until the
 * service is idle.
 */
#include "game/menus/settings/cloud/cloud_option.h"

#include "engine/core/utf8.h"
#include "game/persistence/cloud/cloud_save_service.h"
#include "game/persistence/cloud/cloud_sync.h"
#include "game/persistence/cloud/credential_store.h"
#include "game/persistence/saving/f.h"
#include "game/story/language/language_system.h"

namespace game {

HM_REGISTER(UISettingCloudOption, "UISettingCloudOption")

namespace {

constexpr size_t kLongestValue = 20;  // code points that fit the value column at kValueSize
constexpr int kValueSize = 22;

bool chinese() {
    int language = LanguageSystem::NowLanguageIndex();
    return language == static_cast<int>(SystemLanguage::ChineseTraditional) ||
           language == static_cast<int>(SystemLanguage::ChineseSimplified);
}

const char* say(const char* zh, const char* en) {
    return chinese() ? zh : en;
}

// Counts code points rather than bytes, so a Chinese character is never cut in half. A text of 25
// code points keeps its first 19 and gains the ellipsis, 20 in all; one of exactly 20 stays whole.
std::string shortened(const std::string& text) {
    std::u32string points = hm::utf8::decode(text);
    if (points.size() <= kLongestValue) return text;
    points.resize(kLongestValue - 1);
    return hm::utf8::encode(points) + "…";
}

// Starts after the scheme mark, or at 0 when there is none, and ends before the next slash or at
// the end of the text. A port therefore stays in the result.
std::string hostOf(const std::string& server) {
    size_t start = server.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    size_t end = server.find('/', start);
    return server.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

void UISettingCloudOption::reflect(hm::TypeBuilder<UISettingCloudOption>& t) {
    reflectOption(t);
    t.field("Index", &UISettingCloudOption::Index);
    t.field("SignInPage", &UISettingCloudOption::SignInPage);
}

std::string UISettingCloudOption::accountText(const CloudAccount& account) {
    return shortened(account.user + "@" + hostOf(account.server));
}

void UISettingCloudOption::awake() {
    // The page calls this after closing, whether or not the sign-in worked, so the row returns to
    // its first entry and reads the account afresh.
    if (CloudSignInPage* page = SignInPage.get()) page->OnClosed = [this] {
        Index = Account;
        notice_.clear();
        refresh();
    };
}

void UISettingCloudOption::onEnable() {
    // Addresses run longer than the other rows' values.
    if (hm::ui::UIText* value = ValueText.get()) value->fontSize = kValueSize;
    signOutAsked_ = false;
    notice_.clear();
    refresh();
}

void UISettingCloudOption::refresh() {
    account_ = CloudAccount::load();
    passwordPlace_ = CredentialStore::detect().kind() == CredentialStore::Kind::SecretService
                         ? say("密碼：系統鑰匙圈", "Password: keyring")
                         : say("密碼：本人檔案", "Password: own file");
    CloudSaveService* cloud = CloudSaveService::active();
    syncing_ = cloud && !cloud->idle();
}

void UISettingCloudOption::update() {
    // A sync ends on its own time: show its result once it has.
    CloudSaveService* cloud = CloudSaveService::active();
    // The flag is the row's own memory of a running sync. A service that has gone away counts as
    // finished too, otherwise the row would go on saying that it syncs.
    if (syncing_ && (!cloud || cloud->idle())) refresh();
    UISettingOption::update();
}

std::string UISettingCloudOption::valueText() const {
    if (!account_.set()) return say("未設定：登入…", "Not set up: Sign In…");
    // A notice covers whichever entry is chosen until a step, a re-enable or the page's closing
    // clears it. Without an account the sign-in offer above comes first.
    if (!notice_.empty()) return notice_;
    switch (Index) {
        case Account:
            return accountText(account_);
        case LastSync: {
            if (account_.lastSync.empty()) return say("尚未同步", "Never synced");
            // "2026-12-25T04:00:00Z" reads as "12-25 04:00".
            std::string when = account_.lastSync.size() >= 16 ? account_.lastSync.substr(5, 5) + " " + account_.lastSync.substr(11, 5) : account_.lastSync;
            bool ok = account_.lastResult == "ok" || account_.lastResult == "cleared";
            return when + (ok ? say(" 成功", " ok") : say(" 失敗", " failed"));
        }
        case Password:
            return passwordPlace_;
        case SyncNow:
            return syncing_ ? say("同步中…", "Syncing…") : say("立即同步", "Sync Now");
        default:
            return signOutAsked_ ? say("再按一次登出", "Sign out? Enter") : say("登出", "Sign Out");
    }
}

bool UISettingCloudOption::step(int direction) {
    if (!account_.set()) return false;
    int next = Index + direction;
    // The pages do not wrap: a step past either end returns false and leaves a pending notice or
    // sign-out question as it was.
    if (next < 0 || next >= PageCount) return false;
    Index = next;
    signOutAsked_ = false;
    notice_.clear();
    return true;
}

bool UISettingCloudOption::confirm() {
    if (!account_.set()) {
        if (CloudSignInPage* page = SignInPage.get()) page->open();
        return true;
    }
    if (Index == SyncNow) {
        std::string why;
        CloudSaveService* cloud = openCloudSync(why);
        if (!cloud) {
            notice_ = shortened(why);
            return true;
        }
        // A service that is already signed in only needs a sync; otherwise it has to be started
        // first.
        if (cloud->authenticated()) {
            cloud->LoadAndMaybeSaveData();
        } else {
            cloud->start();
        }
        syncing_ = true;
        return true;
    }
    if (Index == SignOut) {
        // The first Enter only arms the question. Stepping to another page or enabling the row
        // again disarms it, so the two presses must come without either between them.
        if (!signOutAsked_) {
            signOutAsked_ = true;
            return true;
        }
        // The service is closed before the account and its password are dropped, so it is not left
        // open on an account that no longer exists. The refresh at the end then makes the row
        // offer to sign in.
        closeCloudSync();
        CredentialStore credentials = CredentialStore::detect();
        CloudAccount::signOut(credentials);
        f::HandSave();
        signOutAsked_ = false;
        Index = Account;
        refresh();
        return true;
    }
    return false;
}

}  // namespace game
