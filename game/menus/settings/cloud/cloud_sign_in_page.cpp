/*
 * Runs a sign-in as an attempt that is stored first and taken back if it fails. SignIn checks the
 * fields, stores the account, starts the sync service and returns at once; update polls the
 * service each frame until it is idle and then settles the result. Success saves and closes the
 * page, while failure forgets the account and leaves the page open with a message. The settings
 * screen above it in the object tree is disabled on opening and enabled again on closing.
 */
#include "game/menus/settings/cloud/cloud_sign_in_page.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/menus/common/menu_pointer.h"
#include "game/menus/common/ui_input.h"
#include "game/menus/settings/options.h"
#include "game/persistence/cloud/cloud_account.h"
#include "game/persistence/cloud/cloud_save_service.h"
#include "game/persistence/cloud/cloud_sync.h"
#include "game/persistence/cloud/credential_store.h"
#include "game/persistence/cloud/webdav_backend.h"
#include "game/persistence/saving/f.h"
#include "game/story/language/multinational_handle.h"

namespace game {

HM_REGISTER(CloudSignInPage, "CloudSignInPage")

namespace {

// Without a words table the English text itself is shown, so a message is never lost.
std::string translated(const std::string& english) {
    MultinationalHandle* words = MultinationalHandle::The();
    return words ? words->GetLanguage(english) : english;
}

}  // namespace

void CloudSignInPage::reflect(hm::TypeBuilder<CloudSignInPage>& t) {
    using T = CloudSignInPage;
    t.field("ServerOption", &T::ServerOption);
    t.field("UserOption", &T::UserOption);
    t.field("PasswordOption", &T::PasswordOption);
    t.field("SignInOption", &T::SignInOption);
    t.field("BackOption", &T::BackOption);
    t.field("PasswordPlaceText", &T::PasswordPlaceText);
    t.field("UISettingOptionz", &T::UISettingOptionz);
    t.field("Index", &T::Index);
    t.method("SignIn", &T::SignIn);
    t.method("close", &T::close);
}

const char* CloudSignInPage::failureWords(const CloudResult& result) {
    switch (result.status) {
        case CloudStatus::Unauthorized:
            return "The server refused this user name or password";
        case CloudStatus::Unreachable:
            return "The server cannot be reached";
        case CloudStatus::TimedOut:
            return "The server did not answer in time";
        case CloudStatus::Refused:
            return "The server's certificate could not be verified";
        case CloudStatus::ServerError:
            return "No WebDAV folder answers at this address";
        default:
            return "Signing in failed";
    }
}

// These comparisons need the exact wording that the address check puts in its reason. A reason
// that matches neither falls through to the advice about https.
const char* CloudSignInPage::addressWords(const std::string& why) {
    if (why == "not a web address") return "This is not a web address";
    if (why == "the address must not hold a user or password") return "Put the user name in its own row, not in the address";
    return "The address must begin with https:// (http only to this computer)";
}

void CloudSignInPage::awake() {
    if (SignInOption) SignInOption->OnKeyDown = [this] { SignIn(); };
    if (BackOption) BackOption->OnKeyDown = [this] { close(); };
    if (PasswordOption && PasswordOption->Field) PasswordOption->Field->password = true;
}

// The search begins at the parent, so a page without one has no settings screen and callers must
// accept null.
Options* CloudSignInPage::settings() const {
    hm::GameObject* parent = gameObject().parent();
    return parent ? parent->getComponentInParent<Options>() : nullptr;
}

void CloudSignInPage::open() {
    gameObject().setActive(true);
    // The settings screen under the page sleeps until it closes.
    if (Options* screen = settings()) {
        // The rows are unmarked and painted by hand before their screen is disabled, so none stays
        // drawn as selected beneath the page.
        for (const auto& object : screen->UISettingOptionz) {
            if (UISettingOption* option = object ? object->getComponent<UISettingOption>() : nullptr) {
                option->Selecting = false;
                option->paint();
            }
        }
        screen->setEnabled(false);
    }
    CloudAccount account = CloudAccount::load();
    // Only stored values overwrite the fields. After a failed attempt the account is gone, so
    // reopening the page keeps what the player typed for server and user.
    if (ServerOption && ServerOption->Field && !account.server.empty()) ServerOption->Field->setText(account.server);
    if (UserOption && UserOption->Field && !account.user.empty()) UserOption->Field->setText(account.user);
    if (PasswordPlaceText) {
        PasswordPlaceText->text = translated(CredentialStore::detect().kind() == CredentialStore::Kind::SecretService
                                                 ? "The password is kept in the system keyring"
                                                 : "The password is kept in a file only you can read");
    }
    show("");
    // With no usable first row, moveTo changes nothing and the index stays at -1, which stands for
    // no choice.
    Index = -1;
    moveTo(0);
}

void CloudSignInPage::close() {
    // Leaving during an attempt cancels it, so an account the server has not yet accepted is not
    // kept. The callback runs last, when the password field is blank, the page is inactive and the
    // settings screen is enabled again.
    if (signingIn_) forgetAttempt();
    if (PasswordOption && PasswordOption->Field) PasswordOption->Field->setText("");
    gameObject().setActive(false);
    if (Options* screen = settings()) screen->setEnabled(true);
    if (OnClosed) OnClosed();
}

UISettingOption* CloudSignInPage::row(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= UISettingOptionz.size()) return nullptr;
    hm::GameObject* object = UISettingOptionz[static_cast<size_t>(i)].get();
    return object ? object->getComponent<UISettingOption>() : nullptr;
}

void CloudSignInPage::moveTo(int i) {
    // A missing or out-of-range row is ignored, so moving up from row 0 or down from the last one
    // keeps the present choice instead of wrapping.
    if (!row(i)) return;
    Index = i;
    for (int r = 0; r < static_cast<int>(UISettingOptionz.size()); ++r) {
        if (UISettingOption* option = row(r)) option->Selecting = r == Index;
    }
}

void CloudSignInPage::show(const std::string& english) {
    if (SignInOption) SignInOption->shown = english.empty() ? std::string() : translated(english);
}

void CloudSignInPage::update() {
    // Polled ahead of the input checks, so an attempt is settled even in a frame whose input
    // another part has consumed.
    if (signingIn_) {
        CloudSaveService* cloud = CloudSaveService::active();
        if (!cloud || cloud->idle()) finishSignIn();
    }
    if (UIInput::consumed()) return;
    // The menu keys read as up while a field edits; the pointer does not, so it is held here.
    if (!hm::ui::TextField::keysTaken()) {
        if (auto pointed = MenuPointer::pointed(UISettingOptionz)) moveTo(*pointed);
    }
    if (UIInput::GetEscapeKeyDown()) {
        // Consumed before closing, because the settings screen is enabled again within close and
        // could otherwise act on the same key press.
        UIInput::Consume();
        close();
    } else if (UIInput::GetUpKeyDown()) {
        UIInput::Consume();
        moveTo(Index - 1);
    } else if (UIInput::GetDonwKeyDown()) {
        UIInput::Consume();
        moveTo(Index + 1);
    }
}

void CloudSignInPage::SignIn() {
    // Enter on the row during a running attempt does nothing, so a second attempt cannot replace
    // the account under the first.
    if (signingIn_) return;
    auto value = [](const hm::Handle<UISettingTextOption>& option) {
        return option && option->Field ? option->Field->text : std::string();
    };
    std::string server = value(ServerOption), user = value(UserOption), password = value(PasswordOption);
    std::string why;
    if (server.empty()) return show("Enter the server address");
    if (!cloudAddressAllowed(server, why)) return show(addressWords(why));
    if (user.empty()) return show("Enter the user name");
    if (password.empty()) return show("Enter the password or app token");

    // Whatever service was open is closed before the stored account changes; the one opened
    // further down belongs to the new account.
    closeCloudSync();
    CredentialStore credentials = CredentialStore::detect();
    if (!CloudAccount::signIn(server, user, password, credentials, why)) {
        hm::log::warning("雲端登入失敗 (cloud sign-in failed): " + why);
        return show("The password could not be stored");
    }
    CloudSaveService* cloud = openCloudSync(why);
    if (!cloud) {
        hm::log::warning("雲端登入失敗 (cloud sign-in failed): " + why);
        // The account was already stored above, so it has to be removed again when no service can
        // be opened for it.
        CloudAccount::signOut(credentials);
        return show("Signing in failed");
    }
    cloud->start();
    // From here update takes over. The result is settled there, never in this call.
    signingIn_ = true;
    show("Signing in…");
}

void CloudSignInPage::finishSignIn() {
    // Cleared before close, which would otherwise treat the attempt as abandoned and forget the
    // account that was just accepted.
    signingIn_ = false;
    CloudSaveService* cloud = CloudSaveService::active();
    if (cloud && cloud->authenticated()) {
        f::HandSave();
        close();
        return;
    }
    // Copied before forgetAttempt closes the service that holds it. If the service has vanished
    // meanwhile, the player reads that the server cannot be reached.
    CloudResult result = cloud ? cloud->lastResult() : CloudResult{CloudStatus::Unreachable, "no service"};
    forgetAttempt();
    show(failureWords(result));
}

// A refused account is not kept: the next launch should not try it again.
void CloudSignInPage::forgetAttempt() {
    signingIn_ = false;
    closeCloudSync();
    CredentialStore credentials = CredentialStore::detect();
    CloudAccount::signOut(credentials);
    f::HandSave();
}

}  // namespace game
