#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/assets/assets.h"

namespace hm::anim {

enum class ParameterType { Float, Int, Bool, Trigger };

struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultValue = 0;  // bools and triggers as 0 / 1
};

struct Condition {
    enum class Op { IsTrue, IsFalse, Greater, Less, Equal, NotEqual };
    int parameter = 0;
    Op op = Op::IsTrue;
    float value = 0;
};

struct Transition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<Condition> conditions;
    float exitTime = -1;  // normalized; below 0 when the transition does not wait for one
    float duration = 0;   // seconds of cross-fade
};

struct State {
    std::string name;
    std::shared_ptr<const Clip> clip;  // none when the state has no clip or it failed to load
    float speed = 1;
};

struct Layer {
    std::string name;
    float weight = 1;
    int defaultState = 0;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int stateIndex(const std::string& name) const;
};

// States, parameters and transitions of one animated thing, loaded from a content file
// (docs/animation-format.md).
struct Controller {
    std::string file;
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    int parameterIndex(const std::string& name) const;
};

}  // namespace hm::anim

namespace hm {
template <>
struct AssetLoader<anim::Controller> {
    // Broken states, transitions and clips are logged with the file and name and left out; the rest loads.
    static std::shared_ptr<anim::Controller> load(Assets& assets, const std::string& path);
};
}  // namespace hm
