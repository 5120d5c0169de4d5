#pragma once

namespace game {

// The menu keys: the menu screen's actions of the binding table, each counting on the frame it goes
// down.
struct UIInput {
    UIInput() = delete;

    static bool GetUpKeyDown();
    static bool GetDonwKeyDown();
    static bool GetLeftKeyDown();
    static bool GetRightKeyDown();
    static bool GetEnterKeyDown();
    static bool GetEscapeKeyDown();
    static bool GetItemKeyDown();
    static bool GetTalkKeyDown();
};

}  // namespace game
