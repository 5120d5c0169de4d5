#pragma once
#include <any>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"

namespace hm::anim {

enum class Property {
    Position,
    Scale,
    Color,
    Alpha,
    Active,
    Sprite,
    Rotation,        // local Euler angles in degrees; a plain number turns about z only
    Material,        // a material value by `name`
    LightIntensity,
    LightColor,
    Enabled,         // the enabled flag of the component whose type is `name`
};

// Keys of one animated property of one object (by path below the animator's object; "" is itself).
// Numbers blend linearly between keys; sprites and the active and enabled flags hold until the next key.
struct Track {
    std::string path;
    Property property = Property::Position;
    std::string name;  // Material: the value's name; Enabled: the component's type name
    std::string component;  // Material: the type of the component that holds the material (optional)
    std::vector<float> times;
    std::vector<glm::vec4> values;     // numeric properties; Active, Enabled and plain numbers in x
    std::vector<std::string> sprites;  // Sprite
    int components = 4;  // how many of x, y, z, w the keys give (position, scale; rotation: 1 is z only)
    bool scalar = false;  // Material: the keys are numbers, not colours or vectors
};

// A call at a moment of the clip to a method registered by a behaviour on the animator's object.
struct ClipEvent {
    float time = 0;
    std::string method;
    std::any argument;  // none, float, int or std::string
};

// A content file of keyed tracks and events (docs/animation-format.md).
struct Clip {
    std::string name;
    std::string file;
    std::string sheet;  // where its sprite names live, handed to the sprite target
    float length = 0;
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<ClipEvent> events;  // by time
};

// Samples a numeric track at a clip time (already wrapped or clamped).
glm::vec4 sampleValue(const Track& track, float time);
// The key in force at a clip time, for sprites and the active flag; -1 before the first key.
int keyAt(const Track& track, float time);

}  // namespace hm::anim

namespace hm {
template <>
struct AssetLoader<anim::Clip> {
    // A broken track or event is logged with the file and left out; a file that is not a clip at all
    // gives none.
    static std::shared_ptr<anim::Clip> load(Assets& assets, const std::string& path);
};
}  // namespace hm
