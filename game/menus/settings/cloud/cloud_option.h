#pragma once
#include <string>

#include "game/menus/settings/cloud/cloud_sign_in_page.h"
#include "game/menus/settings/setting_options.h"
#include "game/persistence/cloud/cloud_account.h"

namespace game {

// The settings row of the cloud sync. Left and right page through the account (user and server), the
// last sync and its result, where the password is kept, "Sync Now" and "Sign Out"; Enter on the last
// two acts (signing out asks for a second Enter). With no account it offers to sign in: Enter opens
// the sign-in page.
class UISettingCloudOption : public UISettingOption {
    HM_TYPE(UISettingCloudOption)
    static void reflect(hm::TypeBuilder<UISettingCloudOption>& t);

    enum Page { Account, LastSync, Password, SyncNow, SignOut, PageCount };
    int Index = Account;
    hm::Handle<CloudSignInPage> SignInPage;

    void awake() override;
    void onEnable() override;
    void update() override;
    std::string valueText() const override;
    bool step(int direction) override;
    bool confirm() override;

    // "user@host" of an account, shortened to fit the row.
    static std::string accountText(const CloudAccount& account);

  private:
    void refresh();
    CloudAccount account_;
    std::string passwordPlace_;
    bool syncing_ = false;
    bool signOutAsked_ = false;
    std::string notice_;
};

}  // namespace game
