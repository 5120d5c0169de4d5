#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/foundation/util/text.h"

namespace game::report {

// The opening colour tag of a log line: <color="#RRGGBB">.
std::string colorTag(glm::vec4 color);
void log(glm::vec4 color, std::string_view text);

template <class C>
void logArrayJustObject(const C& arr) {
    std::string line;
    for (const auto& e : arr) line += toText(e) + ",";
    hm::log::info(line);
}

template <class C>
void logArrayWithIndexAndValue(const C& arr) {
    std::string text;
    int i = 0;
    for (const auto& e : arr) text += std::to_string(i++) + ":" + toText(e) + "\n";
    hm::log::info(text);
}

// Pointers, handles and optionals: none logs "Null" and answers true.
template <class T>
bool isNull(const T& obj) {
    if (!obj) {
        hm::log::info("Null");
        return true;
    }
    hm::log::info("[" + toText(obj) + "]有值");
    return false;
}

template <class T>
bool WarnNull(const T& obj) {
    if (!obj) {
        hm::log::info("Null");
        return true;
    }
    return false;
}

}  // namespace game::report
