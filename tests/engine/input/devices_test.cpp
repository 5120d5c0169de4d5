/*
 * Checks device slots, buttons and axes along two routes. The fixture attaches virtual SDL
 * joysticks, and its pump carries SDL's events into the input object before opening a new frame,
 * so a change shows only after a pump. The plain tests need no SDL device: they feed scripts or
 * direct calls to the input object and advance it with beginFrame. Both check that slots stay
 * apart, that names without a slot still work and that unplugging releases what was held.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace hm::input {
namespace {

// SDL's virtual joysticks stand in for real pads: they go through the same hot-plug and event path.
class SdlDevices : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        // The text arrives as a view, so a copy is stored for later searching.
        sink_ = log::addSink([this](log::Level, std::string_view text) { lines.emplace_back(text); });
    }
    void TearDown() override {
        log::removeSink(sink_);
        // Detaching a device shifts the indices of those after it, so the loop runs from the last
        // one down.
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        // Lets the input object see the removals while SDL's controller subsystem is still
        // running.
        pump();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // Delivers what SDL has queued, then takes the frame's snapshot.
    void pump() {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.handleEvent(e);
        // Events must come first: the snapshot taken here is what getKeyDown, getKeyUp and axis
        // are then asked about.
        input.beginFrame();
    }
    // Six axes, fifteen buttons and no hats. The tests set these raw numbers with SDL's controller
    // constants.
    int attachPad() { return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0); }
    SDL_Joystick* joystickOfSlot(int slot) {
        const Devices::Slot& d = input.device(slot);
        if (d.controller) return SDL_GameControllerGetJoystick(d.controller);
        return d.joystick;
    }
    void unplug(int slot) {
        // Detaching needs a device index, which changes as devices come and go, so the pad is
        // found again through its stable instance id.
        SDL_JoystickID instance = SDL_JoystickInstanceID(joystickOfSlot(slot));
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
    }
    bool logged(const std::string& fragment) const {
        for (const auto& line : lines)
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }

    Input input;
    std::vector<std::string> lines;
    int sink_ = 0;
};

TEST_F(SdlDevices, TwoPadsKeepTheirButtonsApartAndAnUnpluggedPadLetsGo) {
    attachPad();
    attachPad();
    pump();
    ASSERT_TRUE(input.connected(1));
    ASSERT_TRUE(input.connected(2));
    EXPECT_EQ(input.device(1).kind, Devices::Kind::Controller);
    EXPECT_TRUE(logged("Game controller 2 connected"));

    // SDL holds values set on a virtual joystick until its next update, so neither change is
    // visible before the pump.
    SDL_JoystickSetVirtualButton(joystickOfSlot(2), SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(joystickOfSlot(1), SDL_CONTROLLER_AXIS_LEFTX, -32767);
    pump();
    EXPECT_TRUE(input.getKeyDown("controller 2 a"));
    EXPECT_FALSE(input.getKey("controller 1 a"));
    EXPECT_TRUE(input.getKey("controller a")) << "a name without a slot asks every pad";
    EXPECT_FALSE(input.getKey("joystick button 0")) << "a pad's joystick events are not a second device";
    EXPECT_FLOAT_EQ(input.axis("controller 1 leftx"), -1.0f);
    EXPECT_EQ(input.axis("controller 2 leftx"), 0.0f);
    // Without a slot the deflected stick wins over pad 2, which is at rest.
    EXPECT_FLOAT_EQ(input.axis("leftx"), -1.0f);

    // Pulled out while A is held: A goes up, and the slot is free for the next pad.
    unplug(2);
    pump();
    EXPECT_FALSE(input.connected(2));
    // The release is reported in the very frame the pad vanishes, though no button-up was ever
    // set.
    EXPECT_TRUE(input.getKeyUp("controller 2 a"));
    EXPECT_FALSE(input.getKey("controller a"));
    EXPECT_TRUE(logged("Game controller 2 disconnected"));
    attachPad();
    pump();
    EXPECT_TRUE(input.connected(2)) << "the new pad fills the free slot";
}

TEST_F(SdlDevices, AJoystickWithoutAControllerMappingIsOpenedAsAJoystick) {
    // Two axes and four buttons, counted from 0, so button 3 and axis 1 below are the last of
    // each.
    SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 0);
    pump();
    ASSERT_TRUE(input.connected(1));
    EXPECT_EQ(input.device(1).kind, Devices::Kind::Joystick);
    SDL_JoystickSetVirtualButton(joystickOfSlot(1), 3, 1);
    SDL_JoystickSetVirtualAxis(joystickOfSlot(1), 1, 32767);
    pump();
    EXPECT_TRUE(input.getKeyDown("joystick 1 button 3"));
    EXPECT_TRUE(input.getKey("joystick button 3"));
    EXPECT_FALSE(input.getKey("controller a"));
    EXPECT_FLOAT_EQ(input.axis("joystick 1 axis 1"), 1.0f);
    EXPECT_FLOAT_EQ(input.axis("joystick axis 1"), 1.0f);
}

TEST(InputDevices, NamesCarryTheSlotAndScriptsPlugAndUnplug) {
    struct Name {
        const char* name;
        int slot;
    };
    for (Name n : {Name{"controller a", 1},
                   {"controller 1 a", 1},
                   {"controller 3 dpad left", 3},
                   {"joystick button 5", 1},
                   {"joystick 4 button 5", 4}}) {
        SCOPED_TRACE(n.name);
        auto index = buttonIndex(n.name);
        ASSERT_TRUE(index);
        EXPECT_EQ(buttonSlot(*index), n.slot);
        // The index is compared, not the text, because two spellings such as "controller a" and
        // "controller 1 a" both mean slot 1.
        EXPECT_EQ(buttonIndex(buttonName(*index)), index) << buttonName(*index);
    }
    // Refused in turn: a slot above 4, a slot below 1, a slot with no button, a button number that
    // is too high, and an axis name.
    for (const char* bad :
         {"controller 5 a", "controller 0 a", "controller 2", "joystick 2 button 32", "leftx 2"})
        EXPECT_FALSE(buttonIndex(bad)) << bad;

    Input input;
    // The leading number is the frame, counted from 0, so the first beginFrame plays both
    // connects, which fill slots 1 and 2 in order.
    input.play(
        parseInputScript("0 connect controller\n"
                         "0 connect controller\n"
                         "1 down controller 2 b\n"
                         "1 axis controller 1 lefty 0.9\n"
                         "3 disconnect 2\n"
                         "4 connect joystick 4\n",
                         "devices"));
    input.beginFrame();
    EXPECT_TRUE(input.connected(1) && input.connected(2));
    input.beginFrame();
    EXPECT_TRUE(input.getKeyDown("controller 2 b"));
    EXPECT_FALSE(input.getKey("controller 1 b"));
    EXPECT_GT(input.axis("controller 1 lefty"), 0.8f);
    EXPECT_EQ(input.axis("controller 2 lefty"), 0.0f);
    input.beginFrame();
    // The fourth call plays frame 3, where pad 2 is unplugged with b still down.
    input.beginFrame();
    EXPECT_FALSE(input.connected(2));
    EXPECT_TRUE(input.getKeyUp("controller 2 b"));
    input.beginFrame();
    // The script names slot 4, and the joystick goes there although slots 2 and 3 are free.
    EXPECT_EQ(input.device(4).kind, Devices::Kind::Joystick);
}

TEST(InputDevices, ARecordingKeepsEachPadsOwnEvents) {
    Input player;
    // One frame passes before recording starts, yet the replay shows the press in its first frame,
    // so recorded frames count from the start of the recording.
    player.beginFrame();
    player.startRecording();
    player.connectDevice(Devices::Kind::Controller, "pad");
    // The returned slot is 2, as the names used below expect.
    int second = player.connectDevice(Devices::Kind::Controller, "pad");
    player.press(controllerButton(second, SDL_CONTROLLER_BUTTON_X));
    player.setAxis("controller 2 rightx", 0.75f);
    player.beginFrame();
    player.disconnectDevice(second);
    player.beginFrame();
    std::string text = player.stopRecording();

    Input replay;
    replay.play(parseInputScript(text, "recording"));
    replay.beginFrame();
    EXPECT_TRUE(replay.getKeyDown("controller 2 x")) << text;
    EXPECT_FALSE(replay.getKey("controller 1 x"));
    EXPECT_GT(replay.axis("controller 2 rightx"), 0.5f);
    replay.beginFrame();
    EXPECT_FALSE(replay.connected(2));
    // The stick was never moved back from 0.75, so the disconnect itself has to clear it.
    EXPECT_EQ(replay.axis("controller 2 rightx"), 0.0f) << "an unplugged pad's stick is at rest";
}

}  // namespace
}  // namespace hm::input
