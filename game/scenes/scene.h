#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"

namespace game {

// The base library's static scene helpers. Scene changes go through the current world's scene manager
// and happen at the next frame boundary, so the caller's own frame step finishes first.
struct scene {
    scene() = delete;

    static std::string Name();
    // False, with "[name]不存在", when the build list has no such scene; the current scene stays.
    static bool Go(std::string_view NewSceneName);
    static void Restart();
    static void GoFirstScene();

    static hm::GameObject* Add(const hm::GameObject& Mother);
    static hm::GameObject* AddUnder(hm::GameObject& Parent);
    static hm::GameObject* AddUnder(const hm::GameObject& Mother, hm::GameObject& Parent);
    static hm::GameObject* AddUnder(const hm::GameObject& Mother, std::string_view ParentName);
    static hm::GameObject& Create(std::string Name = "GameObject");

    static hm::GameObject* Get(std::string_view Name);
    static hm::GameObject* GetOrNull(std::string_view Name);
    static bool Contains(std::string_view Name);
    static hm::GameObject* Keep(std::string_view Name);
    static hm::GameObject* CreateOrKeep(std::string_view Path);
    static std::vector<hm::GameObject*> GetAll();

    static void Remove(std::string_view Name);
    static void Remove(hm::GameObject* Obj);
    static void RemoveAll(const std::vector<std::string>& Namez);
};

}  // namespace game
