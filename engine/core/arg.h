#pragma once
#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace hm {

// Converts the optional argument of a named call (messages, animation events, buttons, story commands)
// to a method's parameter type. Exact types always fit; numbers convert among themselves and texts
// among their forms. Anything else does not fit.
template <class P>
bool argTo(const std::any& arg, P& out) {
    if (arg.type() == typeid(P)) {
        out = std::any_cast<const P&>(arg);
        return true;
    }
    if constexpr (std::is_arithmetic_v<P>) {
        if (auto* v = std::any_cast<int>(&arg)) return out = static_cast<P>(*v), true;
        if (auto* v = std::any_cast<float>(&arg)) return out = static_cast<P>(*v), true;
        if (auto* v = std::any_cast<double>(&arg)) return out = static_cast<P>(*v), true;
        if (auto* v = std::any_cast<bool>(&arg)) return out = static_cast<P>(*v), true;
        if (auto* v = std::any_cast<int64_t>(&arg)) return out = static_cast<P>(*v), true;
        if (auto* v = std::any_cast<uint32_t>(&arg)) return out = static_cast<P>(*v), true;
    } else if constexpr (std::is_same_v<P, std::string>) {
        if (auto* v = std::any_cast<const char*>(&arg)) return out = *v, true;
        if (auto* v = std::any_cast<std::string_view>(&arg)) return out = std::string(*v), true;
    } else if constexpr (std::is_pointer_v<P>) {
        if (!arg.has_value() || arg.type() == typeid(std::nullptr_t)) return out = nullptr, true;
    }
    return false;
}

}  // namespace hm
