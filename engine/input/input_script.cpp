/*
 * Turns line-based text into timed input events and writes single events back as such lines. The
 * parser cuts the text into lines, lets the first word of each decide how it is read, and gets
 * back an error string that is empty on success; a refused line adds nothing to the script. Events
 * go to the part opened by the latest wait, talk or choose, or to the opening part before any of
 * these. An include runs the same loop on another text and appends to the same script. Sorting
 * waits until the whole text is read, and the finished script is then moved out, so a parser
 * serves one script.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/input/axis_names.h"
#include "engine/input/buttons.h"

namespace hm::input {
namespace {

// The carriage return counts as blank because lines are cut at \n alone; a file with \r\n endings
// would otherwise keep a \r on its last word.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Takes one word off the front of rest and leaves the remainder trimmed: "down  left shift" gives
// "down" and leaves "left shift". When nothing is left the answer is an empty word, which is how
// callers notice the end.
std::string_view nextWord(std::string_view& rest) {
    rest = trim(rest);
    size_t end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : trim(rest.substr(end));
    return word;
}

template <class T>
bool parseNumber(std::string_view text, T& out) {
    // std::from_chars refuses a leading plus sign, so one is dropped first and "+5" reads as 5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The number must use up the whole text: "12x" and an empty text fail, as does a value out of
    // range for T. Out may already be changed after a failure such as "12x", so callers must go by
    // the result.
    return ec == std::errc() && end == text.data() + text.size();
}

std::string formatFloat(float v) {
    char buffer[32];
    // Without a precision, std::to_chars writes the shortest text that reads back as the same
    // float, whatever the locale.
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
        // The closing quote has to be the last character, so "a" b is refused, and so is an empty
        // pair of quotes.
        if (c == '"') return i + 1 == rest.size() && !out.empty();
        if (c == '\\') {
            // Steps onto the escaped character. A backslash at the end of the line or before any
            // other character makes the line bad.
            if (++i == rest.size() || (rest[i] != '"' && rest[i] != '\\')) return false;
            c = rest[i];
        }
        out += c;
    }
    // Reached only when no closing quote was found.
    return false;
}

// The reverse of the quoted form in parseTypedText. Quoting even plain text keeps spaces at either
// end, which trimming the line would otherwise eat.
std::string quotedText(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

namespace {

// The outermost text has depth 0, so includes can nest 16 deep; this is what stops a file that
// includes itself.
constexpr int kMaxIncludeDepth = 16;

std::vector<std::string> words(std::string_view rest) {
    std::vector<std::string> out;
    for (std::string_view word = nextWord(rest); !word.empty(); word = nextWord(rest)) out.emplace_back(word);
    return out;
}

// Joins the half-open range [from, to) with single spaces, whatever spacing the line had. An empty
// range gives an empty string.
std::string joined(const std::vector<std::string>& parts, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) out += (out.empty() ? "" : " ") + parts[i];
    return out;
}

class Parser {
  public:
    explicit Parser(const ScriptSources& sources) : sources_(sources) {}

    void parse(std::string_view text, std::string_view sourceName, int depth) {
        int lineNumber = 0;
        while (!text.empty()) {
            size_t newline = text.find('\n');
            std::string_view line = trim(text.substr(0, newline));
            text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
            // Counted before blank and comment lines are skipped, so logged numbers match the
            // source text. Each included text counts from 1 again.
            ++lineNumber;
            if (line.empty() || line.front() == '#') continue;
            std::string where = std::string(sourceName) + ":" + std::to_string(lineNumber);
            std::string error = parseLine(line, where, depth);
            if (!error.empty()) log::warning("input script " + where + ": " + error + ": " + std::string(line));
        }
    }

    InputScript finish() {
        auto byFrame = [](std::vector<ScriptEvent>& events) {
            // The sort must be stable: events of the same frame keep the order they were written
            // in, so a down and an up of one key in one frame do not swap.
            std::stable_sort(events.begin(), events.end(),
                             [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
        };
        byFrame(script_.events);
        // Each part is sorted alone, since its frames count from its own start.
        for (ScriptStep& step : script_.steps) byFrame(step.events);
        return std::move(script_);
    }

  private:
    // The reference points into the script's own vectors, so it must not be kept across a line
    // that adds a step.
    std::vector<ScriptEvent>& current() { return script_.steps.empty() ? script_.events : script_.steps.back().events; }

    // An empty answer: the line was taken.
    std::string parseLine(std::string_view line, const std::string& where, int depth) {
        std::string_view rest = line;
        std::string_view first = nextWord(rest);
        // These words carry no frame number of their own, so they are tried before the number is
        // demanded.
        if (first == "wait" || first == "talk" || first == "choose") return parseWait(first, rest, where);
        if (first == "include") return parseInclude(rest, depth);
        if (first == "exit") return parseExit(rest, frameAfterLast());
        ScriptEvent e;
        if (!parseNumber(first, e.frame) || e.frame < 0) return "expected a frame number first";
        std::string_view verb = nextWord(rest);
        if (verb == "exit") return parseExit(rest, e.frame);
        if (verb == "down" || verb == "up" || verb == "tap") {
            // The key name is all that is left of the line, so it may contain spaces.
            auto index = buttonIndex(rest);
            if (!index) return "unknown key name";
            e.button = *index;
            e.kind = verb == "up" ? ScriptEvent::Kind::Up : ScriptEvent::Kind::Down;
            current().push_back(e);
            // A tap is stored as two events: "10 tap" gives a down at frame 10 and an up at frame
            // 11.
            if (verb == "tap") {
                e.kind = ScriptEvent::Kind::Up;
                ++e.frame;
                current().push_back(e);
            }
        } else if (verb == "axis") {
            // The value is the last word; the name ("controller 2 leftx") may have spaces.
            e.kind = ScriptEvent::Kind::Axis;
            // For "controller 2 leftx 0.5" the last space splits off "0.5" and leaves "controller
            // 2 leftx". With a single word the name is empty and the line fails before a value is
            // read.
            size_t space = rest.find_last_of(" \t");
            std::string_view name =
                space == std::string_view::npos ? std::string_view() : trim(rest.substr(0, space));
            if (name.empty() || !parseNumber(rest.substr(space + 1), e.x)) return "expected: axis NAME VALUE";
            // The lookup only checks the name; the event keeps the text as written.
            if (!axisRef(name)) return "unknown axis name";
            e.axis = std::string(name);
            current().push_back(e);
        } else if (verb == "connect") {
            e.kind = ScriptEvent::Kind::Connect;
            std::string_view kind = nextWord(rest);
            e.joystick = kind == "joystick";
            // The slot may be left out and then stays 0; a written one must lie in
            // 1..kDeviceSlots.
            if ((kind != "controller" && !e.joystick) ||
                (!rest.empty() && (!parseNumber(rest, e.slot) || e.slot < 1 || e.slot > kDeviceSlots))) {
                return "expected: connect controller|joystick [SLOT]";
            }
            current().push_back(e);
        } else if (verb == "disconnect") {
            e.kind = ScriptEvent::Kind::Disconnect;
            if (!parseNumber(rest, e.slot) || e.slot < 1 || e.slot > kDeviceSlots) return "expected: disconnect SLOT";
            current().push_back(e);
        } else if (verb == "mouse") {
            e.kind = ScriptEvent::Kind::MouseMove;
            if (!parseNumber(nextWord(rest), e.x) || !parseNumber(nextWord(rest), e.y) || !rest.empty()) {
                return "expected: mouse X Y";
            }
            current().push_back(e);
        } else if (verb == "text") {
            e.kind = ScriptEvent::Kind::Text;
            // The remainder is passed on uncut, so spacing inside the text survives.
            if (!parseTypedText(rest, e.text)) return "expected: text WORDS or text \"QUOTED\"";
            current().push_back(e);
        } else if (verb == "wheel") {
            e.kind = ScriptEvent::Kind::Wheel;
            if (!parseNumber(nextWord(rest), e.x) || !rest.empty()) return "expected: wheel NOTCHES";
            current().push_back(e);
        } else {
            return "unknown event";
        }
        return {};
    }

    // A bare exit comes after everything written before it in its part of the script.
    int frameAfterLast() {
        // Events are not sorted yet, so the latest frame has to be searched for. After events at
        // 10 and 4 the answer is 11; in an empty part it is 0.
        int last = -1;
        for (const ScriptEvent& e : current()) last = std::max(last, e.frame);
        return last + 1;
    }

    std::string parseExit(std::string_view rest, int frame) {
        ScriptEvent e;
        e.kind = ScriptEvent::Kind::Exit;
        e.frame = frame;
        // The exit code travels in slot and stays 0 when none is written.
        if (!rest.empty() && (!parseNumber(rest, e.slot) || e.slot < 0 || e.slot > 255)) {
            return "expected: exit [CODE 0..255]";
        }
        current().push_back(e);
        return {};
    }

    std::string parseInclude(std::string_view rest, int depth) {
        if (rest.empty()) return "expected: include PATH";
        if (!sources_.read) return "includes are not available here";
        if (depth >= kMaxIncludeDepth) return "includes nest too deep (an include loop?)";
        std::optional<std::string> text = sources_.read(rest);
        if (!text) return "cannot read the included file";
        // The included lines land in the current part with their frames unshifted. If they contain
        // a wait, the lines after the include belong to that wait's step. Bad lines inside are
        // logged under the included path and do not fail the include itself.
        parse(*text, rest, depth + 1);
        return {};
    }

    std::optional<ScriptPredicate> condition(const std::vector<std::string>& parts, size_t from, size_t to,
                                             std::string& error) {
        if (from >= to) {
            error = "expected a condition";
            return std::nullopt;
        }
        // The first word is the condition's name and the others up to `to` are its arguments.
        std::vector<std::string> args(parts.begin() + static_cast<std::ptrdiff_t>(from + 1),
                                      parts.begin() + static_cast<std::ptrdiff_t>(to));
        std::string why;
        auto predicate = sources_.conditions ? sources_.conditions->make(parts[from], args, why) : std::nullopt;
        if (!predicate) error = (why.empty() ? std::string("unknown condition") : why) + " \"" + parts[from] + "\"";
        return predicate;
    }

    std::string parseWait(std::string_view verb, std::string_view rest, const std::string& where) {
        std::vector<std::string> parts = words(rest);
        ScriptWait wait;
        wait.where = where;
        size_t end = parts.size();
        // The limit is taken off the end first, so the rest can be read as if it were not there:
        // "read within 60" has three words and leaves end at 1. Without it, within stays -1.
        if (end >= 2 && parts[end - 2] == "within") {
            if (!parseNumber(std::string_view(parts[end - 1]), wait.within) || wait.within < 0) {
                return "expected: within FRAMES";
            }
            end -= 2;
        }
        std::string error;
        if (verb == "wait") {
            auto until = condition(parts, 0, end, error);
            if (!until) return error;
            wait.until = std::move(*until);
            wait.condition = joined(parts, 0, end);
        } else if (verb == "talk") {
            wait.kind = ScriptWait::Kind::Talk;
            // Everything before "until" is the key name. With no such word the index equals end,
            // so the key takes all the words; with no key at all, "return" is used.
            size_t until = std::find(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(end), "until") -
                           parts.begin();
            std::string key = until == 0 ? "return" : joined(parts, 0, until);
            auto index = buttonIndex(key);
            if (!index) return "unknown key name";
            wait.key = *index;
            std::vector<std::string> idle{"story-idle"};
            // Without an "until", the talk lasts until "story-idle" holds. An "until" with nothing
            // after it is refused by condition.
            auto done = until < end ? condition(parts, until + 1, end, error) : condition(idle, 0, 1, error);
            auto ready = condition(std::vector<std::string>{"read"}, 0, 1, error);
            if (!done || !ready) return error;
            wait.until = std::move(*done);
            wait.ready = std::move(*ready);
            wait.condition = "talk " + joined(parts, 0, end);
        } else {
            wait.kind = ScriptWait::Kind::Choose;
            // The count is checked first so that parts[0] exists. Only one digit from 1 to 9
            // passes, so "10" is refused.
            if (end != 1 || parts[0].size() != 1 || parts[0][0] < '1' || parts[0][0] > '9') {
                return "expected: choose N [within FRAMES]";
            }
            // The answer is used directly, so buttonIndex has to know the names "1" to "9".
            wait.key = *buttonIndex(parts[0]);
            auto ready = condition(std::vector<std::string>{"choice", "read"}, 0, 2, error);
            if (!ready) return error;
            wait.ready = std::move(*ready);
            wait.condition = "choose " + parts[0];
        }
        // Added only once the whole line has proved good; from here on current() is this step's
        // list. After a refused wait, later events stay in the part before it.
        script_.steps.push_back(ScriptStep{std::move(wait), {}});
        return {};
    }

    // Held by reference, so the sources must outlive the parser.
    const ScriptSources& sources_;
    InputScript script_;
};

}  // namespace

bool InputScript::endsRun() const {
    auto exits = [](const std::vector<ScriptEvent>& part) {
        return std::any_of(part.begin(), part.end(), [](const ScriptEvent& e) { return e.kind == ScriptEvent::Kind::Exit; });
    };
    return exits(events) || std::any_of(steps.begin(), steps.end(), [&](const ScriptStep& s) { return exits(s.events); });
}

InputScript parseInputScript(std::string_view text, std::string_view sourceName, const ScriptSources& sources) {
    Parser parser(sources);
    parser.parse(text, sourceName, 0);
    return parser.finish();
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
        case ScriptEvent::Kind::Exit:
            return line + "exit " + std::to_string(e.slot);
    }
    // Reached only for a kind outside the enum.
    return line;
}

}  // namespace hm::input
