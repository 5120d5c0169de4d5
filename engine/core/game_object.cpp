/*
 * Keeps the object tree and each object's components consistent. An object with a parent is listed
 * in that parent's children_, and one without is listed in its scene's roots_; the hierarchy
 * methods edit these lists together with parent_. Changes that can affect activity are passed to
 * the world, which is also told of each attached behaviour.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace hm {

// Only remembers the scene; entering its roots_ is left to the caller. The object starts inactive
// in the hierarchy although activeSelf_ is true.
GameObject::GameObject(World& world, std::string name, Scene* scene)
    : world_(world), name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A destroyed object still stores the flag but no longer triggers a refresh.
    if (alive()) world_.refreshActive(*this);
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::error("Layer " + std::to_string(layer) + " is outside 0..31 (on '" + path() + "')");
        return;
    }
    layer_ = layer;
}

bool GameObject::isDescendantOf(const GameObject& other) const {
    // Starts at the parent, so an object is not its own descendant; setParent() therefore tests
    // for itself separately.
    for (const GameObject* p = parent_; p; p = p->parent_) {
        if (p == &other) return true;
    }
    return false;
}

void GameObject::setParent(GameObject* parent, bool keepWorldTransform) {
    if (parent == parent_) return;
    if (parent == this || (parent && parent->isDescendantOf(*this))) {
        log::error("Cannot make '" + path() + "' a child of its own subtree");
        return;
    }
    // Read before the links change, because afterwards the same local values would be measured
    // against the new parent.
    glm::vec3 position = transform_.position();
    glm::quat rotation = transform_.rotation();
    glm::vec3 scale = transform_.lossyScale();

    if (parent_) {
        std::erase(parent_->children_, this);
    } else if (scene_) {
        std::erase(scene_->roots_, this);
    }
    parent_ = parent;
    transform_.parentChanged();
    if (parent_) {
        parent_->children_.push_back(this);
        if (parent_->scene_ != scene_) world_.rootsChanged(*this, parent_->scene_);
    } else {
        // An object that becomes a root needs a scene to be listed in; without one it joins the
        // active scene.
        if (!scene_) scene_ = world_.activeScene();
        if (scene_) scene_->roots_.push_back(this);
    }

    if (keepWorldTransform) {
        transform_.setPosition(position);
        transform_.setRotation(rotation);
        glm::vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : glm::vec3(1.0f);
        glm::vec3 local = scale;
        // World scale 6 under a parent scale of 2 needs local 3. An axis where the parent is 0
        // cannot be divided and takes the world scale as it is.
        for (int i = 0; i < 3; ++i) local[i] = parentScale[i] != 0 ? scale[i] / parentScale[i] : scale[i];
        transform_.setLocalScale(local);
    }
    // The new ancestors may be active where the old ones were not, or the reverse.
    if (alive()) world_.refreshActive(*this);
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    std::erase(list, this);
    // The index counts positions after the object is taken out: moving A to 2 in A, B, C gives B,
    // C, A. Values out of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* child : current->children_) {
            // The first living child with the name is taken and there is no going back: if two are
            // called "arm" and only the second has a "hand", "arm/hand" finds nothing.
            if (child->alive() && child->name_ == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and answers none.
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

std::string GameObject::path() const {
    std::string result = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) result = p->name_ + "/" + result;
    return result;
}

void GameObject::dontDestroyOnLoad() {
    GameObject* root = this;
    while (root->parent_) root = root->parent_;
    // The whole tree moves, since a child belongs to the scene of its root.
    world_.moveToScene(*root, world_.persistentScene());
}

bool GameObject::survivesSceneChanges() const { return scene_ == &world_.persistentScene(); }

Component* GameObject::addComponent(const TypeInfo& type) {
    if (!type.create) {
        log::error("Component type '" + type.name + "' cannot be created by name");
        return nullptr;
    }
    return type.create(*this);
}

Component* GameObject::attach(std::unique_ptr<Component> component, uint32_t callMask) {
    Component* raw = component.get();
    // Both the owner and the call mask are set before onAttached(), so the world sees a complete
    // behaviour. Plain components are only stored. The raw pointer stays valid when components_
    // grows, because the vector moves the owning pointers and not the components.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) {
        behaviour->callMask_ = callMask;
        world_.onAttached(*this, *behaviour);
    }
    return raw;
}

}  // namespace hm
