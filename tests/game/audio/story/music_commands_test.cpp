#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/audio/effects/a_sound.h"
#include "game/audio/music/room_music.h"
#include "game/audio/story/sound_preload.h"
#include "game/scenes/data.h"
#include "game/scenes/story/story_starters.h"
#include "game/story/avg_system.h"
#include "tests/game/audio/level_audio.h"

namespace game {
namespace {

// A story runner over the level's music: talk lines show when the script gets to them.
class MusicCommands : public test::LevelAudio {
  protected:
    MusicCommands() {
        AVGSystem::avgLogEnabled = true;
        avg = world.createObject("story").addComponent<AVGSystem>();
        avg->observer = [this](const StoryEvent& e) {
            if (e.kind == StoryEvent::Kind::Talk) talks.push_back(e.text);
            if (e.kind == StoryEvent::Kind::Log) storyLog.push_back(e.text);
            if (e.kind == StoryEvent::Kind::End) ended = true;
        };
    }
    ~MusicCommands() override { AVGSystem::avgLogEnabled = false; }

    void run(const std::string& text) {
        avg->StartStoryWithPlayers(std::make_shared<StoryTextResource>(StoryTextResource{"test", text}));
    }
    bool reached(const std::string& talk) const {
        return std::find(talks.begin(), talks.end(), talk) != talks.end();
    }
    bool storyLogged(const std::string& line) const {
        return std::find(storyLog.begin(), storyLog.end(), line) != storyLog.end();
    }

    AVGSystem* avg = nullptr;
    std::vector<std::string> talks, storyLog;
    bool ended = false;
};

// The script waits for the cross-fade to end, hearing both tracks meet on the way.
TEST_F(MusicCommands, TheStoryWaitsForACrossFade) {
    run("［設定背景音樂［hum-left\n［同時漸變切換背景音樂［hum-right［1.5\n［等待背景音樂漸變\n換好了\n");
    play(0.75);
    EXPECT_FALSE(reached("換好了"));
    EXPECT_TRUE(avg->canNotOkToNext) << "waiting";
    EXPECT_NEAR(leftNow(), 0.5f, 0.04f);
    EXPECT_NEAR(rightNow(), 0.5f, 0.04f);
    play(0.9);
    EXPECT_TRUE(reached("換好了"));
    EXPECT_TRUE(storyLogged("開始等待"));
    EXPECT_TRUE(storyLogged("結束等待"));
    EXPECT_NEAR(rightNow(), 1.0f, 0.02f);
}

// A wait after a fade that has already ended (here a fade-out from silence, over at once) goes on at
// once instead of waiting for a fade that will never come.
TEST_F(MusicCommands, AWaitAfterAFinishedFadeGoesOnAtOnce) {
    run("［設定背景音量與背景最大音量［0\n［漸漸關掉背景音樂［2\n［等待背景音樂漸變\n不用等\n");
    play(0.1);
    EXPECT_TRUE(reached("不用等"));
}

TEST_F(MusicCommands, FadeInThenFadeOutAndChangeAreWaitedOn) {
    run("［漸漸打開背景音樂［hum-right［1\n［等待背景音樂漸變\n［漸漸關掉後再設定背景音樂［hum-left［0.5\n"
        "［等待背景音樂漸變\n換了\n");
    play(0.5);
    EXPECT_NEAR(rightNow(), 0.5f, 0.04f);
    play(0.75);
    EXPECT_NEAR(rightNow(), 0.5f, 0.06f) << "faded in, then half-way out";
    EXPECT_FALSE(reached("換了"));
    play(0.35);
    EXPECT_TRUE(reached("換了"));
    EXPECT_NEAR(leftNow(), 1.0f, 0.02f);
    EXPECT_EQ(manager->nowPriority(), 2);
}

TEST_F(MusicCommands, BadArgumentsAreErrorsAndUnknownMusicIsLogged) {
    run("［漸漸關掉背景音樂［soon\n［設定背景音樂［no-such\n［設定背景音樂要Loop\n到了\n");
    play(0.1);
    EXPECT_TRUE(reached("到了")) << "the bad lines are skipped";
    EXPECT_TRUE(logged("no-such 不存在"));
}

// The loudest source under the object sets how long the script waits; the fade holds against a
// positional sound that rewrites its volume every frame, and stops the source at silence.
TEST_F(MusicCommands, FadingSoundsOutIsWaitedOnAndBeatsVolumesRewrittenEveryFrame) {
    hm::GameObject& radio = world.createObject("radio");
    {
        hm::World::Construction building(world);
        auto* source = radio.addComponent<hm::audio::AudioSource>();
        source->setClip(clip("audio/hum-left.wav"));
        source->setLoop(true);
        auto* aSound = radio.addComponent<ASound>();
        aSound->whereverPlay = true;
        aSound->volume = 0.8f;
    }
    play(0.2);
    ASSERT_NEAR(leftNow(), 0.8f, 0.02f);
    auto* voice = radio.getComponent<hm::audio::AudioSource>();
    run("［關掉聲音［radio［並等待\n安靜了\n");
    play(0.4);
    EXPECT_NEAR(leftNow(), 0.4f, 0.04f) << "one volume unit per second";
    EXPECT_FALSE(reached("安靜了"));
    play(0.5);
    EXPECT_TRUE(reached("安靜了")) << "after 0.8 s, the loudest start";
    EXPECT_LT(leftNow(), 0.005f);
    EXPECT_FALSE(voice->isPlaying());

    talks.clear();
    run("［關掉聲音［nothing-here［並等待\n沒有東西\n");
    play(0.05);
    EXPECT_TRUE(reached("沒有東西"));
    EXPECT_TRUE(storyLogged("遊戲物件不存在"));
}

TEST_F(MusicCommands, RoomMusicIsSetThroughTheRoomHooks) {
    RoomMusic ward;
    world.createObject("ward");
    AudioHooks::installed().roomMusicOf = [&](hm::GameObject& object) {
        return object.name() == "ward" ? &ward : nullptr;
    };
    run("［設小場景BGM［ward［hum-right\n［設小場景BGM［ward［no-such\n［設小場景BGM［hall［hum-"
        "left\n到了\n");
    play(0.1);
    ASSERT_TRUE(reached("到了"));
    EXPECT_EQ(ward.bgmName, "hum-right");
    EXPECT_TRUE(storyLogged("設小場景BGM 失敗，因為 bgm 不存在"));
    EXPECT_TRUE(storyLogged("設小場景BGM 失敗，因為 場景名 不存在"));

    // Entering the room plays its music at room priority, which story music outranks.
    tryPlayBgm(&ward);
    EXPECT_EQ(manager->nowBGM()->name(), "hum-right");
    manager->snapPlay("hum-left", 2);
    tryPlayBgm(&ward);
    EXPECT_EQ(manager->nowBGM()->name(), "hum-left");
    ward.keepPreviosBGM = true;
    manager->snapPlay("", 2);
    tryPlayBgm(&ward);
    EXPECT_EQ(manager->nowBGM(), nullptr) << "a room that keeps the music changes nothing";
}

// The preload gathers what the scripts of the scene play, once each, and not what a player holds.
TEST_F(MusicCommands, PreloadGathersTheSoundsScriptsPlay) {
    hm::World::Construction building(world);
    auto* talk = world.createObject("talk").addComponent<AVGPlay>();
    talk->StartByEnable = false;
    hm::GameObject& held = world.createObject("held");
    held.setActive(false);
    held.addComponent<hm::audio::AudioSource>()->setClip(clip("audio/tone.wav"));
    auto* preload = world.createObject("preload").addComponent<GamePreload>();
    preload->resourcez = {"audio/blip"};
    AvgStartData data;
    data.story = "audio/scripts/plays-sounds.txt";
    talk->avgStartData = data;
    EXPECT_EQ(crawlAllAVGPlaySound(*preload), 1);
    EXPECT_EQ(preload->resourcez, (std::vector<std::string>{"audio/blip", "audio/two-steps"}));
    EXPECT_TRUE(logged("發現1個AVG"));
    EXPECT_TRUE(logged("audio/two-steps已加入"));
    EXPECT_TRUE(logged("audio/missing找不到"));
}

}  // namespace
}  // namespace game
