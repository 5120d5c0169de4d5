/*
 * Checks how a wanted window size and an optional full-screen choice turn into a mode that the
 * display can hold. Each case builds a display by hand, calls fitWindow and compares the mode, the
 * full-screen flag and the flag for a fallback. The first test leaves the choice open, as on a
 * first start, and the second one mixes stored choices with displays that no longer suit them.
 */
#include "game/persistence/settings/window_fit.h"

#include <gtest/gtest.h>

#include "engine/window/letterbox.h"

namespace hm {
// GoogleTest finds this printer by argument-dependent lookup, so it has to live in the namespace
// of ScreenMode. Failures then read like 1024x576@60.
void PrintTo(const ScreenMode& m, std::ostream* out) {
    *out << m.width << "x" << m.height << "@" << m.refreshRate;
}
}  // namespace hm

namespace game {
namespace {

// A display as a desktop offers it: a panel of 40 pixels at the bottom, a 30-pixel title bar, and the
// usual list of modes up to its own size.
hm::DisplayInfo desktop(int width, int height) {
    hm::DisplayInfo d;
    d.size = {width, height};
    d.usable = {width, height - 40};
    d.decoration = {0, 30};
    d.refreshRate = 60;
    for (hm::ScreenMode m : std::initializer_list<hm::ScreenMode>{
             {640, 360, 60}, {640, 480, 60}, {800, 600, 60}, {854, 480, 60}, {1024, 576, 60}, {1024, 600, 60},
             {1024, 768, 60}, {1280, 720, 60}, {1280, 800, 60}, {1366, 768, 60}, {1600, 900, 60},
             {1920, 1080, 60}}) {
        // A mode must fit both ways: 1024 x 768 is left out on a 1280 x 720 display because it is
        // too tall.
        if (m.width <= width && m.height <= height) d.modes.push_back(m);
    }
    return d;
}

TEST(WindowFit, TheFirstWindowFitsEveryCommonDisplayAndShowsA16By9Picture) {
    struct Case {
        glm::ivec2 display;
        hm::ScreenMode window;
        bool fullScreen;
    };
    const Case cases[] = {
        {{1920, 1080}, {1366, 768, 60}, false},  // the default window fits
        {{1366, 768}, {1024, 576, 60}, false},   // 1366 x 768 and 1280 x 720 do not fit under panel and title
        {{1280, 800}, {1280, 800, 60}, true},    // small: full screen at its own size
        {{1280, 720}, {1280, 720, 60}, true},
        {{1024, 600}, {1024, 600, 60}, true},
        {{800, 600}, {800, 600, 60}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.display.x) + "x" + std::to_string(c.display.y));
        hm::DisplayInfo display = desktop(c.display.x, c.display.y);
        WindowFit fit = fitWindow(display, {1366, 768, 60}, std::nullopt);
        EXPECT_EQ(fit.mode, c.window);
        EXPECT_EQ(fit.fullScreen, c.fullScreen);

        // Full screen may use the whole display, while a window must leave room for panel and
        // title bar. For 1366 x 768 that room is 1366 x 698.
        glm::ivec2 room = fit.fullScreen ? display.size : display.usable - display.decoration;
        EXPECT_LE(fit.mode.width, room.x);
        EXPECT_LE(fit.mode.height, room.y);
        if (!fit.fullScreen) {
            // 1366 x 768 has a ratio of about 1.7786 and not 1.7778, hence the tolerance.
            EXPECT_TRUE(isSixteenByNine(fit.mode.width, fit.mode.height, 0.01));
        }
        glm::ivec4 picture = hm::letterboxRect({fit.mode.width, fit.mode.height}, kPictureDesign);
        // Cross-multiplying keeps the check in whole numbers. In a 1366 x 768 window the largest
        // exact picture is 1360 x 765, so it may be slightly smaller than the window.
        EXPECT_EQ(picture.z * 9, picture.w * 16) << "the picture is exactly 16:9";
        EXPECT_LE(picture.x + picture.z, fit.mode.width);
        EXPECT_LE(picture.y + picture.w, fit.mode.height);
    }
}

TEST(WindowFit, StoredChoicesWhereTheyFitAndFallbacksWhereTheyDoNot) {
    struct Case {
        const char* what;
        hm::DisplayInfo display;
        hm::ScreenMode wanted;
        std::optional<bool> fullScreen;
        WindowFit expected;
    };
    hm::DisplayInfo unknown;  // the off-screen driver: no display to measure
    hm::DisplayInfo narrow = desktop(1024, 768);
    hm::DisplayInfo cramped = desktop(1920, 1080);
    // With the title bar taken off, 470 rows remain, ten too few for 854 x 480.
    cramped.usable = {1920, 500};
    // The two flags in each expected value are full screen, then fallback. The 854 x 480 results
    // carry a rate of 59 although the list built by desktop offers that size at 60, so they are a
    // fixed choice and not a listed mode.
    const Case cases[] = {
        {"a stored window that fits", desktop(1920, 1080), {1600, 900, 60}, false, {{1600, 900, 60}, false, false}},
        {"a monitor changed under a stored window", desktop(1366, 768), {1920, 1080, 144}, false,
         {{1024, 576, 60}, false, true}},
        {"full screen covers the display", desktop(1920, 1080), {1366, 768, 60}, true,
         {{1920, 1080, 60}, true, false}},
        {"a small display with a chosen window", desktop(1280, 800), {1366, 768, 60}, false,
         {{1280, 720, 60}, false, true}},
        {"a display at most 1024 wide asks for 854 x 480", narrow, {1920, 1080, 60}, false,
         {{854, 480, 59}, false, false}},
        {"no mode fits but 854 x 480 does", [] {
             hm::DisplayInfo d = desktop(1920, 1080);
             // The one listed mode needs 1080 rows and a window has 1010, so the search through
             // the list finds nothing.
             d.modes = {{1920, 1080, 60}};
             return d;
         }(),
         {1920, 1080, 60}, false, {{854, 480, 59}, false, true}},
        {"not even 854 x 480 fits: full screen", cramped, {1366, 768, 60}, false, {{1920, 1080, 60}, true, true}},
        {"an unknown display takes the wanted size", unknown, {200, 120, 60}, std::nullopt,
         {{200, 120, 60}, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowFit fit = fitWindow(c.display, c.wanted, c.fullScreen);
        EXPECT_EQ(fit.mode, c.expected.mode);
        EXPECT_EQ(fit.fullScreen, c.expected.fullScreen);
        EXPECT_EQ(fit.fellBack, c.expected.fellBack);
    }
}

}  // namespace
}  // namespace game
