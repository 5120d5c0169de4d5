#pragma once

namespace game {

// The menu keys: the menu screen's actions of the binding table, each counting on the frame it goes
// down. One action per frame: once a menu has acted on a key (`Consume`), every menu key reads as not
// pressed for the rest of that frame, so the Enter that shows a question never also answers it and an
// Escape that closes one menu never opens another. While a text field edits, none is pressed.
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

    // The keys of this frame have been used.
    static void Consume();
    static bool consumed();
    // Forgets the frame last consumed (a new world).
    static void reset();
};

}  // namespace game
