#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphics.h"

namespace game {

class CrossSceneSystemUI;

// The player's audio settings, kept as XML under "mainSetting".
struct Setting {
    static constexpr const char* xmlName = "Setting";
    float BGMVolume = 0.5f;
    float SEVolume = 0.5f;
    int32_t PlayCount = 0;

    template <class V>
    void visitFields(V&& v) {
        v("BGMVolume", BGMVolume);
        v("SEVolume", SEVolume);
        v("PlayCount", PlayCount);
    }
};

// Lives from its first use to the end of the process: the audio settings, a pool of bare scene
// objects, a frame-rate watch and the curtain for scene changes asked for by scripts.
class CrossSceneSystem : public hm::Behaviour {
    HM_TYPE(CrossSceneSystem)
    static void reflect(hm::TypeBuilder<CrossSceneSystem>& t);

    static constexpr const char* kTemplate = "templates/CrossSceneSystem.json";
    static constexpr size_t kPoolMax = 1000;

    static inline hm::Handle<CrossSceneSystem> mThe;
    // The instance in use: the stored one, else the first active one, else a copy of the template;
    // none with "CrossSceneSystem Missing.". Each instance is set up once, however often it is asked for.
    static CrossSceneSystem* The();

    hm::Handle<CrossSceneSystemUI> aCrossSceneSystemUI;
    std::string FPS, AvgFPS, LowFPS, TopTimeDelta;
    std::vector<float> FPSSample = std::vector<float>(30, 0.0f);
    int Index = 0;
    std::vector<hm::Handle<hm::GameObject>> GOPool;
    hm::Handle<hm::GameObject> LoadingObject;
    float LookFPSTimeSpace = 0.1f;
    Setting mainSetting;

    void awake() override;
    void start() override;
    void onEnable() override;
    void update() override;
    void onApplicationQuit() override;

    hm::GameObject* GetSceneObject();
    void RemoveSceneObject(hm::GameObject* go);
    void GoScene(const std::string& goSceneName);
    void AddScene(const std::string& addSceneName);
    // The music at resource path bgmName, ramped to BGMVolume x volume.
    void PlayBGM(const std::string& bgmName, float volume);
    // The sound at resource path se, once, at SEVolume x volume.
    void PlaySound(const std::string& se, float volume);
    // One frame-rate sample from a real frame delta, and the figures over the ring.
    void sample(float delta);

  private:
    // Named calls carry one argument: these play at full volume.
    void playBGMNamed(const std::string& bgmName) { PlayBGM(bgmName, 1); }
    void playSoundNamed(const std::string& se) { PlaySound(se, 1); }
    void setUp();
    hm::Routine watchFrameRate();
    bool setUp_ = false;
};

// The curtain: closes (ToTurn), shows the loading indicator while closed, opens again (TurnOver).
// Once closed it loads newScene, which goes on to the scene GoScene named; it opens when that arrives.
class CrossSceneSystemUI : public hm::Behaviour {
    HM_TYPE(CrossSceneSystemUI)
    static void reflect(hm::TypeBuilder<CrossSceneSystemUI>& t);

    enum class State { inScene = 0, turnToMiddle = 1, middle = 2, middleToOver = 3 };

    hm::Handle<CrossSceneSystem> aCrossSceneSystem;
    State aState = State::middleToOver;
    // The frame rate on screen, for developers: shown with "-fps" or in a debug build.
    hm::Handle<hm::ui::UIText> FPSShower;
    hm::Handle<hm::anim::Animator> TransScene;
    std::string ToTurnAnimationName, ToTurnAnimationNameBack;
    std::string newScene = "loading";

    void ToTurn();
    void TurnOver();
    void start() override;
    void update() override;

  private:
    hm::Routine play(std::string animation, State then);
};

}  // namespace game
