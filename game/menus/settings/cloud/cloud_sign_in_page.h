#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/menus/settings/setting_options.h"
#include "game/menus/settings/text_option.h"
#include "game/persistence/cloud/cloud_backend.h"

namespace game {

class Options;

// The page over the settings screen where a player signs in to their WebDAV storage: the server's
// address, the user, the password (or app token), Sign In and Back. Up and down choose a row, Enter
// edits a field or acts, Escape goes back. Sign In stores the account, then signs in and syncs once;
// the page closes when the server took the account, and otherwise says in the Sign In row why not
// and forgets the account again. While open, the settings screen under it takes no keys.
class CloudSignInPage : public hm::Behaviour {
    HM_TYPE(CloudSignInPage)
    static void reflect(hm::TypeBuilder<CloudSignInPage>& t);

    hm::Handle<UISettingTextOption> ServerOption, UserOption, PasswordOption;
    hm::Handle<UISettingResetOption> SignInOption, BackOption;
    // Where the password will be kept, in words.
    hm::Handle<hm::ui::UIText> PasswordPlaceText;
    std::vector<hm::Handle<hm::GameObject>> UISettingOptionz;
    int Index = 0;
    // After the page closed, signed in or not.
    std::function<void()> OnClosed;

    void open();
    void close();
    void SignIn();
    bool signingIn() const { return signingIn_; }

    void awake() override;
    void update() override;

    // What the player reads when a sign-in failed, in English (the words table translates it).
    static const char* failureWords(const CloudResult& result);
    static const char* addressWords(const std::string& why);

  private:
    UISettingOption* row(int i) const;
    void moveTo(int i);
    void show(const std::string& english);
    void finishSignIn();
    void forgetAttempt();
    Options* settings() const;
    bool signingIn_ = false;
};

}  // namespace game
