#pragma once
#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace hm::test {

// Every call a Recorder receives, as "label.call" lines, in order.
std::vector<std::string>& calls();
// The lines that start with a prefix, for assertions that look at one object.
std::vector<std::string> callsOf(const std::string& label);
// The lines that contain a fragment ("Ping").
std::vector<std::string> callsWith(const std::string& fragment);

// A behaviour that writes each engine call it gets into calls(), and can be told to act inside a call
// (spawn, destroy or deactivate) so tests can probe what happens mid-frame.
class Recorder : public Behaviour {
    HM_TYPE(Recorder)
    static void reflect(TypeBuilder<Recorder>& t);

    std::string label = "r";
    Handle<GameObject> other;
    Handle<Recorder> partner;
    float number = 0;
    std::vector<int> numbers;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onAwake;

    void awake() override;
    void onEnable() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    void Ping();
    void Hit(float amount);
    void Say(std::string text);

private:
    void record(const std::string& call);
};

// A behaviour with no frame calls at all; the frame loop must not visit it.
class Idle : public Behaviour {
    HM_TYPE(Idle)
};

// A world on a manual clock, stepped at a fixed delta.
struct ManualWorld {
    ManualClock clock;
    World world{&clock};
    void step(int frames = 1, double delta = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) {
            clock.advance(delta);
            world.tick();
        }
    }
    // A new object with a Recorder labelled like it; the label is set inside a construction so that
    // awake already records it.
    Recorder& addRecorder(const std::string& name, GameObject* parent = nullptr) {
        World::Construction construction(world);
        auto* r = world.createObject(name, parent).addComponent<Recorder>();
        r->label = name;
        return *r;
    }
};

// Captures log lines while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;

private:
    int sink_;
    std::vector<std::string> lines_;
};

}  // namespace hm::test
