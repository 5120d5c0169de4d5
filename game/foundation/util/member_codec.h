#pragma once
#include <string>

#include "engine/core/type_registry.h"

namespace game {

// Reads a plain field value written as a JSON object of its members; members left out keep their
// defaults, unknown ones are an error.
template <class S, class F>
struct MemberSlot {
    const char* name;
    F S::*pointer;
};

template <class S, class F>
MemberSlot<S, F> member(const char* name, F S::*pointer) {
    return {name, pointer};
}

template <class S, class... Slots>
bool readMembers(const hm::Json& j, S& out, const hm::RefResolver& refs, std::string& error, Slots... slots) {
    if (!j.is_object()) return error = "expected an object", false;
    S value = out;
    for (const auto& entry : j.items()) {
        // Named, not a structured binding: clang before 16 cannot capture those in the lambda below.
        const std::string& key = entry.key();
        const hm::Json& item = entry.value();
        bool known = false;
        bool ok = true;
        auto tryOne = [&](auto slot) {
            if (known || key != slot.name) return;
            known = true;
            using F = std::remove_reference_t<decltype(value.*(slot.pointer))>;
            if (!hm::FieldCodec<F>::read(item, value.*(slot.pointer), refs, error)) {
                error = key + ": " + error;
                ok = false;
            }
        };
        (tryOne(slots), ...);
        if (!known) return error = "unknown member '" + key + "'", false;
        if (!ok) return false;
    }
    out = value;
    return true;
}

}  // namespace game
