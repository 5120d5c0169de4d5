/*
 * Stores a material's named values in a small list searched from the front, and reads materials
 * from JSON. Every typed setter ends in set, which keeps names unique, and the typed getters go
 * through find and fall back when the name is absent or holds another type. The JSON reader picks
 * each value's type from its shape and fills a fresh material through the same setters.
 */
#include "engine/render/material.h"

#include "engine/assets/assets.h"
#include "engine/render/sprite.h"

namespace hm::render {

// Setting a known name replaces the value in place, possibly with another type, and keeps its
// position. A new name goes at the end, which can move the list and invalidate pointers returned
// by find.
void Material::set(const std::string& name, MaterialValue value) {
    for (auto& [key, existing] : values_) {
        if (key == name) {
            existing = std::move(value);
            return;
        }
    }
    values_.emplace_back(name, std::move(value));
}

const MaterialValue* Material::find(const std::string& name) const {
    for (const auto& [key, value] : values_) {
        if (key == name) return &value;
    }
    return nullptr;
}

MaterialValue* Material::find(const std::string& name) {
    for (auto& [key, value] : values_) {
        if (key == name) return &value;
    }
    return nullptr;
}

float Material::getFloat(const std::string& name, float fallback) const {
    const MaterialValue* v = find(name);
    // No conversion between types: a name holding a colour or an array gives the fallback.
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : fallback;
}

glm::vec4 Material::getColor(const std::string& name, glm::vec4 fallback) const {
    const MaterialValue* v = find(name);
    // Accepts both colours and plain vectors, since JSON text and number arrays are stored as
    // different types.
    if (v && std::holds_alternative<Color>(*v)) return std::get<Color>(*v).rgba;
    if (v && std::holds_alternative<glm::vec4>(*v)) return std::get<glm::vec4>(*v);
    return fallback;
}

}  // namespace hm::render

namespace hm {

bool FieldCodec<std::shared_ptr<render::Material>>::read(const Json& j,
                                                         std::shared_ptr<render::Material>& out,
                                                         const RefResolver&, std::string& error) {
    // Null is a valid value meaning no material, so this succeeds; the comma expression clears out
    // and then returns true.
    if (j.is_null()) return out = nullptr, true;
    if (!j.is_object() || !j.contains("shader") || !j["shader"].is_string()) {
        return error = "expected a material {\"shader\": name, \"values\": {...}}", false;
    }
    auto material = std::make_shared<render::Material>(j["shader"].get<std::string>());
    // Takes 2 to 4 numbers and leaves the rest at zero, so [1, 2] becomes (1, 2, 0, 0). Callers
    // turn false into an error that names the value.
    auto readVector = [](const Json& v, glm::vec4& out) {
        if (!v.is_array() || v.size() < 2 || v.size() > 4) return false;
        out = glm::vec4(0.0f);
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            out[static_cast<int>(i)] = v[i].get<float>();
        }
        return true;
    };
    // Values are optional; a material with only a shader name is complete.
    if (j.contains("values")) {
        if (!j["values"].is_object()) return error = "material values must be an object", false;
        for (const auto& [name, v] : j["values"].items()) {
            if (v.is_number()) {
                material->setFloat(name, v.get<float>());
            } else if (v.is_string()) {
                glm::vec4 c;
                // Text is read only as a hex colour, so a texture path has to be wrapped in a
                // "texture" object.
                if (!readHexColor(v.get<std::string>(), c))
                    return error = "value " + name + ": bad colour", false;
                material->setColor(name, c);
            } else if (v.is_array() && v.size() >= 2 && v.size() <= 4) {
                glm::vec4 vec(0.0f);
                if (!readVector(v, vec)) return error = "value " + name + ": expected numbers", false;
                material->setVector(name, vec);
            } else if (v.is_object() && v.contains("vectors") && v["vectors"].is_array()) {
                // "vectors" is tested before "floats", so an object with both arrays is read as
                // vectors. One bad element fails the whole material, while an empty array is
                // accepted.
                std::vector<glm::vec4> vectors;
                for (const Json& e : v["vectors"]) {
                    glm::vec4 vec(0.0f);
                    if (!readVector(e, vec))
                        return error = "value " + name + ": expected vectors of 2 to 4 numbers", false;
                    vectors.push_back(vec);
                }
                material->setVectorArray(name, std::move(vectors));
            } else if (v.is_object() && v.contains("floats") && v["floats"].is_array()) {
                std::vector<float> floats;
                for (const Json& f : v["floats"]) {
                    if (!f.is_number()) return error = "value " + name + ": expected numbers", false;
                    floats.push_back(f.get<float>());
                }
                material->setFloatArray(name, std::move(floats));
            } else if (v.is_object() && v.contains("texture") && v["texture"].is_string()) {
                // The texture is requested from the main assets while the JSON is being read, not
                // at first draw.
                material->setTexture(name,
                                     Assets::main().load<render::Texture>(v["texture"].get<std::string>()));
            } else {
                return error = "value " + name + ": not a number, colour, vector, array or texture", false;
            }
        }
    }
    // Assigned only after every value has parsed, so a failed read leaves the caller's material as
    // it was.
    out = std::move(material);
    return true;
}

}  // namespace hm
