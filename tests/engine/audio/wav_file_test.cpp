/*
 * Round-trips clips through the disk: each fixture is loaded, saved as WAV in a temporary folder,
 * loaded back and compared, and then a few paths that must fail are tried.
 */
#include "engine/audio/wav_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/assets/assets.h"

namespace hm::audio {
namespace {

TEST(WavFile, ClipsSurviveASaveAndALoadSampleForSample) {
    // mkdtemp writes the generated name over the six X's in place, so it needs a mutable string
    // buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "hm-wav-XXXXXX").string();
    std::filesystem::path dir = ::mkdtemp(pattern.data());
    Assets assets(HM_FIXTURES);

    for (const char* path : {"audio/two-steps.wav", "audio/stereo-left.ogg"}) {
        auto original = assets.load<AudioClip>(path);
        ASSERT_NE(original, nullptr) << path;
        auto file = dir / "recordAudio" / "line_1.wav";
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(saveWav(*original, file)) << path;
        auto loaded = loadClipFile(file);
        ASSERT_NE(loaded, nullptr) << path;
        // Both fixtures come back under this name, so it is taken from the file saved to, not from
        // the original clip.
        EXPECT_EQ(loaded->name, "line_1");
        EXPECT_EQ(loaded->channels, original->channels);
        EXPECT_EQ(loaded->sampleRate, original->sampleRate);
        EXPECT_EQ(loaded->samples, original->samples) << path;
    }
    EXPECT_EQ(loadClipFile(dir / "absent.wav"), nullptr);
    EXPECT_EQ(loadClipFile(dir / "recordAudio"), nullptr);  // a folder: the stream reader threw here
    EXPECT_FALSE(saveWav(AudioClip{}, dir / "no-such-folder" / "x.wav"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hm::audio
