#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/audio/effects/a_sound.h"

namespace game {

// A sound made from a clip name and heard from an object (an ASound on an object of its own): loud near
// the object, silent outside the hearer's room. An empty or missing clip makes no sound and plays
// nothing.
struct PositionalSound {
    std::string name;
    hm::Handle<ASound> aSound;

    PositionalSound() = default;
    explicit PositionalSound(std::string clip) : name(std::move(clip)) {}
    // A copy (an instantiated object) makes its own sound: only the name is copied.
    PositionalSound(const PositionalSound& other) : name(other.name) {}
    PositionalSound& operator=(const PositionalSound& other) {
        name = other.name;
        aSound.reset();
        return *this;
    }

    // Makes the sound (once), heard from `owner`; false without a clip.
    bool make(hm::GameObject& owner);
    void play() const;
    explicit operator bool() const { return static_cast<bool>(aSound); }
};

}  // namespace game

namespace hm {

// In scene files as the clip name: "openSound": "audio/sfx/wardrobe-open".
template <>
struct FieldCodec<game::PositionalSound> {
    static bool read(const Json& j, game::PositionalSound& out, const RefResolver&, std::string& error) {
        if (!j.is_string()) return error = "expected a clip name", false;
        out.name = j.get<std::string>();
        return true;
    }
};

}  // namespace hm
