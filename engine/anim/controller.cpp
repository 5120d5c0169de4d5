/*
 * Builds a controller from its JSON file, turning the names that states, parameters and
 * transitions use for each other into indexes. The order of the steps matters: parameters are read
 * before any condition that names them, and a layer's states before its default state and
 * transitions. Faulty entries are logged and skipped, but a layer without states is dropped and a
 * controller without layers is not returned. What comes back therefore has at least one layer, and
 * each layer at least one state.
 */
#include "engine/anim/controller.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace hm::anim {

// Linear search by exact name; -1 when there is none. The loader also calls it on a half-built
// layer, where it sees just the states accepted so far.
int Layer::stateIndex(const std::string& n) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == n) return int(i);
    }
    return -1;
}

// The first match counts, so a later parameter of the same name cannot be reached by name.
int Controller::parameterIndex(const std::string& n) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == n) return int(i);
    }
    return -1;
}

namespace {

using Json = nlohmann::json;

// Reads ["param"] or ["param", op, value] and resolves the name against the parameters already in
// `c`. On false, `why` holds the reason and `out` may be partly filled.
bool readCondition(const Json& j, const Controller& c, Condition& out, std::string& why) {
    if (!j.is_array() || j.empty() || !j[0].is_string())
        return why = "a condition is [\"param\"] or [\"param\", op, value]", false;
    std::string name = j[0].get<std::string>();
    out.parameter = c.parameterIndex(name);
    if (out.parameter < 0) return why = "no parameter '" + name + "'", false;
    ParameterType type = c.parameters[out.parameter].type;
    // The short form asks whether a flag is set, which has no meaning for a float or an int.
    if (j.size() == 1) {
        if (type != ParameterType::Bool && type != ParameterType::Trigger) {
            return why = "'" + name + "' is a number and needs an operator and a value", false;
        }
        out.op = Condition::Op::IsTrue;
        return true;
    }
    if (j.size() != 3 || !j[1].is_string())
        return why = "a condition is [\"param\"] or [\"param\", op, value]", false;
    std::string op = j[1].get<std::string>();
    const Json& v = j[2];
    if (type == ParameterType::Bool || type == ParameterType::Trigger) {
        if (!v.is_boolean() || (op != "==" && op != "!="))
            return why = "'" + name + "' compares with == or != true/false", false;
        // Four spellings fold into two operations: ["on", "!=", false] compares false with false
        // and gives IsTrue, while ["on", "==", false] compares false with true and gives IsFalse.
        out.op = (v.get<bool>() == (op == "==")) ? Condition::Op::IsTrue : Condition::Op::IsFalse;
        return true;
    }
    if (!v.is_number()) return why = "'" + name + "' compares with a number", false;
    // Int parameters are compared through a float as well, so the value is stored the same way for
    // both number types.
    out.value = v.get<float>();
    if (op == ">") {
        out.op = Condition::Op::Greater;
    } else if (op == "<") {
        out.op = Condition::Op::Less;
    } else if (op == "==") {
        out.op = Condition::Op::Equal;
    } else if (op == "!=") {
        out.op = Condition::Op::NotEqual;
    } else {
        return why = "unknown operator '" + op + "' (>, <, ==, !=)", false;
    }
    return true;
}

}  // namespace

}  // namespace hm::anim

namespace hm {

std::shared_ptr<anim::Controller> AssetLoader<anim::Controller>::load(Assets& assets,
                                                                      const std::string& path) {
    using namespace anim;
    auto text = assets.readText(path);
    if (!text) return nullptr;
    Json doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("layers") || !doc["layers"].is_array()) {
        log::error("anim: " + path + ": not a controller file (expected an object with \"layers\")");
        return nullptr;
    }
    auto bad = [&](const std::string& what) { log::error("anim: " + path + ": " + what); };
    auto controller = std::make_shared<Controller>();
    controller->file = path;

    if (doc.contains("parameters") && doc["parameters"].is_array()) {
        for (const Json& pj : doc["parameters"]) {
            Parameter p;
            // Read before the entry's shape is checked, so every step has its own guard; a missing
            // type becomes an empty string, which matches none of the types below.
            std::string type = pj.is_object() && pj.contains("type") && pj["type"].is_string()
                                   ? pj["type"].get<std::string>()
                                   : "";
            if (!pj.is_object() || !pj.contains("name") || !pj["name"].is_string()) {
                bad("a parameter needs a name");
                continue;
            }
            p.name = pj["name"].get<std::string>();
            if (type == "float") {
                p.type = ParameterType::Float;
            } else if (type == "int") {
                p.type = ParameterType::Int;
            } else if (type == "bool") {
                p.type = ParameterType::Bool;
            } else if (type == "trigger") {
                p.type = ParameterType::Trigger;
            } else {
                bad("parameter '" + p.name + "': type must be float, int, bool or trigger");
                continue;
            }
            // A boolean becomes 1 or 0 and a number is taken as it stands, whatever the
            // parameter's type. Any other kind of default leaves the value at 0.
            if (pj.contains("default")) {
                const Json& d = pj["default"];
                if (d.is_boolean()) {
                    p.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
                } else if (d.is_number()) {
                    p.defaultValue = d.get<float>();
                }
            }
            controller->parameters.push_back(p);
        }
    }

    // Layer indexes count accepted layers only: if the second of three is dropped, the third one
    // in the file ends up at index 1. The messages use the position in the file.
    for (size_t li = 0; li < doc["layers"].size(); ++li) {
        const Json& lj = doc["layers"][li];
        Layer layer;
        layer.name = lj.is_object() && lj.contains("name") && lj["name"].is_string()
                         ? lj["name"].get<std::string>()
                         : "Layer " + std::to_string(li);
        if (!lj.is_object() || !lj.contains("states") || !lj["states"].is_array()) {
            bad("layer " + std::to_string(li) + ": no states");
            continue;
        }
        if (lj.contains("weight") && lj["weight"].is_number()) layer.weight = lj["weight"].get<float>();
        for (const Json& sj : lj["states"]) {
            if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string()) {
                bad("layer '" + layer.name + "': a state needs a name");
                continue;
            }
            State s;
            s.name = sj["name"].get<std::string>();
            // Names must be unique within a layer because transitions and the default state find
            // their states by name.
            if (layer.stateIndex(s.name) >= 0) {
                bad("layer '" + layer.name + "': state '" + s.name +
                    "' is there twice; the first one counts");
                continue;
            }
            if (sj.contains("speed") && sj["speed"].is_number()) s.speed = sj["speed"].get<float>();
            if (sj.contains("clip") && sj["clip"].is_string()) {
                std::string clipPath = sj["clip"].get<std::string>();
                // A state whose clip fails to load is still added, so the names and indexes that
                // refer to it stay valid.
                s.clip = assets.load<Clip>(clipPath);
                if (!s.clip)
                    bad("state '" + s.name + "': clip '" + clipPath +
                        "' did not load; the state plays nothing");
            }
            layer.states.push_back(std::move(s));
        }
        // Dropping an empty layer keeps the initial defaultState of 0 a valid index.
        if (layer.states.empty()) {
            bad("layer '" + layer.name + "': no usable states");
            continue;
        }
        if (lj.contains("default") && lj["default"].is_string()) {
            int d = layer.stateIndex(lj["default"].get<std::string>());
            // An unknown default is logged and the first accepted state stays the default.
            if (d < 0) {
                bad("layer '" + layer.name + "': no default state '" + lj["default"].get<std::string>() +
                    "'");
            } else {
                layer.defaultState = d;
            }
        }
        // Runs after all states are in, so a transition may name a state listed anywhere in the
        // layer.
        if (lj.contains("transitions") && lj["transitions"].is_array()) {
            for (size_t ti = 0; ti < lj["transitions"].size(); ++ti) {
                const Json& tj = lj["transitions"][ti];
                std::string where = "layer '" + layer.name + "' transition " + std::to_string(ti);
                if (!tj.is_object() || !tj.contains("from") || !tj["from"].is_string() ||
                    !tj.contains("to") || !tj["to"].is_string()) {
                    bad(where + ": needs \"from\" and \"to\"");
                    continue;
                }
                Transition t;
                std::string from = tj["from"].get<std::string>(), to = tj["to"].get<std::string>();
                // Both "*" and an unknown name give -1 here, so the check below looks at the text
                // again to tell them apart. Without it, a misspelt source would turn into a
                // transition from any state.
                t.from = from == "*" ? -1 : layer.stateIndex(from);
                t.to = layer.stateIndex(to);
                if ((from != "*" && t.from < 0) || t.to < 0) {
                    // When both names are unknown, only the target is reported.
                    bad(where + ": no state '" + (t.to < 0 ? to : from) + "'");
                    continue;
                }
                if (tj.contains("exitTime") && tj["exitTime"].is_number())
                    t.exitTime = tj["exitTime"].get<float>();
                // A negative duration becomes 0, which means no cross-fade time.
                if (tj.contains("duration") && tj["duration"].is_number())
                    t.duration = std::max(0.0f, tj["duration"].get<float>());
                bool ok = true;
                if (tj.contains("when") && tj["when"].is_array()) {
                    for (const Json& cj : tj["when"]) {
                        Condition c;
                        std::string why;
                        // One unreadable condition drops the whole transition; keeping the others
                        // would let it fire under looser terms than the file asks for.
                        if (!readCondition(cj, *controller, c, why)) {
                            bad(where + ": " + why);
                            ok = false;
                            break;
                        }
                        t.conditions.push_back(c);
                    }
                }
                // With neither a condition nor an exit time, nothing would hold the transition
                // back. The test on `ok` avoids a second message for one that has already failed.
                if (ok && t.conditions.empty() && t.exitTime < 0) {
                    bad(where + ": needs a condition or an exit time");
                    ok = false;
                }
                if (ok) layer.transitions.push_back(std::move(t));
            }
        }
        controller->layers.push_back(std::move(layer));
    }
    // Callers get no controller at all rather than one without layers.
    if (controller->layers.empty()) {
        bad("no usable layers");
        return nullptr;
    }
    return controller;
}

}  // namespace hm
