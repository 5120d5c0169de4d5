#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The one table of what every reader of the player's devices asks for: actions, per player and per
// screen, bound to keys, controller buttons and stick directions. Menus, dialogue, story key checks,
// the game system and the player controller ask for actions (action_input.h), never for raw keys, so
// changing a binding here changes every reader at once. The defaults of every screen are written down
// once, in action_bindings.cpp.

enum class InputAction : uint8_t {
    // Interface verbs.
    Confirm,
    Cancel,
    Up,
    Down,
    Left,
    Right,
    Item,
    Talk,
    ChooseFirst,
    ChooseSecond,
    // The player controller's mapping, one action per entry of `PlayerControlInput`.
    LeftMove,
    RightMove,
    UpMove,
    DownMove,
    Squat,
    Jump,
    Survey,
    Attack,
    SwitchAimMode,
    AddHp,
    SwitchSuperJump,
    Separate,  // the mapping's `Space` entry
    Roll,
    Count
};

// Where an action is read. The same verb may have different defaults on different screens: the
// save-slot menus confirm with e or return, the story dialogue with return or space beside the
// player's survey key, the launch scene with return or space.
enum class Screen : uint8_t {
    Menu,      // title, start panel and slot grid, the die screen's talk key
    Dialogue,  // the story runners' confirm and choices, and the story scene's own keys
    Start,     // the launch scene waiting for a confirm
    Play,      // the player controller's mapping, which story key checks and the game system also read
    Count
};

constexpr int kActionCount = static_cast<int>(InputAction::Count);
constexpr int kScreenCount = static_cast<int>(Screen::Count);
constexpr int kBindingPlayers = 2;

// One physical input. A button is any of the engine's button names: keys ("left shift", "a", "[0]"),
// "controller a", "joystick button 3", "mouse 0". An axis binding counts while the axis (dead zone
// applied, see hm::input::Input::axis) lies past `threshold` on the side of `direction`.
struct Binding {
    enum class Kind : uint8_t { Button, Axis };
    Kind kind = Kind::Button;
    std::string name;
    float direction = 1;     // axis only: +1 or -1
    float threshold = 0.5f;  // axis only: 0..1

    static Binding button(std::string name) { return {Kind::Button, std::move(name), 1, 0.5f}; }
    static Binding axis(std::string name, float direction, float threshold = 0.5f) {
        return {Kind::Axis, std::move(name), direction, threshold};
    }
    bool operator==(const Binding&) const = default;
};

using BindingList = std::vector<Binding>;

// The names content and settings use: "confirm", "cancel", "up", ... for the interface verbs, and the
// `PlayerControlInput` entry names ("LeftMove", "Attack_", "Space", ...) for the player's actions.
std::string_view actionName(InputAction action);
std::optional<InputAction> actionByName(std::string_view name);
std::string_view screenName(Screen screen);

class ActionBindings {
  public:
    // The game's table, made with the defaults on first use.
    static ActionBindings& current();

    ActionBindings();

    // Player 0 or 1; a screen that does not read the action answers an empty list, as does a player
    // out of range.
    const BindingList& get(int player, Screen screen, InputAction action) const;
    // Whether `screen` reads `action` at all.
    static bool reads(Screen screen, InputAction action);

    // Replaces the player's bindings of `action` on every screen that reads it: a remap reaches every
    // reader. Returns false (and changes nothing) for a player out of range.
    bool set(int player, InputAction action, BindingList bindings);
    // Replaces them on one screen only; false for a screen that does not read the action.
    bool set(int player, Screen screen, InputAction action, BindingList bindings);
    // Every screen and player back to the defaults.
    void resetToDefaults();

    // The defaults, as shipped.
    static const BindingList& defaults(int player, Screen screen, InputAction action);

    // Grows with every change, so that readers keeping a worked-out copy of some rows know to redo it.
    uint64_t revision() const { return revision_; }

  private:
    using ScreenTable = std::array<BindingList, kActionCount>;
    using PlayerTable = std::array<ScreenTable, kScreenCount>;
    std::array<PlayerTable, kBindingPlayers> table_;
    uint64_t revision_ = 0;
};

}  // namespace game
