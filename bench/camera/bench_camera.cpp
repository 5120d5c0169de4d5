// The per-frame cost of the cameras and rooms of a two-player level: 20 rooms, two players walking and
// changing room every second, their two following cameras with their field-of-view keepers and fits,
// the split-screen view manager, and in every room a clamped figure and a picture shown only while the
// simple player is there. One iteration is one frame of a world that holds only these (the players'
// own controllers are switched off, so their physics is not measured). Target: under 0.05 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/camera_fit.h"
#include "game/camera/camera_move.h"
#include "game/camera/view_manager.h"
#include "game/camera/well_camera.h"
#include "game/foundation/base/GameTimer.h"
#include "game/level/rooms/clamp_in_small_scene.h"
#include "game/level/rooms/only_player_in_small_scene_active.h"
#include "game/level/rooms/scene_helper.h"
#include "game/level/rooms/small_scene.h"
#include "game/player/player_control.h"
#include "game/player/simple_player.h"

namespace {

constexpr int kRooms = 20;

struct Level {
    hm::ManualClock clock;
    hm::World world{&clock};
    std::vector<game::SmallScene*> rooms;
    std::vector<game::PlayerControl*> players;

    Level() {
        world.createObject("GameClock").addComponent<game::GameTimer>();
        auto picture = std::make_shared<hm::render::Sprite>();
        picture->rect = {0, 0, 480, 180};
        picture->pivot = {240, 90};
        for (int r = 0; r < kRooms; ++r) {
            hm::World::Construction building(world);
            hm::GameObject& o = world.createObject("room-" + std::to_string(r));
            o.transform().setPosition({0, r * 10.0f, 0});
            auto* background = world.createObject("picture", &o).addComponent<hm::render::SpriteRenderer>();
            background->sprite = picture;
            hm::GameObject& units = world.createObject("units", &o);
            auto* room = o.addComponent<game::SmallScene>();
            room->background = background;
            room->unitz = &units;
            rooms.push_back(room);
            // A figure kept inside the room, and a picture only the player in the room sees.
            hm::GameObject& figure = world.createObject("figure", &units);
            figure.addComponent<game::ClampInSmallScene>()->inSmallScene = room;
            hm::GameObject& upper = world.createObject("upper", &o);
            upper.addComponent<hm::render::SpriteRenderer>()->sprite = picture;
            upper.addComponent<game::EfficacyUpper>();
            upper.addComponent<game::OnlyPlayerInSmallSceneActive>();
        }
        {
            hm::World::Construction building(world);
            world.createObject("story-figure", rooms[0]->unitz.get()).addComponent<game::Player>();
        }
        for (int i = 0; i < 2; ++i) {
            hm::World::Construction building(world);
            hm::GameObject& o = world.createObject("player", rooms[static_cast<size_t>(i)]->unitz.get());
            auto* pc = o.addComponent<game::PlayerControl>();
            pc->PlayerIndex = i;
            hm::GameObject& head = world.createObject("head", &o);
            head.transform().setLocalPosition({0, 1.45f, 0});
            pc->Top = &head;
            pc->Bottom = &o;
            players.push_back(pc);
        }
        auto* views = world.createObject("views").addComponent<game::ViewManager>();
        for (int i = 0; i < 2; ++i) {
            hm::World::Construction building(world);
            hm::GameObject& o = world.createObject(i == 0 ? "camera-down" : "camera-up");
            o.transform().setPosition({0, 0, -48});
            auto* camera = o.addComponent<hm::render::Camera>();
            camera->orthographic = false;
            o.addComponent<game::CameraMove>()->playerIndex = i;
            auto* keeper = o.addComponent<game::WellCamera>();
            o.addComponent<game::CameraFit>();
            (i == 0 ? views->down : views->up) = camera;
            (i == 0 ? views->wellCameraDown : views->wellCameraUp) = keeper;
        }
        views->SwitchTo(game::ViewManager::ViewCameraType::split);
        tick();
        // Only the cameras and rooms run from here on: the characters are moved by the benchmark.
        for (game::PlayerControl* pc : players) pc->setEnabled(false);
        tick();
    }
    ~Level() { game::PlayerLists::clearPlayers(); }

    void tick() {
        clock.advance(1.0 / 60);
        world.tick();
    }
    // Both players walk back and forth; each changes room once a second.
    void frame(int n) {
        for (size_t i = 0; i < players.size(); ++i) {
            game::PlayerControl& pc = *players[i];
            glm::vec3 at = pc.transform().position();
            at.x = static_cast<float>((n + 37 * static_cast<int>(i)) % 240) * 0.05f - 6;
            pc.transform().setPosition(at);
            if ((n + 30 * static_cast<int>(i)) % 60 == 0) {
                game::SmallScene* next =
                    rooms[static_cast<size_t>((n / 60 + 7 * static_cast<int>(i)) % kRooms)];
                game::SceneHelper::setPlayerScene(pc, next);
                if (game::CameraMove* camera = pc.aCameraMove.get()) camera->enterRoom(*next);
            }
        }
        tick();
    }
};

void BM_CamerasAndRoomsFrame(benchmark::State& state) {
    Level level;
    int n = 0;
    const long before = hm::bench::allocationCount();
    for (auto _ : state) level.frame(++n);
    state.counters["allocs_per_frame"] =
        double(hm::bench::allocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_CamerasAndRoomsFrame)->Unit(benchmark::kMicrosecond);

// The same world with nothing moving: what the frame loop itself costs around these behaviours.
void BM_CamerasAndRoomsIdleFrame(benchmark::State& state) {
    Level level;
    for (auto _ : state) level.tick();
}
BENCHMARK(BM_CamerasAndRoomsIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
