/*
 * Draws random numbers, signs, angles and points from one shared engine, so an added or reordered
 * draw shifts all later results after a given seed. Points come from a random direction scaled by
 * a length, which is itself drawn when the inside of the shape is to be filled.
 */
#include "game/foundation/util/stochastic.h"

#include <cmath>
#include <limits>

#include "game/foundation/util/vector_helper.h"

namespace game::stochastic {

std::mt19937& generator() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void Seed(uint32_t seed) {
    generator().seed(seed);
}

namespace {

float halfOpen01() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator());
}

}  // namespace

float MultiplyZeroToOne() {
    // Closed interval: the largest 24-bit step maps to exactly 1.
    return static_cast<float>(std::uniform_int_distribution<uint32_t>(0, 1u << 24)(generator())) /
           static_cast<float>(1u << 24);
}

bool Probability(float p) {
    // A half-open draw, so a certainty is certain and an impossibility impossible.
    return halfOpen01() < p;
}

bool YesOrNo() {
    return MultiplyZeroToOne() < 0.5f;
}
int PostiveOrNegative() {
    return YesOrNo() ? 1 : -1;
}
int PostiveOrNegativeOrZero() {
    return Value(-1, 1);
}

float DotValue(float from, float to) {
    const float lo = std::min(from, to), hi = std::max(from, to);
    return lo + (hi - lo) * MultiplyZeroToOne();
}

// An empty or reversed range returns min without using up a draw.
float DotValueNearTop(float min, float noIncludeMax) {
    if (!(noIncludeMax > min)) return min;
    float v = min + (noIncludeMax - min) * halfOpen01();
    // Float rounding can land the sum on the excluded bound; the result then steps to the next
    // float towards min.
    return v < noIncludeMax ? v : std::nextafter(noIncludeMax, min);
}

float Angle360() {
    return DotValueNearTop(0, 360);
}

int Value(int from, int to) {
    return std::uniform_int_distribution<int>(std::min(from, to), std::max(from, to))(generator());
}

// A length of 0 would ask the distribution for 0 to -1, which it does not permit.
int InValue(int Length) {
    if (Length <= 0) throw std::out_of_range("a random index into nothing");
    return std::uniform_int_distribution<int>(0, Length - 1)(generator());
}

glm::vec2 Cicle(float Length) {
    // Square root of the radius draw keeps the points even over the area.
    return VectorHelper::GetDirectionUnit(Angle360()) * (Length * std::sqrt(MultiplyZeroToOne()));
}

glm::vec3 Ball(float Lenth) {
    return BallRing(1.0f) * (Lenth * std::cbrt(MultiplyZeroToOne()));
}

glm::vec2 CicleRing(float Length) {
    return VectorHelper::CreateVector2DByRotateAndLength(Angle360(), Length);
}

glm::vec3 BallRing(float Lenth) {
    // Slices of equal height cover equal areas of a sphere, so an even z spreads the points
    // evenly. At z = 0.6 the circle's radius r is 0.8.
    const float z = DotValue(-1, 1);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    const glm::vec2 xy = VectorHelper::GetDirectionUnit(Angle360()) * r;
    return glm::vec3(xy, z) * Lenth;
}

}  // namespace game::stochastic
