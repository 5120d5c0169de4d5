/*
 * Shared setup for these tests: a world, its fixtures and lookups by name that fail loudly.
 */
#pragma once
#include <filesystem>
#include <string>

#include "engine/assets/assets.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/recorder.h"

namespace game::test {

// A headless world with the scene manager over this folder's fixtures, stepped at 50 frames a second.
struct Playground {
    hm::test::ManualWorld manual;
    // Declaration order matters from here on: world refers into manual, and scenes is built from
    // both world and assets.
    hm::World& world = manual.world;
    hm::Assets assets{std::filesystem::path(__FILE__).parent_path() / "fixtures"};
    hm::SceneManager& scenes = world.addSystem<hm::SceneManager>(world, assets);

    static constexpr double Frame = 0.02;

    hm::Scene* load(const std::string& file) { return scenes.loadFile(file); }
    void step(int frames = 1) { manual.step(frames, Frame); }
    // Throws instead of returning null, so a mistyped name or an inactive object ends the test
    // with a message.
    hm::GameObject& object(const std::string& name) {
        hm::GameObject* o = world.find(name);
        if (!o) throw std::runtime_error("no active object " + name);
        return *o;
    }
    template <class T>
    T& component(const std::string& name) {
        T* c = object(name).getComponent<T>();
        if (!c) throw std::runtime_error(name + " has no such component");
        return *c;
    }
};

}  // namespace game::test
