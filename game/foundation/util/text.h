#pragma once
#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

// The text form of a value for log lines: texts as they are, numbers in the shortest round-trip form,
// scene objects by name, anything streamable through its stream operator.
template <class T>
std::string toText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
        std::ostringstream out;
        out << value;
        return out.str();
    } else if constexpr (std::is_same_v<T, hm::Handle<hm::GameObject>>) {
        return value ? value->name() : "null";
    } else if constexpr (std::is_pointer_v<T>) {
        return value ? toText(*value) : "null";
    } else if constexpr (std::is_same_v<T, hm::GameObject>) {
        return value.name();
    } else if constexpr (requires(std::ostream & o) { o << value; }) {
        std::ostringstream out;
        out << value;
        return out.str();
    } else {
        static_assert(sizeof(T) == 0, "no text form for this type");
        return {};
    }
}

}  // namespace game
