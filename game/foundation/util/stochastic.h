#pragma once
#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <stdexcept>
#include <vector>

#include "game/foundation/util/vc.h"

namespace game::stochastic {

// The one generator behind every draw; seeded from the system at start, reseedable for replays.
std::mt19937& generator();
void Seed(uint32_t seed);

float MultiplyZeroToOne();  // 0 ... 1, both ends included
bool Probability(float p);  // p >= 1 is always true, p <= 0 always false
bool YesOrNo();
int PostiveOrNegative();
int PostiveOrNegativeOrZero();
float DotValue(float from, float to);
float DotValueNearTop(float min, float noIncludeMax);
float Angle360();
int Value(int from, int to);  // both ends included, in either order
int InValue(int Length);      // 0 ... Length - 1
glm::vec2 Cicle(float Length);
glm::vec3 Ball(float Lenth);
glm::vec2 CicleRing(float Length);
glm::vec3 BallRing(float Lenth);

template <class T>
bool InRange(T a, T v, T b) {
    return vc::InRange(a, v, b);
}

template <class C>
const typename C::value_type& Child(const C& Arr) {
    if (Arr.empty()) throw std::out_of_range("a random child of an empty list");
    return Arr[static_cast<size_t>(InValue(static_cast<int>(Arr.size())))];
}

// n elements without replacement, in drawing order.
template <class C>
std::vector<typename C::value_type> NoSameChild(const C& Arr, int n) {
    std::vector<typename C::value_type> pool(Arr.begin(), Arr.end());
    if (n > static_cast<int>(pool.size())) throw std::out_of_range("more draws than elements");
    std::vector<typename C::value_type> out;
    out.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int k = 0; k < n; ++k) {
        size_t pick = static_cast<size_t>(InValue(static_cast<int>(pool.size())));
        out.push_back(pool[pick]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return out;
}

template <class C>
std::vector<typename C::value_type> MassArray(const C& Arr) {
    return NoSameChild(Arr, static_cast<int>(Arr.size()));
}

}  // namespace game::stochastic
