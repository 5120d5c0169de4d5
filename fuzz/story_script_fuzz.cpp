// A story script through the checks an author runs and a bounded headless run on the real runner.
#include <cstddef>
#include <cstdint>

#include "engine/platform/command_line.h"
#include "fuzz/support/fuzz_content.h"
#include "game/story/avg_system.h"
#include "game/story/headless_story.h"
#include "game/story/script/classify.h"
#include "game/story/script/lint.h"
#include "game/story/script/story_text.h"

namespace {
// Two seconds of play: some forty lines with a confirm every frame, and short enough that a script
// waiting for good costs little.
constexpr int kMaxFrames = 120;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hm::fuzz::setUpFuzzRun();
    // One box per frame instead of the timed reveal.
    hm::platform::CommandLine::setCurrent(hm::platform::CommandLine({"fuzz", "-fastText"}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = hm::fuzz::asText(data, size);
    game::story::lintStory(text);
    game::story::classifyLines(game::story::splitStoryLines(text, false));

    game::HeadlessStoryOptions options;
    options.scriptName = "fuzz";
    options.text = std::string(text);
    options.maxFrames = kMaxFrames;
    options.choices = {2, 1, 1, 2, 2, 2, 1, 1};
    options.objects = {"櫃子", "小灰"};
    options.presses = {{"e", 3}, {"a", 5}, {"d", 9}, {"space", 20}};
    options.setup = [](hm::World&, game::AVGSystem& runner) { runner.spaceTimer.need = 0; };
    // A confirm every frame, as an impatient player: text shows whole at once and then moves on, so a
    // run reaches many lines in few frames.
    options.beforeFrame = [](hm::World&, game::AVGSystem& runner, int) { runner.simulateOK(); };
    game::runStoryHeadless(options);
    return 0;
}
