// The mini-games' scenes load and open without an error line: a field the engine has since changed (a
// sound that became a reference, a renamed member) is refused at load with a log line, not a failure.
#include "tests/game/minigames/minigame_world.h"

namespace game::test {
namespace {

class MiniGameScenesTest : public MiniGameWorld {};

TEST_F(MiniGameScenesTest, LoadAndOpenWithoutAnError) {
    for (const char* scene : {"boiler-works", "ghoul-grab"}) {
        SCOPED_TRACE(scene);
        std::vector<std::string> errors;
        const int sink = hm::log::addSink([&](hm::log::Level level, std::string_view text) {
            if (level == hm::log::Level::Error) errors.emplace_back(text);
        });
        load(scene);
        step(120);
        hm::log::removeSink(sink);
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

}  // namespace
}  // namespace game::test
