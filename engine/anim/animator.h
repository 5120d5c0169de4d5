#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/controller.h"
#include "engine/anim/sprite_target.h"
#include "engine/anim/value_target.h"
#include "engine/core/type_registry.h"

namespace hm::anim {

class AnimationSystem;

enum class UpdateMode { Normal = 0, UnscaledTime = 1 };

// Plays a controller on its object: states per layer, parameters, transitions and cross-fades; clips
// move the object and its children, drive sprites and call methods by name through their events.
// A disabled animator holds its pose.
class Animator : public Behaviour {
    HM_TYPE(Animator)
    static void reflect(TypeBuilder<Animator>& t);

    std::string controllerPath;  // loaded on awake when no controller was set
    float speed = 1;
    UpdateMode updateMode = UpdateMode::Normal;

    void setController(std::shared_ptr<const Controller> controller);
    const Controller* controller() const { return controller_.get(); }

    // Switches to a state from its start; nothing happens when it is already the current state.
    // An unknown name is logged and the current state goes on.
    void play(const std::string& state, int layer = 0);
    // Restarts a state at a normalized time and evaluates the pose at once.
    void play(const std::string& state, int layer, float normalizedTime);
    void playFromStart(const std::string& state, int layer = 0) { play(state, layer, 0.0f); }
    void crossFade(const std::string& state, float duration, int layer = 0);

    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;
    void setFloat(const std::string& name, float value);
    float getFloat(const std::string& name) const;

    bool isState(const std::string& name, int layer = 0) const;
    std::string currentStateName(int layer = 0) const;
    // The current state's clip length in seconds at speed 1.
    float currentStateLength(int layer = 0) const;
    // Passes through the current state: it keeps growing past 1 while a state loops or holds its end.
    float normalizedTime(int layer = 0) const;
    bool inTransition(int layer = 0) const;
    // The name of the current state's clip; empty when it has none.
    std::string firstClipName(int layer = 0) const;

    // Advances by `delta` seconds (times the speeds), takes transitions, fires events and applies the pose.
    void update(float delta);
    // Applies the pose of the current moment without advancing.
    void evaluate();

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // Named calls for scene buttons and story commands.
    void Play(std::string state) { play(state); }
    void SetTrigger(std::string name) { setTrigger(name); }

  private:
    struct LayerRun {
        int state = 0;
        double time = 0;
        bool fresh = true;  // the events at its start time have not fired yet
        int previous = -1;
        double previousTime = 0;
        float fadeDuration = 0;
        float fadeElapsed = 0;
        uint32_t generation = 0;  // changes whenever a state is entered
    };
    struct Binding {
        Handle<GameObject> target;
        Property property = Property::Position;
        SpriteTarget* sprite = nullptr;
        Handle<Component> spriteOwner;
        int components = 4;
        std::string name;  // Material and Enabled tracks
        std::string component;  // Material tracks
        bool scalar = false;
        ValueTarget* value = nullptr;
        Handle<Component> valueOwner;  // also the component an Enabled track switches
    };
    struct Slot {
        glm::vec4 value;
        const std::string* sprite;
        const std::string* sheet;
        const std::string* clipFile;
        const std::string* lastSprite;
        bool written;
    };

    void bind();
    void bindExtra(Binding& b, const Clip& clip, GameObject& target);
    const Layer* layerAt(int layer, const char* operation) const;
    // The state's index on the layer; -1, logged, when the layer or the state does not exist.
    int stateAt(int layer, const std::string& name, const char* operation) const;
    int parameter(const std::string& name, ParameterType type) const;
    void enter(int layer, int state, double time, float fade);
    void advance(int layer, float delta);
    void takeTransition(int layer);
    bool conditionsHold(const Transition& t, const LayerRun& run) const;
    void fireEvents(int layer, int state, double from, double to, bool closedStart);
    void sample(int layer, int state, double time, float weight);
    void apply();
    double stateLength(int layer, int state) const;
    bool warnedOnce(const void* what, int index);

    friend class AnimationSystem;
    std::shared_ptr<const Controller> controller_;
    std::vector<LayerRun> runs_;
    std::vector<float> params_;
    std::vector<Binding> bindings_;
    std::vector<int> trackBindings_;                 // per state track, flattened
    std::vector<std::vector<int>> stateTrackStart_;  // [layer][state] into trackBindings_
    std::vector<Slot> slots_;
    std::vector<std::pair<const void*, int>> warned_;
    std::vector<std::unique_ptr<SpriteTarget>> adapters_;
    std::vector<std::unique_ptr<ValueTarget>> valueAdapters_;
    AnimationSystem* system_ = nullptr;
    size_t systemIndex_ = 0;
};

}  // namespace hm::anim
