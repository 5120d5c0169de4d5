#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class PlayerChecker;

// Starts its talk once enough of its areas each hold a player, then switches itself off.
class TalkTriggerMultiPlayer : public hm::Behaviour {
    HM_TYPE(TalkTriggerMultiPlayer)
    static void reflect(hm::TypeBuilder<TalkTriggerMultiPlayer>& t);

    std::vector<hm::Handle<PlayerChecker>> playerCheckers;
    int needAreaSetPlayerCount = 2;
    std::string Talk;
    std::function<void()> OnTalkOver;
    hm::Handle<hm::GameObject> onTalkOverTarget;
    std::string onTalkOverMethod;

    void update() override;
};

// Starts its talk once its area holds enough different live players, then switches itself off.
class TalkTriggerTogetherPlayer : public hm::Behaviour {
    HM_TYPE(TalkTriggerTogetherPlayer)
    static void reflect(hm::TypeBuilder<TalkTriggerTogetherPlayer>& t);

    hm::Handle<PlayerChecker> playerChecker;
    int TogetherCount = 2;
    std::string Talk;
    std::function<void()> OnTalkOver;
    hm::Handle<hm::GameObject> onTalkOverTarget;
    std::string onTalkOverMethod;

    void update() override;
};

}  // namespace game
