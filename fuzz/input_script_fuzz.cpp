// An input script through the reader, played into the input system frame by frame. What the reader
// keeps must format back into lines it reads the same, and what the recorder writes while the script
// plays must read back without a bad line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/input/buttons.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "fuzz/support/fuzz_content.h"

namespace {
// Scripts name frames far in the future; two seconds of them say enough.
constexpr int kMaxFrames = 120;

int refusedLines = 0;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hm::fuzz::setUpFuzzRun();
    hm::log::addSink([](hm::log::Level level, std::string_view text) {
        if (level == hm::log::Level::Warning && text.starts_with("input script ")) ++refusedLines;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hm::input::InputScript script = hm::input::parseInputScript(hm::fuzz::asText(data, size), "fuzz");
    refusedLines = 0;
    for (const auto& event : script.events) {
        std::string line = hm::input::formatScriptEvent(event);
        hm::input::InputScript again = hm::input::parseInputScript(line, "formatted");
        if (refusedLines != 0 || again.events.size() != 1 ||
            hm::input::formatScriptEvent(again.events[0]) != line) {
            std::abort();
        }
    }

    hm::input::Input input;
    input.startRecording();
    int frames = std::min(script.lastFrame() + 2, kMaxFrames);
    input.play(std::move(script));
    for (int frame = 0; frame < frames; ++frame) {
        input.beginFrame();
        input.axis("horizontal");
        input.axis("vertical");
        input.axis("mouse scrollwheel");
        input.mousePosition();
        input.getKeyDown("e");
        input.getMouseButtonUp(0);
    }
    hm::input::parseInputScript(input.stopRecording(), "recorded");
    if (refusedLines != 0) std::abort();
    return 0;
}
