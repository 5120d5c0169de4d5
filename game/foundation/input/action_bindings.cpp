#include "game/foundation/input/action_bindings.h"

#include <initializer_list>

namespace game {
namespace {

using B = Binding;

// The engine reads one game controller; by default it belongs to the first player. Its left stick
// grows to the right ("leftx") and downwards ("lefty").
B stickLeft(float threshold = 0.5f) {
    return B::axis("leftx", -1, threshold);
}
B stickRight(float threshold = 0.5f) {
    return B::axis("leftx", 1, threshold);
}
B stickUp(float threshold = 0.5f) {
    return B::axis("lefty", -1, threshold);
}
B stickDown(float threshold = 0.5f) {
    return B::axis("lefty", 1, threshold);
}
B key(const char* name) {
    return B::button(name);
}

struct Row {
    Screen screen;
    InputAction action;
    BindingList player0;
    BindingList player1;
};

// Every screen's defaults, written down once. The interface screens are driven by the shared keyboard
// and the controller, which the table gives to the first player; the second player's interface lists
// start empty and can be bound like any other. The second player's play keys are the arrows and the
// number pad, disjoint from the first player's.
const std::vector<Row>& rows() {
    // The move sticks count from the mapping's dead zone (`JoystickAxisSmall`, 0.2).
    constexpr float kMove = 0.2f;
    static const std::vector<Row> table = {
        // Save-slot menus, title and start panel; the die screen's talk key.
        {Screen::Menu, InputAction::Confirm, {key("e"), key("return"), key("controller a")}, {}},
        {Screen::Menu, InputAction::Cancel, {key("escape"), key("controller b")}, {}},
        {Screen::Menu, InputAction::Up, {key("w"), key("up"), key("controller dpad up"), stickUp()}, {}},
        {Screen::Menu,
         InputAction::Down,
         {key("s"), key("down"), key("controller dpad down"), stickDown()},
         {}},
        {Screen::Menu,
         InputAction::Left,
         {key("a"), key("left"), key("controller dpad left"), stickLeft()},
         {}},
        {Screen::Menu,
         InputAction::Right,
         {key("d"), key("right"), key("controller dpad right"), stickRight()},
         {}},
        {Screen::Menu, InputAction::Item, {key("i"), key("controller y")}, {}},
        {Screen::Menu, InputAction::Talk, {key("e"), key("controller a")}, {}},

        // Story dialogue: beside these, the players' survey keys confirm (Screen::Play, InputAction::Survey).
        {Screen::Dialogue, InputAction::Confirm, {key("return"), key("space"), key("controller a")}, {}},
        {Screen::Dialogue, InputAction::Cancel, {key("escape")}, {}},
        {Screen::Dialogue,
         InputAction::Left,
         {key("a"), key("left"), key("controller dpad left"), stickLeft()},
         {}},
        {Screen::Dialogue,
         InputAction::Right,
         {key("d"), key("right"), key("controller dpad right"), stickRight()},
         {}},
        {Screen::Dialogue, InputAction::ChooseFirst, {key("1")}, {}},
        {Screen::Dialogue, InputAction::ChooseSecond, {key("2")}, {}},

        // The launch scene.
        {Screen::Start, InputAction::Confirm, {key("return"), key("space"), key("controller a")}, {}},

        // The player controller's mapping: each player's keys, then the pad buttons and stick of the
        // standard layout. A mapping hears its pad part only from the pad it owns (PlayerControlInput::
        // Device); without one, the first player hears any pad and the second none.
        {Screen::Play,
         InputAction::LeftMove,
         {key("a"), key("controller dpad left"), stickLeft(kMove)},
         {key("left"), key("controller dpad left"), stickLeft(kMove)}},
        {Screen::Play,
         InputAction::RightMove,
         {key("d"), key("controller dpad right"), stickRight(kMove)},
         {key("right"), key("controller dpad right"), stickRight(kMove)}},
        {Screen::Play,
         InputAction::UpMove,
         {key("w"), key("controller dpad up"), stickUp(kMove)},
         {key("up"), key("controller dpad up"), stickUp(kMove)}},
        {Screen::Play,
         InputAction::DownMove,
         {key("s"), key("controller dpad down"), stickDown(kMove)},
         {key("down"), key("controller dpad down"), stickDown(kMove)}},
        {Screen::Play, InputAction::Squat, {key("s"), stickDown(0.8f)}, {key("down"), stickDown(0.8f)}},
        {Screen::Play, InputAction::Jump, {key("space"), key("controller a")}, {key("[0]"), key("controller a")}},
        {Screen::Play, InputAction::Survey, {key("e"), key("controller x")}, {key("[1]"), key("controller x")}},
        {Screen::Play,
         InputAction::Attack,
         {key("j"), key("controller right shoulder")},
         {key("[2]"), key("controller right shoulder")}},
        {Screen::Play,
         InputAction::SwitchAimMode,
         {key("k"), key("controller left shoulder")},
         {key("[3]"), key("controller left shoulder")}},
        {Screen::Play, InputAction::AddHp, {key("o"), key("controller y")}, {key("[4]"), key("controller y")}},
        {Screen::Play,
         InputAction::SwitchSuperJump,
         {key("i"), key("controller right stick")},
         {key("[5]"), key("controller right stick")}},
        {Screen::Play,
         InputAction::Separate,
         {key("space"), key("controller back")},
         {key("[0]"), key("controller back")}},
        {Screen::Play, InputAction::Roll, {key("l"), key("controller b")}, {key("[6]"), key("controller b")}},
    };
    return table;
}

struct Defaults {
    std::array<std::array<std::array<BindingList, kActionCount>, kScreenCount>, kBindingPlayers> lists;
    std::array<std::array<bool, kActionCount>, kScreenCount> reads{};

    Defaults() {
        for (const Row& row : rows()) {
            int s = static_cast<int>(row.screen), a = static_cast<int>(row.action);
            reads[s][a] = true;
            lists[0][s][a] = row.player0;
            lists[1][s][a] = row.player1;
        }
    }
};

const Defaults& shipped() {
    static const Defaults d;
    return d;
}

constexpr std::array<std::string_view, kActionCount> kActionNames = {
    "confirm", "cancel",  "up",      "down",     "left",          "right",  "item",
    "talk",    "choose1", "choose2", "LeftMove", "RightMove",     "UpMove", "DownMove",
    "Squat",   "Jump",    "Survey",  "Attack_",  "SwitchAimMode", "AddHp",  "SwitchSuperJump",
    "Space",   "Roll"};

constexpr std::array<std::string_view, kScreenCount> kScreenNames = {"menu", "dialogue", "start", "play"};

bool validPlayer(int player) {
    return player >= 0 && player < kBindingPlayers;
}

}  // namespace

std::string_view actionName(InputAction action) {
    int a = static_cast<int>(action);
    return a >= 0 && a < kActionCount ? kActionNames[a] : std::string_view{};
}

std::optional<InputAction> actionByName(std::string_view name) {
    for (int a = 0; a < kActionCount; ++a)
        if (kActionNames[a] == name) return static_cast<InputAction>(a);
    return std::nullopt;
}

std::string_view screenName(Screen screen) {
    int s = static_cast<int>(screen);
    return s >= 0 && s < kScreenCount ? kScreenNames[s] : std::string_view{};
}

ActionBindings& ActionBindings::current() {
    static ActionBindings table;
    return table;
}

ActionBindings::ActionBindings() {
    resetToDefaults();
}

const BindingList& ActionBindings::get(int player, Screen screen, InputAction action) const {
    static const BindingList none;
    if (!validPlayer(player) || screen >= Screen::Count || action >= InputAction::Count) return none;
    return table_[player][static_cast<int>(screen)][static_cast<int>(action)];
}

bool ActionBindings::reads(Screen screen, InputAction action) {
    if (screen >= Screen::Count || action >= InputAction::Count) return false;
    return shipped().reads[static_cast<int>(screen)][static_cast<int>(action)];
}

bool ActionBindings::set(int player, InputAction action, BindingList bindings) {
    if (!validPlayer(player) || action >= InputAction::Count) return false;
    for (int s = 0; s < kScreenCount; ++s)
        if (reads(static_cast<Screen>(s), action)) table_[player][s][static_cast<int>(action)] = bindings;
    ++revision_;
    return true;
}

bool ActionBindings::set(int player, Screen screen, InputAction action, BindingList bindings) {
    if (!validPlayer(player) || !reads(screen, action)) return false;
    table_[player][static_cast<int>(screen)][static_cast<int>(action)] = std::move(bindings);
    ++revision_;
    return true;
}

void ActionBindings::resetToDefaults() {
    table_ = shipped().lists;
    ++revision_;
}

const BindingList& ActionBindings::defaults(int player, Screen screen, InputAction action) {
    static const BindingList none;
    if (!validPlayer(player) || screen >= Screen::Count || action >= InputAction::Count) return none;
    return shipped().lists[player][static_cast<int>(screen)][static_cast<int>(action)];
}

}  // namespace game
