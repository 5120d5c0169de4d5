#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace hm {

class GameObject;

// A loaded scene: a name, its place in the build list (-1 when it has none) and its root objects in
// order. The world always has one scene for objects that survive scene changes.
class Scene final : public Object {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<GameObject*>& roots() const { return roots_; }
    // Objects that are being destroyed are left out.
    std::vector<GameObject*> liveRoots() const;

private:
    friend class World;
    friend class GameObject;
    std::string name_;
    int buildIndex_;
    std::vector<GameObject*> roots_;
};

}  // namespace hm
