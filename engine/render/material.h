#pragma once
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/render/texture.h"

namespace hm::render {

struct Color {
    glm::vec4 rgba{1.0f};
};
using MaterialValue = std::variant<float, Color, glm::vec4, std::shared_ptr<const Texture>, std::vector<float>,
                                   std::vector<glm::vec4>>;

// A shader by name with named values. Sprite shaders: "sprite/unlit", "sprite/lit". Effect shaders:
// "effect/copy", "effect/tint", "effect/grayscale", "effect/vignette"; other names are read from
// "shaders/<name>.frag" under the content root.
class Material {
  public:
    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

    std::string shader = "sprite/unlit";

    void setFloat(const std::string& name, float v) { set(name, v); }
    void setColor(const std::string& name, glm::vec4 c) { set(name, Color{c}); }
    void setVector(const std::string& name, glm::vec4 v) { set(name, v); }
    void setTexture(const std::string& name, std::shared_ptr<const Texture> t) { set(name, std::move(t)); }
    // Arrays are written no further than the shader declares them.
    void setFloatArray(const std::string& name, std::vector<float> v) { set(name, std::move(v)); }
    void setVectorArray(const std::string& name, std::vector<glm::vec4> v) { set(name, std::move(v)); }

    float getFloat(const std::string& name, float fallback = 0.0f) const;
    glm::vec4 getColor(const std::string& name, glm::vec4 fallback = glm::vec4(1.0f)) const;
    const MaterialValue* find(const std::string& name) const;
    MaterialValue* find(const std::string& name);
    const std::vector<std::pair<std::string, MaterialValue>>& values() const { return values_; }

  private:
    void set(const std::string& name, MaterialValue value);
    std::vector<std::pair<std::string, MaterialValue>> values_;
};

}  // namespace hm::render

namespace hm {

// {"shader": "effect/tint", "values": {"_Color": "#ff0000ff", "_Amount": 0.5, "_Offset": [1, 2, 0, 0],
//  "_Weights": {"floats": [1, 2]}, "_Points": {"vectors": [[0, 1], [2, 3, 4, 5]]},
//  "_Mask": {"texture": "sprites/mask.png"}}}. Text colours are colours, arrays of 2 to 4 numbers are
// vectors.
template <>
struct FieldCodec<std::shared_ptr<render::Material>> {
    static bool read(const Json& j, std::shared_ptr<render::Material>& out, const RefResolver&,
                     std::string& error);
};

}  // namespace hm
