#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

namespace hm::anim {

// A number array of 1 to 4 entries into a vec4 (missing entries from `fill`), or a "#RRGGBB(AA)" colour.
bool readVec4(const nlohmann::json& j, glm::vec4& out, glm::vec4 fill);

}  // namespace hm::anim
