/*
 * Converts a JSON colour string, plain number or short array into a vec4; callers that accept
 * fewer of these forms test the shape before calling.
 */
#include "engine/anim/json_read.h"

#include "engine/core/type_registry.h"

namespace hm::anim {

bool readVec4(const nlohmann::json& j, glm::vec4& out, glm::vec4 fill) {
    if (j.is_string()) return readHexColor(j.get<std::string>(), out);
    if (j.is_number()) {
        // A lone number sets x and takes the other three from the fill.
        out = fill;
        out.x = j.get<float>();
        return true;
    }
    if (!j.is_array() || j.empty() || j.size() > 4) return false;
    out = fill;
    for (size_t i = 0; i < j.size(); ++i) {
        // Entries before a bad one are already in `out`, so its content is meaningless after a
        // false.
        if (!j[i].is_number()) return false;
        out[int(i)] = j[i].get<float>();
    }
    return true;
}

}  // namespace hm::anim
