/*
 * Checks that a slot's picture is replaced only after a capture has succeeded. SaveScreen asks the
 * capture hook to write to a path of its own and returns; the picture appears under the slot's
 * name when the hook's callback reports success. The fake capture holds that callback until
 * drawFrame, so tests can look at the state in between.
 */
#include <stb/stb_image_write.h>

#include <fstream>

#include "tests/game/saving/saving_fixture.h"
#include "tests/game/saving/store_dump.h"

namespace game::test {
namespace {

// Stands in for the renderer: writes a real PNG of the given size when the frame "is drawn".
struct FakeCapture {
    int width = 4, height = 3;
    bool succeed = true;
    std::filesystem::path lastPath;
    std::function<void(bool)> pending;

    void install() {
        SaveSystem::hooks().captureScreen = [this](const std::filesystem::path& png,
                                                   std::function<void(bool)> done) {
            lastPath = png;
            pending = std::move(done);
        };
        SaveSystem::hooks().screenSize = [] { return std::pair{1920, 1080}; };
    }
    // The end of the frame: the file is written (or left half written) and the saver told.
    void drawFrame(uint8_t shade) {
        // One shade fills all four channels, so any byte of the decoded image identifies the
        // capture it came from.
        std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), shade);
        if (succeed) {
            stbi_write_png(lastPath.c_str(), width, height, 4, pixels.data(), width * 4);
        } else {
            std::ofstream(lastPath, std::ios::binary) << "\x89PNG half";
        }
        // Moved out before the call, so a new request made from inside the callback would not
        // overwrite the function being run.
        auto done = std::move(pending);
        done(succeed);
    }
};

using Screenshots = SavingTest;

TEST_F(Screenshots, ThePictureAppearsWhenTheFrameIsDrawnAndKeepsItsOwnSize) {
    FakeCapture capture;
    capture.install();
    SaveSystem slot(3);
    slot.SaveScreen();
    EXPECT_FALSE(std::filesystem::exists(slot.screenFile()));
    EXPECT_FALSE(slot.LoadScreenImage().has_value());
    EXPECT_EQ(capture.lastPath.parent_path(), folder);

    capture.drawFrame(200);
    EXPECT_EQ(slot.screenFile(), folder / "screen-3.png");
    // The captured file no longer exists under its first name once it has become the slot's
    // picture.
    EXPECT_FALSE(std::filesystem::exists(capture.lastPath));
    auto image = slot.LoadScreenImage();
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 3);
    // 4 × 3 pixels of 4 bytes are 48; byte 5 is the green of the second pixel.
    ASSERT_EQ(image->rgba.size(), 48u);
    EXPECT_EQ(image->rgba[5], 200);
    // The stored size is the screen's, independent of the 4 × 3 picture.
    EXPECT_EQ(onDisk()->getInt("save-block-3:screen-width"), 1920);
    EXPECT_EQ(onDisk()->getInt("save-block-3:screen-height"), 1080);
}

TEST_F(Screenshots, AFailedCaptureKeepsTheOldPicture) {
    FakeCapture capture;
    capture.install();
    SaveSystem slot(0);
    slot.SaveScreen();
    capture.drawFrame(10);

    capture.succeed = false;
    slot.SaveScreen();
    capture.drawFrame(99);
    // The half-written file is removed, and shade 10 from the first capture shows the old picture
    // was left alone.
    EXPECT_FALSE(std::filesystem::exists(capture.lastPath));
    auto image = slot.LoadScreenImage();
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->rgba[0], 10);
}

TEST_F(Screenshots, MissingOrUndecodablePicturesGiveNone) {
    SaveSystem slot(1);
    EXPECT_FALSE(slot.LoadScreenImage().has_value());
    // A file that exists but does not decode gives the same empty result as a missing one.
    std::ofstream(slot.screenFile(), std::ios::binary) << "not a png";
    EXPECT_FALSE(slot.LoadScreenImage().has_value());
    // Without a capture wired the size is still recorded.
    slot.SaveScreen();
    EXPECT_TRUE(f::isExist("save-block-1:screen-width"));
}

}  // namespace
}  // namespace game::test
