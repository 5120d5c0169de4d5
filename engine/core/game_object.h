#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace hm {

class Scene;
class World;

// A scene object: a name, active flags, layer and tag, a place in a hierarchy, a transform and its
// components. Created through World::createObject, instantiate or a scene file; destroyed through
// World::destroy.
class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    int layer() const { return layer_; }
    // Layers are 0..31; anything else is logged and ignored.
    void setLayer(int layer);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    GameObject* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless asked not to. A parent inside this object's
    // own subtree is refused with a log line.
    void setParent(GameObject* parent, bool keepWorldTransform = true);
    const std::vector<GameObject*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // A direct child by name, or a descendant by "a/b/c"; inactive ones included.
    GameObject* findChild(std::string_view path) const;
    bool isDescendantOf(const GameObject& other) const;
    // Names from the root down, joined by "/".
    std::string path() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    World& world() const { return world_; }
    // Moves this root object (or the root above it) into the scene that survives scene changes.
    void dontDestroyOnLoad();
    bool survivesSceneChanges() const;

    template <class T, class... Args>
    T* addComponent(Args&&... args);
    // By registered type; none when the type cannot be created by name.
    Component* addComponent(const TypeInfo& type);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    Handle<GameObject> handle() { return Handle<GameObject>(this); }

private:
    friend class World;
    friend class Scene;
    GameObject(World& world, std::string name, Scene* scene);
    Component* attach(std::unique_ptr<Component> component, uint32_t callMask);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Scene* scene_ = nullptr;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    attach(std::move(component), callMaskOf<T>());
    return raw;
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_) {
        if (c->alive() && isA<T>(*c)) return componentAs<T>(c.get());
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->alive() && isA<T>(*c)) out.push_back(componentAs<T>(c.get()));
    }
    return out;
}

template <class T>
void GameObject::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!alive() || (!includeInactive && !activeInHierarchy_)) return;
    for (const auto& c : components_) {
        if (c->alive() && isA<T>(*c)) {
            out.push_back(componentAs<T>(c.get()));
            if (firstOnly) return;
        }
    }
    for (GameObject* child : children_) {
        child->collectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}

}  // namespace hm
