/*
 * Models how long a reader needs for the text on screen. The finders pick the runner with a shown
 * line or an open choice, and the reading checks compare its text length with the frames since it
 * was first asked about. That start is kept in one shared record, so it is right only if the
 * checks are asked regularly while text is shown.
 */
#include "game/autoplay/reading_pace.h"

#include <string>

#include "engine/core/utf8.h"
#include "engine/core/world.h"
#include "game/story/avg_system.h"
#include "game/story/effect/markup.h"

namespace game::autoplay {
namespace {

constexpr double kFramesPerSecond = 60.0;

float gReadingSpeed = 0;

// What the reader is looking at, and since which frame.
struct Shown {
    // Used only to compare identity and never dereferenced, so a runner that is gone does no harm
    // here.
    const AVGSystem* runner = nullptr;
    int index = -1;
    bool choice = false;
    uint64_t since = 0;
};
Shown gShown;

size_t characters(std::string_view text) {
    size_t count = 0;
    // next moves pos past one code point, so a three-byte Chinese character counts as one and not
    // three.
    for (size_t pos = 0; pos < text.size(); ++count) hm::utf8::next(text, pos);
    return count;
}

uint64_t frameNow() {
    hm::World* world = hm::World::currentOrNull();
    return world ? world->time().frameCount() : 0;
}

// Whether `runner`'s text of `length` characters has been seen for its reading time.
bool readLongEnough(const AVGSystem& runner, bool choice, size_t length) {
    uint64_t now = frameNow();
    // A different runner, line or kind of text restarts the clock. This comes before the speed
    // test, so the record stays current even when reading takes no time.
    if (gShown.runner != &runner || gShown.index != runner.Index || gShown.choice != choice) {
        gShown = Shown{&runner, runner.Index, choice, now};
    }
    if (gReadingSpeed <= 0) return true;
    // 16 characters at 8 a second need 2 seconds, which is 120 frames.
    double needed = double(length) / gReadingSpeed * kFramesPerSecond;
    return double(now - gShown.since) >= needed;
}

size_t choiceLength(const AVGSystem& runner) {
    size_t length = 0;
    for (const std::string& text : runner.choiceBoxTexts) length += characters(text);
    return length;
}

}  // namespace

// Negative values and NaN fail the comparison and become 0, which turns reading time off.
void setReadingSpeed(float charactersPerSecond) { gReadingSpeed = charactersPerSecond > 0 ? charactersPerSecond : 0; }
float readingSpeed() { return gReadingSpeed; }

AVGSystem* shownLine() {
    hm::World* world = hm::World::currentOrNull();
    if (!world) return nullptr;
    for (AVGSystem* runner : world->findObjectsOfType<AVGSystem>()) {
        if (!runner->chooseState && runner->wouldAdvanceOnConfirm()) return runner;
    }
    return nullptr;
}

AVGSystem* openChoice() {
    hm::World* world = hm::World::currentOrNull();
    if (!world) return nullptr;
    for (AVGSystem* runner : world->findObjectsOfType<AVGSystem>()) {
        if (runner->running && runner->chooseState) return runner;
    }
    return nullptr;
}

bool storyIdle() {
    hm::World* world = hm::World::currentOrNull();
    if (!world) return true;
    for (AVGSystem* runner : world->findObjectsOfType<AVGSystem>()) {
        if (runner->running || runner->inProgress()) return false;
    }
    return true;
}

bool lineRead() {
    AVGSystem* runner = shownLine();
    return runner && readLongEnough(*runner, false, characters(visibleText(runner->textShower().EffectWordz)));
}

bool choiceRead() {
    AVGSystem* runner = openChoice();
    return runner && readLongEnough(*runner, true, choiceLength(*runner));
}

bool onlyReading() {
    if (gReadingSpeed <= 0) return false;
    // A shown line is judged before a choice, and asking also starts its clock.
    if (shownLine()) return !lineRead();
    if (openChoice()) return !choiceRead();
    return false;
}

}  // namespace game::autoplay
