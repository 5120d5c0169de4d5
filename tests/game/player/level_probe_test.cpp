/*
 * Prints the player's position, speed, state and pose every few frames while waiting, running
 * right and jumping; it compares none of these values, so the output is there to be read.
 */
#include "tests/game/player/level_fixture.h"

namespace game::test {
namespace {
TEST_F(LevelWorld, Probe) {
    load("player-level");
    auto show = [&](const char* what) {
        PlayerControl* p = player();
        if (!p) { printf("%s: no player\n", what); return; }
        glm::vec3 at = p->transform().position();
        printf("%s: x %.3f y %.3f vx %.2f vy %.2f state %d ctrl %d full %s hp %.2f ground %d mstate %d\n", what, at.x, at.y,
               p->velocity().x, p->velocity().y, int(p->aState), p->Controllable,
               p->aThreePartAniamtorController.Full->currentStateName().c_str(), p->HP.V(), p->IsGround(),
               int(manager()->aState));
    };
    // Control is not waited for, so these lines also show the opening.
    for (int i = 0; i < 8; ++i) { step(10); show("wait"); }
    hold("d");
    for (int i = 0; i < 12; ++i) { step(10); show("right"); }
    release("d");
    step(5);
    tap("space");
    for (int i = 0; i < 8; ++i) { step(5); show("jump"); }
}
}  // namespace
}  // namespace game::test
