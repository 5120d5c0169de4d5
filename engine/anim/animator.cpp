/*
 * Plays the states of a controller, layer by layer, and writes the sampled tracks to the scene.
 * setController() resets parameters and runs, then bind() resolves the clips' tracks to shared
 * bindings with one slot per binding. On each update a layer moves its time, fires the clip events
 * it passed and may take a transition; after the layers have advanced, apply() blends their tracks
 * into the slots and writes these out. Events can call back into the animator, so the code
 * compares the controller and a per-layer generation number before it goes on.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/anim/sprite_target.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

namespace hm::anim {

HM_REGISTER(Animator, "Animator")

void Animator::reflect(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controllerPath);
    t.field("speed", &Animator::speed);
    t.field("updateMode", &Animator::updateMode);
    t.method("Play", &Animator::Play);
    t.method("SetTrigger", &Animator::SetTrigger);
}

namespace {
// More passes than this in one update (a huge speed on a tiny clip) fire only the last ones' events.
constexpr double kMaxPassesPerUpdate = 1000;
}  // namespace

// A controller set by code before this call wins over the path. Without a main scene manager the
// shared assets are used.
void Animator::awake() {
    if (controller_ || controllerPath.empty()) return;
    SceneManager* scenes = SceneManager::main();
    Assets& assets = scenes ? scenes->assets() : Assets::main();
    auto loaded = assets.load<Controller>(controllerPath);
    if (!loaded) {
        log::error("anim: '" + gameObject().path() + "': controller '" + controllerPath + "' did not load");
        return;
    }
    setController(loaded);
}

// An animator that already has a system must not be added again, or it would stand in the list
// twice and move twice per frame.
void Animator::onEnable() {
    if (system_) return;
    if (auto* system = world().system<AnimationSystem>()) {
        system->add(*this);
    } else {
        // Static, so one message covers all animators in the process, not one per object.
        static bool warned = false;
        if (!warned)
            log::error("anim: this world has no AnimationSystem; animators only move when updated by hand");
        warned = true;
    }
}

// remove() clears system_, and so does the system's destructor, so a second call or a late one
// does nothing.
void Animator::onDisable() {
    if (system_) system_->remove(*this);
}

// Starts from scratch: parameters take their defaults and each layer its default state. bind()
// comes last and needs a controller. With null, runs_ stays empty and update() does nothing.
void Animator::setController(std::shared_ptr<const Controller> controller) {
    controller_ = std::move(controller);
    runs_.clear();
    params_.clear();
    if (!controller_) return;
    for (const Parameter& p : controller_->parameters) params_.push_back(p.defaultValue);
    runs_.resize(controller_->layers.size());
    for (size_t i = 0; i < runs_.size(); ++i) runs_[i].state = controller_->layers[i].defaultState;
    bind();
}

// Flattens the tracks of all states into trackBindings_, one entry per track in clip order, and
// stateTrackStart_ holds where each state begins. With states of 2 tracks, no clip and 3 tracks,
// the starts are 0, 2 and 2, and the last state owns entries 2 to 4. Child paths are looked up
// here and not per frame, so a child added or renamed later is not picked up until the next bind.
void Animator::bind() {
    bindings_.clear();
    adapters_.clear();
    valueAdapters_.clear();
    trackBindings_.clear();
    stateTrackStart_.assign(controller_->layers.size(), {});
    for (size_t li = 0; li < controller_->layers.size(); ++li) {
        const Layer& layer = controller_->layers[li];
        for (const State& state : layer.states) {
            // Pushed before the clip check, so that a state without a clip still has an entry and
            // the following states keep their index.
            stateTrackStart_[li].push_back(int(trackBindings_.size()));
            if (!state.clip) continue;
            for (const Track& track : state.clip->tracks) {
                GameObject* target = track.path.empty() ? &gameObject() : gameObject().findChild(track.path);
                int found = -1;
                // Tracks that drive the same property of the same object share one binding, even
                // across states and layers. This is what lets sample() blend them in one slot.
                for (size_t b = 0; b < bindings_.size(); ++b) {
                    if (bindings_[b].target.get() == target && bindings_[b].property == track.property &&
                        bindings_[b].name == track.name && bindings_[b].component == track.component)
                        found = int(b);
                }
                if (found < 0 && target) {
                    Binding b;
                    b.target = Handle<GameObject>(target);
                    b.property = track.property;
                    b.components = track.components;
                    b.name = track.name;
                    b.component = track.component;
                    b.scalar = track.scalar;
                    bindExtra(b, *state.clip, *target);
                    if (track.property == Property::Sprite || track.property == Property::Color ||
                        track.property == Property::Alpha) {
                        SpriteBinding sprite = bindSprite(*target);
                        if (sprite.owner) {
                            // The sprite is reached either through an adapter made for it or
                            // through the component itself. The binding keeps a plain pointer, so
                            // adapters_ must own the adapter for as long as the binding exists;
                            // the owner's handle tells apply() whether the component is still
                            // there.
                            b.sprite = sprite.target ? sprite.target.get()
                                                     : dynamic_cast<SpriteTarget*>(sprite.owner);
                            b.spriteOwner = Handle<Component>(sprite.owner);
                            if (sprite.target) adapters_.push_back(std::move(sprite.target));
                        }
                        if (!b.sprite) {
                            log::warning("anim: " + state.clip->file + ": '" + target->path() +
                                         "' has no sprite for the clip to drive");
                        }
                    }
                    found = int(bindings_.size());
                    bindings_.push_back(b);
                } else if (found >= 0) {
                    // The narrowest track decides how many components are written. If one clip
                    // moves x and y and another x, y and z, neither touches z.
                    bindings_[found].components = std::min(bindings_[found].components, track.components);
                }
                if (!target) {
                    log::warning("anim: " + state.clip->file + ": '" + gameObject().path() +
                                 "' has no child '" + track.path + "' to animate");
                }
                // A track without a target still gets an entry, -1, because sample() finds entries
                // by counting tracks.
                trackBindings_.push_back(found);
            }
        }
    }
    // Slots run parallel to bindings_. Their last shown sprite is cleared too, so the first
    // apply() after a bind sets the sprite again.
    slots_.assign(bindings_.size(), Slot{glm::vec4(0.0f), nullptr, nullptr, nullptr, nullptr, false});
}

// Finds the component behind properties that are neither transform nor sprite. If none is found
// the binding stays without an owner, and apply() skips it after this one warning.
void Animator::bindExtra(Binding& b, const Clip& clip, GameObject& target) {
    switch (b.property) {
        case Property::Material:
        case Property::LightIntensity:
        case Property::LightColor: {
            ValueBinding value = bindValue(target, b.property, b.component);
            if (value.owner) {
                b.value = value.target ? value.target.get() : dynamic_cast<ValueTarget*>(value.owner);
                b.valueOwner = Handle<Component>(value.owner);
                if (value.target) valueAdapters_.push_back(std::move(value.target));
            } else {
                log::warning("anim: " + clip.file + ": '" + target.path() + "' has no " +
                             (b.property == Property::Material ? "material" : "light") + " for the clip to drive");
            }
            break;
        }
        case Property::Enabled: {
            for (const auto& c : target.components()) {
                // Takes the first live component whose type has the track's name. The cast to
                // Behaviour matters later: apply() uses a static_cast on this handle.
                if (c->alive() && c->type().name == b.name && dynamic_cast<Behaviour*>(c.get())) {
                    b.valueOwner = Handle<Component>(c.get());
                    break;
                }
            }
            if (!b.valueOwner)
                log::warning("anim: " + clip.file + ": '" + target.path() + "' has no " + b.name + " to switch");
            break;
        }
        default:
            break;
    }
}

// Without a controller this returns null silently; a layer out of range is also logged, with the
// operation the caller names.
const Layer* Animator::layerAt(int layer, const char* operation) const {
    if (!controller_) return nullptr;
    if (layer < 0 || layer >= int(controller_->layers.size())) {
        log::warning("anim: '" + gameObject().path() + "': " + operation + " on layer " +
                     std::to_string(layer) + ", which does not exist");
        return nullptr;
    }
    return &controller_->layers[layer];
}

// --- playing ---

void Animator::enter(int layer, int state, double time, float fade) {
    LayerRun& run = runs_[layer];
    // With a fade, the state being left goes on as the previous one from its current time. There
    // is room for one previous state, so a fade begun during another drops the older state at
    // once.
    if (fade > 0) {
        run.previous = run.state;
        run.previousTime = run.time;
        run.fadeDuration = fade;
        run.fadeElapsed = 0;
    } else {
        run.previous = -1;
    }
    run.state = state;
    run.time = time;
    // Lets the next advance() also fire events that sit exactly on the start time, which it
    // otherwise takes as already fired.
    run.fresh = true;
    // Whoever called an event compares this number afterwards to learn that the event entered
    // another state, even if it is the same state restarted.
    ++run.generation;
}

int Animator::stateAt(int layer, const std::string& name, const char* operation) const {
    const Layer* l = layerAt(layer, operation);
    if (!l) return -1;
    int state = l->stateIndex(name);
    if (state < 0) {
        log::warning("anim: '" + gameObject().path() + "' (" + controller_->file + ") has no state '" + name +
                     "'");
    }
    return state;
}

// Asking for the state that already runs changes nothing, so this can be called every frame
// without restarting the clip.
void Animator::play(const std::string& name, int layer) {
    int state = stateAt(layer, name, "play");
    if (state < 0) return;
    if (runs_[layer].state == state) return;
    enter(layer, state, 0, 0);
}

// Unlike the form without a time, this restarts a state that is already running. The time is a
// share of the clip: 0.25 of a 2 second clip starts at 0.5. Events exactly at that point fire now,
// earlier ones do not, and the pose is written at once instead of at the next update.
void Animator::play(const std::string& name, int layer, float normalizedTime) {
    int state = stateAt(layer, name, "play");
    if (state < 0) return;
    double start = std::max(0.0f, normalizedTime) * stateLength(layer, state);
    enter(layer, state, start, 0);
    uint32_t generation = runs_[layer].generation;
    // The start events are fired on the next line, so the next advance() must not fire them again.
    runs_[layer].fresh = false;
    fireEvents(layer, state, start, start, true);
    if (controller_ && runs_[layer].generation == generation) apply();
}

// A duration of zero or less becomes a hard cut in enter(). A repeated call for the same state
// does not restart the fade.
void Animator::crossFade(const std::string& name, float duration, int layer) {
    int state = stateAt(layer, name, "crossFade");
    if (state < 0) return;
    if (runs_[layer].state == state) return;
    enter(layer, state, 0, std::max(0.0f, duration));
}

// --- parameters ---

int Animator::parameter(const std::string& name, ParameterType type) const {
    if (!controller_) return -1;
    int i = controller_->parameterIndex(name);
    // The type must match as well as the name, so setting a bool through setTrigger() logs a
    // warning and changes nothing.
    if (i < 0 || controller_->parameters[i].type != type) {
        log::warning("anim: '" + gameObject().path() + "' (" + controller_->file + ") has no " +
                     (type == ParameterType::Trigger ? "trigger"
                      : type == ParameterType::Bool  ? "bool"
                      : type == ParameterType::Int   ? "int"
                                                     : "float") +
                     " parameter '" + name + "'");
        return -1;
    }
    return i;
}

void Animator::setTrigger(const std::string& name) {
    // The trigger stays set until a transition that tests it is taken or resetTrigger() is called,
    // so it can wait over many frames.
    if (int i = parameter(name, ParameterType::Trigger); i >= 0) params_[i] = 1;
}
void Animator::resetTrigger(const std::string& name) {
    if (int i = parameter(name, ParameterType::Trigger); i >= 0) params_[i] = 0;
}
void Animator::setBool(const std::string& name, bool value) {
    if (int i = parameter(name, ParameterType::Bool); i >= 0) params_[i] = value ? 1.0f : 0.0f;
}
bool Animator::getBool(const std::string& name) const {
    int i = parameter(name, ParameterType::Bool);
    return i >= 0 && params_[i] != 0;
}
void Animator::setInteger(const std::string& name, int value) {
    // Parameters of all types are kept as floats, so whole numbers are exact up to 16,777,216 and
    // may be rounded beyond that.
    if (int i = parameter(name, ParameterType::Int); i >= 0) params_[i] = float(value);
}
int Animator::getInteger(const std::string& name) const {
    int i = parameter(name, ParameterType::Int);
    return i >= 0 ? int(params_[i]) : 0;
}
void Animator::setFloat(const std::string& name, float value) {
    if (int i = parameter(name, ParameterType::Float); i >= 0) params_[i] = value;
}
float Animator::getFloat(const std::string& name) const {
    int i = parameter(name, ParameterType::Float);
    return i >= 0 ? params_[i] : 0.0f;
}

// --- state queries ---

bool Animator::isState(const std::string& name, int layer) const {
    // During a fade this looks at the state being entered, not the one fading out.
    if (!controller_ || layer < 0 || layer >= int(runs_.size())) return false;
    return controller_->layers[layer].states[runs_[layer].state].name == name;
}

std::string Animator::currentStateName(int layer) const {
    if (!controller_ || layer < 0 || layer >= int(runs_.size())) return {};
    return controller_->layers[layer].states[runs_[layer].state].name;
}

double Animator::stateLength(int layer, int state) const {
    const auto& clip = controller_->layers[layer].states[state].clip;
    return clip ? clip->length : 0.0;
}

float Animator::currentStateLength(int layer) const {
    if (!controller_ || layer < 0 || layer >= int(runs_.size())) return 0;
    return float(stateLength(layer, runs_[layer].state));
}

// Does not wrap or stop at 1: after 5 seconds in a 2 second clip it gives 2.5, looping or not. A
// state without length gives 0 until some time has passed and then 1.
float Animator::normalizedTime(int layer) const {
    if (!controller_ || layer < 0 || layer >= int(runs_.size())) return 0;
    double length = stateLength(layer, runs_[layer].state);
    if (length <= 0) return runs_[layer].time > 0 ? 1.0f : 0.0f;
    return float(runs_[layer].time / length);
}

bool Animator::inTransition(int layer) const {
    return controller_ && layer >= 0 && layer < int(runs_.size()) && runs_[layer].previous >= 0;
}

std::string Animator::firstClipName(int layer) const {
    if (!controller_ || layer < 0 || layer >= int(runs_.size())) return {};
    const auto& clip = controller_->layers[layer].states[runs_[layer].state].clip;
    return clip ? clip->name : std::string();
}

// --- the frame ---

void Animator::update(float delta) {
    if (!controller_ || !alive()) return;
    auto keep = controller_;  // an event may swap the controller
    for (int layer = 0; layer < int(runs_.size()); ++layer) {
        advance(layer, delta);
        // runs_ may now belong to another controller, so the remaining layers and apply() wait for
        // the next update.
        if (controller_ != keep || !alive()) return;
    }
    apply();
}

// Writes the current pose without moving time, firing events or taking transitions.
void Animator::evaluate() {
    if (controller_) apply();
}

void Animator::advance(int layer, float delta) {
    const Layer& l = controller_->layers[layer];
    LayerRun& run = runs_[layer];
    uint32_t generation = run.generation;
    // The animator's and the state's speeds multiply, so 2 and 0.5 play at normal rate. A negative
    // product counts as 0; clips do not run backwards.
    float rate = std::max(0.0f, speed * l.states[run.state].speed);
    double from = run.time;
    run.time += double(delta) * rate;
    bool fresh = run.fresh;
    run.fresh = false;
    fireEvents(layer, run.state, from, run.time, fresh);
    if (runs_[layer].generation != generation) return;  // an event played another state

    // The state being left keeps playing during the fade and still fires its own events.
    if (run.previous >= 0) {
        float previousRate = std::max(0.0f, speed * l.states[run.previous].speed);
        double previousFrom = run.previousTime;
        run.previousTime += double(delta) * previousRate;
        fireEvents(layer, run.previous, previousFrom, run.previousTime, false);
        if (runs_[layer].generation != generation) return;
        // The fade counts plain delta, not the playing rate: at speed 2 a fade of 0.5 still lasts
        // 0.5 seconds.
        run.fadeElapsed += delta;
        if (run.fadeElapsed >= run.fadeDuration) run.previous = -1;
    }
    // Tested after time has moved, so an exit time reached in this update counts at once. At most
    // one transition per layer is taken per update.
    takeTransition(layer);
}

bool Animator::conditionsHold(const Transition& t, const LayerRun& run) const {
    // Exit time is measured in clip lengths, and a negative one means none. With 0.9 on a 2 second
    // clip the transition opens at 1.8 seconds and stays open, since time does not wrap. A state
    // without length counts as finished.
    if (t.exitTime >= 0) {
        // The layer number comes from the address of run, so the caller must pass an element of
        // runs_ and not a copy.
        double length = stateLength(int(&run - runs_.data()), run.state);
        double n = length > 0 ? run.time / length : 1.0;
        if (n < t.exitTime) return false;
    }
    // Every condition must hold. An empty list holds too, leaving the exit time as the sole test.
    for (const Condition& c : t.conditions) {
        float v = params_[c.parameter];
        bool ok = false;
        switch (c.op) {
            case Condition::Op::IsTrue:
                ok = v != 0;
                break;
            case Condition::Op::IsFalse:
                ok = v == 0;
                break;
            case Condition::Op::Greater:
                ok = v > c.value;
                break;
            case Condition::Op::Less:
                ok = v < c.value;
                break;
            case Condition::Op::Equal:
                ok = v == c.value;
                break;
            case Condition::Op::NotEqual:
                ok = v != c.value;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::takeTransition(int layer) {
    const Layer& l = controller_->layers[layer];
    LayerRun& run = runs_[layer];
    for (const Transition& t : l.transitions) {
        // A negative source means any state, except that such a transition does not lead into the
        // state already running. List order is priority: the first one that holds is taken.
        if (t.from != run.state && !(t.from < 0 && t.to != run.state)) continue;
        if (!conditionsHold(t, run)) continue;
        // Triggers are used up by the transition taken, not by ones that were merely tested.
        // Layers advance in order and share the parameters, so a trigger used by layer 0 is gone
        // when layer 1 looks.
        for (const Condition& c : t.conditions) {
            if (controller_->parameters[c.parameter].type == ParameterType::Trigger) params_[c.parameter] = 0;
        }
        // The new state starts at 0; time the old one ran past its exit point is not carried over.
        enter(layer, t.to, 0, t.duration);
        runs_[layer].fresh = false;
        fireEvents(layer, t.to, 0, 0, true);
        return;
    }
}

void Animator::fireEvents(int layer, int state, double from, double to, bool closedStart) {
    const auto& clip = controller_->layers[layer].states[state].clip;
    // Fires events after from and up to and including to, so an event on the border of two frames
    // fires once. closedStart adds those exactly at from, for a state just entered.
    if (!clip || clip->events.empty() || to < from) return;
    // clip is a reference into the controller, so this copy keeps it alive if an event swaps the
    // controller.
    auto keep = controller_;
    uint32_t generation = runs_[layer].generation;
    double length = clip->length;
    bool loop = clip->loop && length > 0;
    // State time keeps growing over loops, so events are placed per pass. For a 2 second clip
    // going from 1.9 to 2.6, the passes are 0 and 1, and an event at 0.5 is tried at 0.5 and 2.5;
    // the second one fires.
    double firstPass = loop ? std::floor(from / length) : 0;
    double lastPass = loop ? std::floor(to / length) : 0;
    if (lastPass - firstPass > kMaxPassesPerUpdate) firstPass = lastPass - kMaxPassesPerUpdate;
    for (double pass = firstPass; pass <= lastPass; ++pass) {
        for (size_t i = 0; i < clip->events.size(); ++i) {
            const ClipEvent& e = clip->events[i];
            // A clip that does not loop keeps counting time after its end, so without this an
            // event placed beyond the length would still fire.
            if (!loop && e.time > length) continue;
            double at = pass * length + e.time;
            if (at > to || at < from || (at == from && !closedStart)) continue;
            bool received = false;
            GameObject& object = gameObject();
            // Goes by index and reads the size anew each time, because a called method may add or
            // remove components. Every live behaviour that has the method is called, not just the
            // first.
            for (size_t c = 0; c < object.components().size(); ++c) {
                auto* b = dynamic_cast<Behaviour*>(object.components()[c].get());
                if (!b || !b->alive() || !b->type().method(e.method)) continue;
                received = true;
                b->call(e.method, e.argument);
                // The controller is compared before runs_ is read, because a swap may leave fewer
                // layers than this index needs.
                if (!alive() || controller_ != keep || runs_[layer].generation != generation) return;
            }
            if (!received && !warnedOnce(&e, 0)) {
                log::warning("anim: " + clip->file + ": no behaviour on '" + object.path() +
                             "' has the method '" + e.method + "' that an event calls");
            }
        }
    }
}

// Remembers the address together with a number that keeps the two uses apart, 0 for events and 1
// for sprites. Returns false the first time, so the caller logs then and stays quiet later.
bool Animator::warnedOnce(const void* what, int index) {
    auto key = std::make_pair(what, index);
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return true;
    warned_.push_back(key);
    return false;
}

void Animator::sample(int layer, int state, double time, float weight) {
    const auto& clip = controller_->layers[layer].states[state].clip;
    if (!clip) return;
    double length = clip->length;
    // Loops wrap and others hold their last moment: at 5 seconds a 2 second clip is sampled at 1
    // if it loops and at 2 if not.
    float t = float(length <= 0 ? 0.0 : clip->loop ? std::fmod(time, length) : std::min(time, length));
    int start = stateTrackStart_[layer][state];
    for (size_t i = 0; i < clip->tracks.size(); ++i) {
        int b = trackBindings_[start + int(i)];
        if (b < 0) continue;
        const Track& track = clip->tracks[i];
        Slot& slot = slots_[b];
        // The first track to reach a slot in this apply() sets it whole, whatever its weight;
        // there is nothing yet to blend with.
        bool first = !slot.written;
        slot.written = true;
        if (track.property == Property::Sprite || track.property == Property::Active ||
            track.property == Property::Enabled) {
            // Sprites and switches cannot be mixed, so a later track takes over at half weight. In
            // a fade of 0.2 seconds on layer 0 the new sprite appears at 0.1.
            if (!first && weight < 0.5f) continue;
            // A negative key index falls back to the first key.
            int k = std::max(0, keyAt(track, t));
            if (track.property == Property::Sprite) {
                slot.sprite = &track.sprites[k];
                slot.sheet = &clip->sheet;
                slot.clipFile = &clip->file;
            } else {
                slot.value = track.values[k];
            }
            continue;
        }
        glm::vec4 v = sampleValue(track, t);
        // Later tracks blend over what is there: 0 in the slot, a new value of 10 and a weight of
        // 0.4 give 4.
        slot.value = first ? v : glm::mix(slot.value, v, weight);
    }
}

void Animator::apply() {
    for (Slot& s : slots_) s.written = false;
    for (int layer = 0; layer < int(runs_.size()); ++layer) {
        const LayerRun& run = runs_[layer];
        // The base layer counts in full, whatever weight the controller gives it.
        float weight = layer == 0 ? 1.0f : controller_->layers[layer].weight;
        if (run.previous >= 0 && run.fadeDuration > 0) {
            float f = std::clamp(run.fadeElapsed / run.fadeDuration, 0.0f, 1.0f);
            sample(layer, run.previous, run.previousTime, weight);
            // Sampled after the previous state, because the order makes this one blend over it as
            // the fade grows from 0 to 1.
            sample(layer, run.state, run.time, weight * f);
        } else {
            sample(layer, run.state, run.time, weight);
        }
    }
    // Colour before alpha, so an alpha track refines a colour track on the same sprite.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < slots_.size(); ++i) {
            Slot& slot = slots_[i];
            // A property that no current state drives is left as it is, not put back to an earlier
            // value.
            if (!slot.written) continue;
            Binding& b = bindings_[i];
            GameObject* target = b.target.get();
            if (!target) continue;
            bool alphaPass = b.property == Property::Alpha;
            if ((pass == 1) != alphaPass) continue;
            // The plain pointer is used only while the owner's handle still finds its component.
            SpriteTarget* sprite = b.spriteOwner ? b.sprite : nullptr;
            Transform& t = target->transform();
            switch (b.property) {
                case Property::Position: {
                    glm::vec3 p = t.localPosition();
                    // Starts from the present position and replaces just the components the tracks
                    // carry, so a two-component track keeps z.
                    for (int c = 0; c < std::min(3, b.components); ++c) p[c] = slot.value[c];
                    t.setLocalPosition(p);
                    break;
                }
                case Property::Scale: {
                    glm::vec3 s = t.localScale();
                    for (int c = 0; c < std::min(3, b.components); ++c) s[c] = slot.value[c];
                    t.setLocalScale(s);
                    break;
                }
                case Property::Color:
                    if (sprite) sprite->setSpriteColor(slot.value);
                    break;
                case Property::Alpha:
                    if (sprite) {
                        glm::vec4 c = sprite->spriteColor();
                        c.a = slot.value.x;
                        sprite->setSpriteColor(c);
                    }
                    break;
                case Property::Active: {
                    bool active = slot.value.x != 0;
                    // Called on a change only, so a steady track does not switch the object anew
                    // each frame.
                    if (target->activeSelf() != active) target->setActive(active);
                    break;
                }
                case Property::Rotation: {
                    // A one-component rotation turns around z and keeps the object's own x and y
                    // angles.
                    glm::vec3 euler = b.components == 1 ? t.localEulerAngles() : glm::vec3(slot.value);
                    euler.z = slot.value.z;
                    t.setLocalEulerAngles(euler);
                    break;
                }
                case Property::Material:
                case Property::LightIntensity:
                case Property::LightColor:
                    if (b.valueOwner && b.value) b.value->setValue(b.property, b.name, slot.value, b.scalar);
                    break;
                case Property::Enabled:
                    if (auto* behaviour = static_cast<Behaviour*>(b.valueOwner.get())) {
                        bool on = slot.value.x != 0;
                        if (behaviour->enabled() != on) behaviour->setEnabled(on);
                    }
                    break;
                case Property::Sprite:
                    // Compares the address of the key's name, so the sprite is set when the key
                    // changes, not every frame. It is recorded before the attempt, so a missing
                    // sprite is not tried again while the same key lasts.
                    if (sprite && slot.sprite != slot.lastSprite) {
                        slot.lastSprite = slot.sprite;
                        if (!sprite->showSprite(*slot.sheet, *slot.sprite) && !warnedOnce(slot.sprite, 1)) {
                            log::warning("anim: " + *slot.clipFile + ": the sheet '" + *slot.sheet +
                                         "' of '" + target->path() + "' has no sprite '" + *slot.sprite +
                                         "'");
                        }
                    }
                    break;
            }
        }
    }
}

}  // namespace hm::anim
