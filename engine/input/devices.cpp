/*
 * Keeps a fixed table of connected controllers and joysticks, tying SDL's instance ids to the
 * handles opened for them. The two open functions take a device index, open the device, turn it
 * away if its instance already has a slot, and let attach claim a slot before the handle is stored
 * there. Devices without a handle go through attach alone. Slot numbers start at 1 and index the
 * array at one less, which leaves 0 to mean no slot.
 */
#include "engine/input/devices.h"

#include <SDL2/SDL.h>

#include "engine/core/log.h"

namespace hm::input {
namespace {

const char* kindName(Devices::Kind kind) {
    return kind == Devices::Kind::Controller ? "Game controller" : "Joystick";
}

}  // namespace

Devices::~Devices() {
    // After SDL has shut its joystick subsystem down, its devices are gone already.
    if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return;
    for (Slot& slot : slots_) close(slot);
}

void Devices::close(Slot& slot) {
    if (slot.controller) SDL_GameControllerClose(slot.controller);
    if (slot.joystick) SDL_JoystickClose(slot.joystick);
    // Resetting the slot puts its kind back to None, and that alone marks it as free.
    slot = Slot{};
}

// With slots 1 and 3 taken, a wanted 4 gives 4, while a wanted 3 or 0 goes to the scan and gives
// 2.
int Devices::freeSlot(int wanted) const {
    if (wanted >= 1 && wanted <= kDeviceSlots && slots_[wanted - 1].kind == Kind::None) return wanted;
    for (int s = 1; s <= kDeviceSlots; ++s)
        if (slots_[s - 1].kind == Kind::None) return s;
    return 0;
}

int Devices::attach(Kind kind, std::string name, int32_t instance, int wanted) {
    int s = freeSlot(wanted);
    if (s == 0) {
        log::warning(std::string(kindName(kind)) + " " + name + " ignored: all " +
                     std::to_string(kDeviceSlots) + " device slots are in use");
        return 0;
    }
    Slot& slot = slots_[s - 1];
    slot = Slot{};
    slot.kind = kind;
    slot.instance = instance;
    slot.name = std::move(name);
    log::info(std::string(kindName(kind)) + " " + std::to_string(s) + " connected: " + slot.name);
    return s;
}

int Devices::openController(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        log::warning(std::string("A game controller could not be opened: ") + SDL_GetError());
        return 0;
    }
    // The device index only serves to open the device; later events carry the instance id, so that
    // is what the slot keeps.
    int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (slotOf(instance)) {
        SDL_GameControllerClose(controller);  // SDL counts opens; this one was a second
        return 0;
    }
    const char* name = SDL_GameControllerName(controller);
    int s = attach(Kind::Controller, name ? name : "(unnamed)", instance);
    if (s == 0) {
        // No slot took the handle, so it has to be closed here or it would stay open.
        SDL_GameControllerClose(controller);
        return 0;
    }
    slots_[s - 1].controller = controller;
    return s;
}

int Devices::openJoystick(int deviceIndex) {
    SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
    if (!joystick) {
        log::warning(std::string("A joystick could not be opened: ") + SDL_GetError());
        return 0;
    }
    int32_t instance = SDL_JoystickInstanceID(joystick);
    if (slotOf(instance)) {
        SDL_JoystickClose(joystick);
        return 0;
    }
    const char* name = SDL_JoystickName(joystick);
    int s = attach(Kind::Joystick, name ? name : "(unnamed)", instance);
    if (s == 0) {
        SDL_JoystickClose(joystick);
        return 0;
    }
    slots_[s - 1].joystick = joystick;
    return s;
}

void Devices::detach(int s) {
    if (!connected(s)) return;
    Slot& slot = slots_[s - 1];
    log::info(std::string(kindName(slot.kind)) + " " + std::to_string(s) + " disconnected: " + slot.name);
    close(slot);
}

int Devices::slotOf(int32_t instance) const {
    // Scripted devices all carry -1 by default, so a negative id must not be looked up: it would
    // match the first of them.
    if (instance < 0) return 0;
    for (int s = 1; s <= kDeviceSlots; ++s)
        if (slots_[s - 1].kind != Kind::None && slots_[s - 1].instance == instance) return s;
    return 0;
}

const Devices::Slot& Devices::slot(int s) const {
    static const Slot none;
    return connected(s) ? slots_[s - 1] : none;
}

}  // namespace hm::input
