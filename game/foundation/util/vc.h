/*
 * Small arithmetic helpers on plain values, mostly templates: clamping, range tests, wrapping,
 * reflecting, stepping and interpolation. They keep no state of their own; Ring and Mirror loop,
 * so each calls SafeStart first and LoopNoToLarge on every pass.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <limits>
#include <utility>

#include "game/foundation/util/safe.h"

namespace game::vc {

template <class T>
T Lock(T v, T min, T max) {
    return std::min(std::max(v, min), max);  // max wins when min > max
}
template <class T>
T LockSmall(T v, T min) {
    return std::max(v, min);
}
template <class T>
T LockBig(T v, T max) {
    return std::min(v, max);
}
template <class T>
T MinIsZero(T v) {
    return std::max(v, T{0});
}
inline float Lock01(float v) {
    return Lock(v, 0.0f, 1.0f);
}
inline float Lock01no1(float v) {
    return Lock(v, 0.0f, 1.0f - std::numeric_limits<float>::denorm_min());
}

// The bounds may come in either order and both count as inside.
template <class T>
bool InRange(T a, T v, T b) {
    return std::min(a, b) <= v && v <= std::max(a, b);
}
template <class T>
void SmallToBig(T& a, T& b) {
    if (b < a) std::swap(a, b);
}

// Wraps into min..max with the period max - min + 1, so integer rings cover both ends.
template <class T>
T Ring(T v, T min, T max) {
    // With 1..3 the period is 3, so 4 becomes 1 and 0 becomes 3. A fractional 3.5 stays, since
    // wrapping starts at max + 1.
    safe::SafeStart();
    const T period = max - min + 1;
    while (v < min) {
        safe::LoopNoToLarge();
        v += period;
    }
    while (v >= max + 1) {
        safe::LoopNoToLarge();
        v -= period;
    }
    return v;
}

// Reflects at the bounds until inside.
template <class T>
T Mirror(T v, T min, T max) {
    safe::SafeStart();
    while (v < min || v > max) {
        safe::LoopNoToLarge();
        // In 0..10, 13 reflects to 7 and -4 to 4; a far value such as 25 goes to -5, then 5.
        v = v < min ? 2 * min - v : 2 * max - v;
    }
    return v;
}

template <class T>
T Abs(T v) {
    return v < 0 ? -v : v;
}
template <class T>
T AbsStatic(T v) {
    return Abs(v);
}
template <class T>
void AbsStaticDirect(T& v) {
    v = Abs(v);
}
template <class T>
T Distance(T v1, T v2) {
    return Abs(v1 - v2);
}
template <class T>
int Sign(T v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// v moved toward target by speed without passing it.
inline float Target(float v, float speed, float target) {
    if (std::abs(target - v) <= speed) return target;
    return v + (target > v ? speed : -speed);
}

int AngleSign(float MyAngle, float TargetAngle);

// Not clamped: from 10 to 20, 25 gives 1.5. a and b must differ, as their difference is the
// divisor.
inline float InverseLerpUnscale(float a, float b, float c) {
    return (c - a) / (b - a);
}

// Quadratic curve that starts at v1 and ends at v3; v2 only bends it.
inline glm::vec2 Bazier(glm::vec2 v1, glm::vec2 v2, glm::vec2 v3, float t) {
    const float u = 1 - t;
    return u * u * v1 + 2 * t * u * v2 + t * t * v3;
}

}  // namespace game::vc
