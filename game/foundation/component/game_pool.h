#pragma once
#include <optional>

#include "engine/core/type_registry.h"
#include "game/foundation/component/qiv_base.h"
#include "game/foundation/containers/data_cache.h"

namespace game {

// A pool of reusable scene objects: copies of Model (or empty objects when there is none), handed out
// active under the pool's own object and taken back inactive. An object destroyed while it waited in
// the pool is skipped, and one given back twice is held once, so nothing is handed out twice.
class GamePool : public QIVBase {
    HM_TYPE(GamePool)
    static void reflect(hm::TypeBuilder<GamePool>& t);

    hm::Handle<hm::GameObject> Model;
    std::optional<data::CycleCache<hm::Handle<hm::GameObject>>> Alive;

    void start() override;
    hm::GameObject* Create();
    void Delete(hm::GameObject* go);

  private:
    data::CycleCache<hm::Handle<hm::GameObject>>& cache();
    hm::Handle<hm::GameObject> makeObject();
};

}  // namespace game
