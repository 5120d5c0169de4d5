/*
 * Checks which music plays as members move between rooms. A room is given a music name or a player
 * of its own, setPlayerScene moves a member, and the test reads the clip the manager holds as
 * current. Only the player's moves count, and a room may keep what is already playing. The moves
 * build on one another, starting from the music the last one left, so their order matters.
 */
#include <gtest/gtest.h>

#include "game/audio/effects/a_sound.h"
#include "game/level/rooms/room_audio.h"
#include "game/level/rooms/scene_helper.h"
#include "game/level/rooms/small_scene.h"
#include "game/player/simple_player.h"
#include "tests/game/audio/level_audio.h"

namespace game {
namespace {

// A character that is not the one who hears the level (a second player, say).
struct Bystander : RoomMember {
    explicit Bystander(hm::GameObject& o) : object(o) {}
    SmallScene* memberRoom() const override { return room; }
    void setMemberRoom(SmallScene* r) override { room = r; }
    hm::GameObject& memberObject() override { return object; }
    hm::Rigidbody* memberBody() const override { return nullptr; }
    hm::GameObject& object;
    SmallScene* room = nullptr;
};

class RoomMusic : public test::LevelAudio {
  protected:
    RoomMusic() { installRoomAudioHooks(); }
    SmallScene& room(const std::string& name, std::string music, bool keep = false) {
        hm::World::Construction building(world);
        hm::GameObject& o = world.createObject(name);
        world.createObject("units", &o);
        auto* r = o.addComponent<SmallScene>();
        r->unitz = o.findChild("units");
        r->bgmName = std::move(music);
        r->keepPreviosBGM = keep;
        return *r;
    }
    // A room whose own music player, the child "bgm", holds `clipPath`.
    SmallScene& roomWithPlayer(const std::string& name, const char* clipPath) {
        hm::World::Construction building(world);
        hm::GameObject& o = world.createObject(name);
        hm::GameObject& bgm = world.createObject("bgm", &o);
        bgm.addComponent<hm::audio::AudioSource>()->setClip(clip(clipPath));
        bgm.addComponent<ASound>();
        auto* r = o.addComponent<SmallScene>();
        return *r;
    }
    std::string playing() const {
        // No current music and a music without a clip both read as an empty string.
        const aBGM* now = manager->nowBGM();
        return now && now->audioClip ? now->audioClip->name : "";
    }
};

TEST_F(RoomMusic, TheHearersRoomPlaysItsMusicAndSameClipsKeepIt) {
    gameClock();
    SmallScene& ward = room("ward", "hum-left");
    SmallScene& hall = room("hall", "hum-right");
    SmallScene& chapel = room("chapel", "tone", true);
    Player* player = nullptr;
    {
        hm::World::Construction building(world);
        player = world.createObject("Player", ward.unitz.get()).addComponent<Player>();
    }
    play(0.1);
    EXPECT_EQ(playing(), "hum-left") << "the room the player starts in";
    SceneHelper::setPlayerScene(*player, &hall);
    EXPECT_EQ(playing(), "hum-right");
    // Chapel names tone but was built with keep set, so its own name is passed over.
    SceneHelper::setPlayerScene(*player, &chapel);
    EXPECT_EQ(playing(), "hum-right") << "a room that keeps the music";
    Bystander second(world.createObject("second"));
    SceneHelper::setPlayerScene(second, &ward);
    EXPECT_EQ(second.room, &ward);
    EXPECT_EQ(playing(), "hum-right") << "only the hearer's rooms choose the music";

    // Two rooms whose own players hold the same clip: going from one to the other leaves the music.
    SmallScene& east = roomWithPlayer("east-ward", "audio/tone.wav");
    SmallScene& west = roomWithPlayer("west-ward", "audio/tone.wav");
    ASSERT_TRUE(east.bgm);
    EXPECT_FALSE(east.bgm->getComponent<hm::audio::AudioSource>()->enabled()) << "silent until asked";
    SceneHelper::setPlayerScene(*player, &east);
    EXPECT_EQ(playing(), "tone");
    // Another clip is put on by hand while the player stands in east. West holds tone just as east
    // does, so entering it changes nothing; had the room started its music anyway, tone would be
    // back.
    manager->snapPlay("hum-left", 1);
    SceneHelper::setPlayerScene(*player, &west);
    EXPECT_EQ(playing(), "hum-left");
    // Ward's own music is hum-left, which is already playing. The move to hall then shows that a
    // room with a different clip still takes over.
    SceneHelper::setPlayerScene(*player, &ward);
    EXPECT_EQ(playing(), "hum-left");
    SceneHelper::setPlayerScene(*player, &hall);
    EXPECT_EQ(playing(), "hum-right");

    // The audio asks the rooms where sounds and the hearer are.
    const AudioHooks& hooks = AudioHooks::installed();
    EXPECT_EQ(hooks.hearer(), &player->gameObject());
    EXPECT_EQ(hooks.hearerRoom(), &hall.gameObject());
    EXPECT_EQ(hooks.roomOf(player->gameObject()), &hall.gameObject());
    EXPECT_EQ(hooks.roomMusicOf(ward.gameObject()), &ward);
    // The bystander's object has no SmallScene on it, so there is no room music to return, unlike
    // ward, which answers with itself.
    EXPECT_EQ(hooks.roomMusicOf(second.object), nullptr);
}

}  // namespace
}  // namespace game
