/*
 * Wraps log text in a colour tag built from a float colour; alpha is ignored.
 */
#include "game/foundation/component/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game::report {
namespace {

// Clamping first keeps the result within two hex digits: 0.5 gives 127.5, rounded to 128, printed
// as 80.
int channel(float c) {
    return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::string colorTag(glm::vec4 color) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "<color=\"#%02X%02X%02X\">", channel(color.r), channel(color.g),
                  channel(color.b));
    return buffer;
}

void log(glm::vec4 color, std::string_view text) {
    hm::log::info(colorTag(color) + std::string(text) + "</color>");
}

}  // namespace game::report
