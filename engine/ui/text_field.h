#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/text/text_layout.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphics.h"

namespace hm::input {
class Input;
}

namespace hm::ui {

// One line of text the player types. Editing (the field's focus) begins with a click on it or a call
// from the screen that holds it (Enter on its row); Enter (or a controller's A) accepts, Escape (or B)
// puts back the text as it was, a click elsewhere keeps it. Text comes from the keyboard's text input,
// so layouts and input methods work; backspace, delete, the arrows, home and end edit; ctrl+v or
// shift+insert paste. Keys come from the frame's input snapshot, like the menus'; while a field edits,
// `keysTaken()` tells them to leave the keys alone. Not a Selectable: the menus own keyboard focus.
class TextField : public Behaviour {
    HM_TYPE(TextField)

    std::string text;  // UTF-8
    // Code points at most; typing and pasting stop there.
    int characterLimit = 256;
    // Shows a dot for every character, and keeps the keys out of input recordings while editing.
    bool password = false;
    // Where the text is drawn (one line, from the left; scrolled so the caret stays in view).
    Handle<UIText> textComponent;
    // Shown instead while the text is empty and the field is not editing.
    Handle<UIText> placeholder;
    // A thin bar at the caret, blinking while editing; the field places it.
    Handle<GameObject> caret;
    glm::vec4 compositionColor{0.62f, 0.72f, 0.92f, 1.0f};

    // Enter: the accepted text. Escape: the text put back.
    std::vector<std::function<void(const std::string&)>> onSubmit, onCancel;
    // Every change while editing.
    std::vector<std::function<void(const std::string&)>> onValueChanged;

    bool editing() const;
    void beginEdit();
    void accept();
    void cancel();
    // Replaces the text (cut to the limit), caret at its end.
    void setText(const std::string& value);
    // In code points from the start.
    size_t caretPosition() const { return caret_; }
    // The text as shown: dots in password mode.
    std::string shownText() const;

    // The field editing now, if any.
    static TextField* editingField();
    // A field edits, or stopped editing in this input frame (the Enter that accepted is no menu's).
    static bool keysTaken();

    void awake() override;
    void onDisable() override;
    void update() override;
    void lateUpdate() override;

    static void reflect(TypeBuilder<TextField>& t);

  private:
    void edit(input::Input& input, float dt);
    bool pointerInside(const input::Input& input) const;
    void insert(std::u32string_view typed);
    void changed();
    void endEdit();
    void draw();
    void placeImeWindow(const UIText& shown);
    // How often a held key acts in this frame: once on its press, then repeating after a pause.
    int presses(const input::Input& input, const char* key, float dt);

    std::u32string chars_;
    std::string synced_;  // `text` as the field last wrote it: anything else was set from outside
    size_t caret_ = 0;
    std::string before_;
    uint64_t beganFrame_ = 0;
    const char* repeatKey_ = nullptr;
    float repeatTime_ = 0;
    float blink_ = 0;
    size_t scroll_ = 0;
    std::u32string measured_;
    render::TextLayout layout_;
    glm::ivec4 imePlace_{0};
};

}  // namespace hm::ui
