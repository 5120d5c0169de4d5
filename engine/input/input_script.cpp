#include "engine/input/input_script.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/input/axis_names.h"
#include "engine/input/buttons.h"

namespace hm::input {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string_view nextWord(std::string_view& rest) {
    rest = trim(rest);
    size_t end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : trim(rest.substr(end));
    return word;
}

template <class T>
bool parseNumber(std::string_view text, T& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string formatFloat(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

// Unquoted, the rest of the line as written; quoted, spaces at either end and escaped \" and \\ too.
bool parseTypedText(std::string_view rest, std::string& out) {
    if (rest.empty() || rest.front() != '"') {
        out = std::string(rest);
        return !out.empty();
    }
    out.clear();
    for (size_t i = 1; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '"') return i + 1 == rest.size() && !out.empty();
        if (c == '\\') {
            if (++i == rest.size() || (rest[i] != '"' && rest[i] != '\\')) return false;
            c = rest[i];
        }
        out += c;
    }
    return false;
}

std::string quotedText(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

InputScript parseInputScript(std::string_view text, std::string_view sourceName) {
    InputScript script;
    int lineNumber = 0;
    while (!text.empty()) {
        size_t newline = text.find('\n');
        std::string_view line = trim(text.substr(0, newline));
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;

        auto bad = [&](std::string_view why) {
            log::warning("input script " + std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " +
                         std::string(why) + ": " + std::string(line));
        };
        std::string_view rest = line;
        ScriptEvent e;
        if (!parseNumber(nextWord(rest), e.frame) || e.frame < 0) {
            bad("expected a frame number first");
            continue;
        }
        std::string_view verb = nextWord(rest);
        if (verb == "down" || verb == "up" || verb == "tap") {
            auto index = buttonIndex(rest);
            if (!index) {
                bad("unknown key name");
                continue;
            }
            e.button = *index;
            e.kind = verb == "up" ? ScriptEvent::Kind::Up : ScriptEvent::Kind::Down;
            script.events.push_back(e);
            if (verb == "tap") {
                e.kind = ScriptEvent::Kind::Up;
                ++e.frame;
                script.events.push_back(e);
            }
        } else if (verb == "axis") {
            // The value is the last word; the name ("controller 2 leftx") may have spaces.
            e.kind = ScriptEvent::Kind::Axis;
            size_t space = rest.find_last_of(" \t");
            std::string_view name =
                space == std::string_view::npos ? std::string_view() : trim(rest.substr(0, space));
            if (name.empty() || !parseNumber(rest.substr(space + 1), e.x)) {
                bad("expected: axis NAME VALUE");
                continue;
            }
            if (!axisRef(name)) {
                bad("unknown axis name");
                continue;
            }
            e.axis = std::string(name);
            script.events.push_back(e);
        } else if (verb == "connect") {
            e.kind = ScriptEvent::Kind::Connect;
            std::string_view kind = nextWord(rest);
            e.joystick = kind == "joystick";
            if ((kind != "controller" && !e.joystick) ||
                (!rest.empty() && (!parseNumber(rest, e.slot) || e.slot < 1 || e.slot > kDeviceSlots))) {
                bad("expected: connect controller|joystick [SLOT]");
                continue;
            }
            script.events.push_back(e);
        } else if (verb == "disconnect") {
            e.kind = ScriptEvent::Kind::Disconnect;
            if (!parseNumber(rest, e.slot) || e.slot < 1 || e.slot > kDeviceSlots) {
                bad("expected: disconnect SLOT");
                continue;
            }
            script.events.push_back(e);
        } else if (verb == "mouse") {
            e.kind = ScriptEvent::Kind::MouseMove;
            if (!parseNumber(nextWord(rest), e.x) || !parseNumber(nextWord(rest), e.y) || !rest.empty()) {
                bad("expected: mouse X Y");
                continue;
            }
            script.events.push_back(e);
        } else if (verb == "text") {
            e.kind = ScriptEvent::Kind::Text;
            if (!parseTypedText(rest, e.text)) {
                bad("expected: text WORDS or text \"QUOTED\"");
                continue;
            }
            script.events.push_back(e);
        } else if (verb == "wheel") {
            e.kind = ScriptEvent::Kind::Wheel;
            if (!parseNumber(nextWord(rest), e.x) || !rest.empty()) {
                bad("expected: wheel NOTCHES");
                continue;
            }
            script.events.push_back(e);
        } else {
            bad("unknown event");
        }
    }
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

std::string formatScriptEvent(const ScriptEvent& e) {
    std::string line = std::to_string(e.frame) + " ";
    switch (e.kind) {
        case ScriptEvent::Kind::Down:
            return line + "down " + buttonName(e.button);
        case ScriptEvent::Kind::Up:
            return line + "up " + buttonName(e.button);
        case ScriptEvent::Kind::Axis:
            return line + "axis " + e.axis + " " + formatFloat(e.x);
        case ScriptEvent::Kind::MouseMove:
            return line + "mouse " + formatFloat(e.x) + " " + formatFloat(e.y);
        case ScriptEvent::Kind::Wheel:
            return line + "wheel " + formatFloat(e.x);
        case ScriptEvent::Kind::Connect:
            return line + "connect " + (e.joystick ? "joystick " : "controller ") + std::to_string(e.slot);
        case ScriptEvent::Kind::Disconnect:
            return line + "disconnect " + std::to_string(e.slot);
        case ScriptEvent::Kind::Text:
            return line + "text " + quotedText(e.text);
    }
    return line;
}

}  // namespace hm::input
