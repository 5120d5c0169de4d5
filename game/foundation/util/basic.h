#pragma once
#include <any>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"

namespace game::basic {

template <class T>
void Swap(T& a, T& b) {
    std::swap(a, b);
}

// -1 copies left into right, 1 copies right into left, anything else does nothing.
template <class T>
void Give(T& left, T& right, int ThrowDirection) {
    if (ThrowDirection == -1) right = left;
    if (ThrowDirection == 1) left = right;
}

template <class T, class F>
T DontNull(T obj, F&& ifNull) {
    return obj ? obj : ifNull();
}

template <class C, class F>
void qivFor(C& arr, F&& action) {
    for (size_t i = 0; i < arr.size(); ++i) action(static_cast<int>(i), arr[i]);
}

template <class C, class F>
void qivReverseFor(C& arr, F&& action) {
    for (size_t i = arr.size(); i-- > 0;) action(static_cast<int>(i), arr[i]);
}

// Walks in order from element 0, taking each element e for which func(e, current) holds.
template <class C, class F>
typename C::value_type getMeetFunc(const C& arr, F&& func, int& findIndex, bool& meet) {
    using T = typename C::value_type;
    if (arr.empty()) {
        findIndex = -1;
        meet = false;
        return T{};
    }
    findIndex = 0;
    meet = true;
    T current = arr[0];
    for (size_t i = 1; i < arr.size(); ++i) {
        if (func(arr[i], current)) {
            current = arr[i];
            findIndex = static_cast<int>(i);
        }
    }
    return current;
}

template <class C>
typename C::value_type getBiggest(const C& arr, int& findIndex, bool& meet) {
    return getMeetFunc(
        arr, [](const auto& e, const auto& c) { return c < e; }, findIndex, meet);
}

template <class C>
typename C::value_type getSmallest(const C& arr, int& findIndex, bool& meet) {
    return getMeetFunc(
        arr, [](const auto& e, const auto& c) { return e < c; }, findIndex, meet);
}

// Sends a named message to a live scene object; nobody has to receive it. No argument, one argument as
// itself, or several as a std::vector<std::any>.
void weakSendMessage(hm::GameObject* sceneObject, std::string_view methodName,
                     std::vector<std::any> objz = {});

}  // namespace game::basic
