/*
 * Picks a scene's living root objects, in order, into a new list that the caller owns.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"

namespace hm {

std::vector<GameObject*> Scene::liveRoots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (GameObject* root : roots_) {
        if (root->alive()) out.push_back(root);
    }
    return out;
}

}  // namespace hm
