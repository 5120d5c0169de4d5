#pragma once
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/scenes/forever_scene_object.h"
#include "game/story/story_text_resource.h"

namespace game {

class AvgPlayer;

enum class ShowAvgStyle { big = 0, small = 1 };

// A script and the dialogue style it is shown in. In scene files: {"story": "story/x.txt", "style": 0}.
struct AvgStartData {
    std::string story;
    ShowAvgStyle style = ShowAvgStyle::big;

    std::shared_ptr<const StoryTextResource> script() const;
    // On the big runner for all players.
    void start(hm::GameObject* callerObject) const;
    // For one player, on the runner the style names; another style throws "錯誤的ShowAvgStyle!".
    void start(AvgPlayer& playerControl, hm::GameObject* callerObject) const;
};

// Holders of a story script.
class IAVG {
  public:
    virtual std::shared_ptr<const StoryTextResource> getTalk() const = 0;

  protected:
    ~IAVG() = default;
};

// Starts its script when created, enabled, at its first frame or two seconds after it (the fade in).
class AVGPlay : public hm::Behaviour, public IAVG {
    HM_TYPE(AVGPlay)
    static void reflect(hm::TypeBuilder<AVGPlay>& t);

    AvgStartData avgStartData;
    hm::Handle<ForeverSceneObject> aForeverSceneObject;
    bool Once = false;
    bool StartByBlackOver = false;
    bool StartByEnable = true;
    bool StartByFirstFrame = false;
    bool StartByCreate = false;

    void Play();
    std::shared_ptr<const StoryTextResource> getTalk() const override { return avgStartData.script(); }

    void awake() override;
    void onEnable() override;
    void start() override;

  private:
    hm::Routine afterBlack();
};

// Shows its runner's object once across visits.
class OneTalk : public hm::Behaviour {
    HM_TYPE(OneTalk)
    static void reflect(hm::TypeBuilder<OneTalk>& t);

    hm::Handle<hm::Behaviour> aAVGSystem;
    hm::Handle<ForeverSceneObject> aForeverSceneObject;
    void start() override;
};

}  // namespace game

template <>
struct hm::FieldCodec<game::AvgStartData> {
    static bool read(const Json& j, game::AvgStartData& out, const RefResolver& refs, std::string& error);
};
