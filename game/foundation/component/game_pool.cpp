#include "game/foundation/component/game_pool.h"

#include <algorithm>

#include "engine/core/log.h"

namespace game {

HM_REGISTER(GamePool, "GamePool")

void GamePool::reflect(hm::TypeBuilder<GamePool>& t) {
    t.field("Model", &GamePool::Model)
        .method("Create", &GamePool::Create)
        .method("Delete", &GamePool::Delete);
}

void GamePool::start() {
    cache();
}

// Made on first use, so a pool asked for objects before its own start works too.
data::CycleCache<hm::Handle<hm::GameObject>>& GamePool::cache() {
    if (!Alive) Alive.emplace([this] { return makeObject(); });
    return *Alive;
}

hm::Handle<hm::GameObject> GamePool::makeObject() {
    if (Model.isNone()) return hm::Handle<hm::GameObject>(&world().createObject());
    // A model that is gone must not turn into a stream of empty objects.
    hm::GameObject* model = Model.get();
    if (!model) {
        hm::log::warning("GamePool [" + gameObject().name() + "]: its model was destroyed, nothing to copy");
        return {};
    }
    return hm::Handle<hm::GameObject>(world().instantiate(*model));
}

hm::GameObject* GamePool::Create() {
    auto& pool = cache();
    hm::GameObject* object = nullptr;
    while (!object) {
        // A pooled object may have died with its scene meanwhile; a fresh one only fails with its model.
        const bool fresh = pool.buffer.empty();
        object = pool.Get().get();
        if (!object && fresh) return nullptr;
    }
    object->setActive(true);
    object->setParent(&gameObject(), false);
    return object;
}

void GamePool::Delete(hm::GameObject* go) {
    if (!go || !go->alive()) return;
    go->setActive(false);
    auto& pool = cache();
    const hm::Handle<hm::GameObject> handle(go);
    if (std::find(pool.buffer.begin(), pool.buffer.end(), handle) == pool.buffer.end()) pool.Recycle(handle);
}

}  // namespace game
