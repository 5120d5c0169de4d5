#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/input/buttons.h"

struct _SDL_GameController;
struct _SDL_Joystick;

namespace hm::input {

// The game controllers and plain joysticks in use. Each sits in a device slot 1..kDeviceSlots that it
// keeps until it is unplugged; a new one takes the lowest free slot, so the first pad plugged in is
// slot 1 and a pad plugged back in after another was pulled out fills the gap. Devices come from SDL's
// hot-plug events (opened here, closed when they go) or from scripts (no SDL device behind them).
class Devices {
  public:
    enum class Kind { None, Controller, Joystick };
    struct Slot {
        Kind kind = Kind::None;
        int32_t instance = -1;  // SDL's instance id; -1 for a scripted device
        std::string name;
        _SDL_GameController* controller = nullptr;
        _SDL_Joystick* joystick = nullptr;
    };

    Devices() = default;
    ~Devices();
    Devices(const Devices&) = delete;
    Devices& operator=(const Devices&) = delete;

    // SDL's "device added" (a joystick device index): opens it as a controller, or as a plain joystick
    // when SDL has no controller mapping for it. The slot, or 0 when it cannot be opened, is already
    // open, or every slot is taken (each logged).
    int openController(int deviceIndex);
    int openJoystick(int deviceIndex);

    // A device without an SDL handle. `wanted` 1..kDeviceSlots asks for that slot when it is free;
    // otherwise the lowest free slot is taken. 0 when all are taken.
    int attach(Kind kind, std::string name, int32_t instance = -1, int wanted = 0);
    // Frees the slot, closing what was opened for it.
    void detach(int slot);

    // The slot that holds SDL instance `instance`, or 0.
    int slotOf(int32_t instance) const;
    const Slot& slot(int slot) const;
    bool connected(int slot) const {
        return slot >= 1 && slot <= kDeviceSlots && slots_[slot - 1].kind != Kind::None;
    }

  private:
    int freeSlot(int wanted) const;
    static void close(Slot& slot);
    std::array<Slot, kDeviceSlots> slots_;
};

}  // namespace hm::input
