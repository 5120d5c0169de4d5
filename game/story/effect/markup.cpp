/*
 * Turns talk text with "［command］" markup into the boxes that the text shower reveals.
 * parseEffectText() scans the decoded text once: a plain character becomes a copy of the current
 * style with that character as its Word, and a bracketed command goes to applyCommand(). A command
 * changes the style for later boxes, switches hiding on or off, or appends a box of its own for an
 * action, image, pause or break. The style and the hide flag live in the caller's MarkupState, so
 * they outlast one call.
 */
#include "game/story/effect/markup.h"

#include <charconv>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/text/utf8.h"
#include "game/story/effect/sign_helper.h"

namespace game {

namespace {

// The whole text must be a number: "1.5x", an empty text and an out-of-range value give nullopt.
// from_chars ignores the locale, so the decimal sign is a point everywhere. It also reads "nan",
// which callers have to rule out themselves.
std::optional<float> strictFloat(std::string_view text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Same rules as strictFloat: "25" gives 25, while "25.0", "+25" and a number too large for int
// give nullopt.
std::optional<int> strictInt(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Names match exactly, in lower case. This table is separate from the bare colour commands:
// "color-green" gives a green of 128/255, the command "green" full green.
std::optional<glm::vec4> htmlColor(std::string_view text) {
    static const std::pair<std::string_view, glm::vec4> kNames[] = {
        {"red", {1, 0, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"aqua", {0, 1, 1, 1}},
        {"blue", {0, 0, 1, 1}},
        {"darkblue", {0, 0, 160 / 255.0f, 1}},
        {"lightblue", {173 / 255.0f, 216 / 255.0f, 230 / 255.0f, 1}},
        {"purple", {128 / 255.0f, 0, 128 / 255.0f, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"fuchsia", {1, 0, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},
        {"silver", {192 / 255.0f, 192 / 255.0f, 192 / 255.0f, 1}},
        {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"gray", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"black", {0, 0, 0, 1}},
        {"orange", {1, 165 / 255.0f, 0, 1}},
        {"brown", {165 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1}},
        {"maroon", {128 / 255.0f, 0, 0, 1}},
        {"green", {0, 128 / 255.0f, 0, 1}},
        {"olive", {128 / 255.0f, 128 / 255.0f, 0, 1}},
        {"navy", {0, 0, 128 / 255.0f, 1}},
        {"teal", {0, 128 / 255.0f, 128 / 255.0f, 1}},
    };
    if (text.starts_with("#")) {
        std::string_view hex = text.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        bool shortForm = hex.size() <= 4;
        size_t channels = shortForm ? hex.size() : hex.size() / 2;
        glm::vec4 out{1.0f};
        for (size_t i = 0; i < channels; ++i) {
            // In the short form one digit serves as both halves: "#f80" reads as ff, 88, 00, or
            // 255, 136 and 0. Alpha stays 1 when only three channels are given.
            int hi = hexDigit(hex[shortForm ? i : 2 * i]);
            int lo = hexDigit(hex[shortForm ? i : 2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out[static_cast<int>(i)] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return out;
    }
    for (const auto& [name, color] : kNames) {
        if (text == name) return color;
    }
    return std::nullopt;
}

void badValue(std::string_view command) {
    hm::log::error("<color=red>特效文字指令的數值錯誤，已忽略:</color>" + std::string(command));
}

// The box keeps the style's speed scale and Jump flag, so an action takes a reveal interval of its
// own like a character does, unless Jump is on. The empty Word makes it zero wide and a possible
// break point for the word-break pass.
EffectBox actionBox(const EffectBox& style) {
    EffectBox box = style;
    box.Word.clear();
    return box;
}

// Runs for commands in hidden passages too; otherwise "reset-secret" could never end one. A
// command that matches nothing leaves the state and the boxes untouched.
void applyCommand(std::string_view command, MarkupState& state, const SwitchLookup& switchOn,
                  std::vector<EffectBox>& out) {
    EffectBox& style = state.style;
    // Gives the part after the prefix, or nullopt if the command starts differently. The value may
    // be empty, which the number parsers reject.
    auto rest = [&](std::string_view prefix) -> std::optional<std::string_view> {
        if (!command.starts_with(prefix)) return std::nullopt;
        return command.substr(prefix.size());
    };

    static const std::pair<std::string_view, glm::vec4> kColors[] = {
        {"white", {1, 1, 1, 1}}, {"red", {1, 0, 0, 1}},   {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},  {"black", {0, 0, 0, 1}}, {"yellow", {1, 235 / 255.0f, 4 / 255.0f, 1}},
    };
    for (const auto& [name, color] : kColors) {
        if (command == name) {
            style.aColor = color;
            return;
        }
    }
    if (command == "b") {
        // Bold on top of italic gives 3, as does italic on top of bold in the next branch.
        style.aFontStyle = style.aFontStyle == 2 ? 3 : 1;
    } else if (command == "i") {
        style.aFontStyle = style.aFontStyle == 1 ? 3 : 2;
    } else if (command == "jump") {
        style.Jump = true;
    } else if (command == "reset-jump") {
        style.Jump = false;
    } else if (command == "reset-color") {
        // The reset commands return to the style this text began with, not to the defaults of
        // EffectBox.
        style.aColor = state.origin.aColor;
    } else if (command == "reset-font") {
        style.aFont = state.origin.aFont;
    } else if (command == "reset-style") {
        style.aFontStyle = state.origin.aFontStyle;
    } else if (command == "reset-size") {
        style.Size = state.origin.Size;
    } else if (command == "reset-speed") {
        style.SetSpeedScale = state.origin.SetSpeedScale;
    } else if (command == "reset-secret") {
        state.hide = false;
    } else if (command == "break") {
        EffectBox box = actionBox(style);
        box.breakToNext = true;
        out.push_back(std::move(box));
    } else if (command == "new-line") {
        // Keeps the current size, which gives a row holding nothing but this box its height.
        EffectBox box = style;
        box.Word = "\n";
        out.push_back(std::move(box));
    } else if (auto v = rest("size-")) {
        // A size of zero or less would draw nothing and stall the layout.
        auto size = strictInt(*v);
        if (!size || *size <= 0) return badValue(command);
        style.Size = *size;
    } else if (auto v = rest("color-")) {
        if (auto color = htmlColor(*v)) style.aColor = *color;
    } else if (auto v = rest("font-")) {
        style.aFont = std::string(*v);
    } else if (auto v = rest("speed-")) {
        // The scale divides the reveal interval: zero or less has no meaning.
        auto speed = strictFloat(*v);
        // Written as a negated test so that NaN, which fails every comparison, is refused as well.
        if (!speed || !(*speed > 0)) return badValue(command);
        style.SetSpeedScale = *speed;
        hm::log::info("speed-" + std::string(*v));
    } else if (auto v = rest("secret-not-")) {
        // Has to be tested before "secret-", which would also match and look up "not-KEY". Here
        // the passage is hidden while the switch is on, below while it is off. The switch is read
        // once, during parsing, so a later change does not affect boxes already made.
        state.hide = switchOn(std::string(*v));
        hm::log::info("not " + std::string(*v));
    } else if (auto v = rest("secret-")) {
        state.hide = !switchOn(std::string(*v));
        hm::log::info(std::string(*v));
    } else if (auto v = rest("sound-")) {
        EffectBox box = actionBox(style);
        // Only stored here; the shower starts the script when the reveal reaches this box, which
        // keeps sounds in step with the text.
        box.FlowScript = "play-sound," + std::string(*v);
        out.push_back(std::move(box));
    } else if (auto v = rest("bgm-")) {
        EffectBox box = actionBox(style);
        box.FlowScript = "play-BGM," + std::string(*v);
        out.push_back(std::move(box));
    } else if (auto v = rest("code-")) {
        EffectBox box = actionBox(style);
        box.FlowScript = "call-self," + std::string(*v);
        out.push_back(std::move(box));
    } else if (auto v = rest("image-")) {
        EffectBox box = actionBox(style);
        box.aImage = std::string(*v);
        out.push_back(std::move(box));
    } else if (auto v = rest("wait-")) {
        auto wait = strictFloat(*v);
        // Zero is allowed; a negative value or NaN is not.
        if (!wait || !(*wait >= 0)) return badValue(command);
        EffectBox box = actionBox(style);
        box.Wait = *wait;
        out.push_back(std::move(box));
    }
}

}  // namespace

void parseEffectText(std::string_view script, std::u32string_view ignore, MarkupState& state,
                     const SwitchLookup& switchOn, std::vector<EffectBox>& out) {
    std::u32string text = hm::render::decodeUtf8(script);
    std::string command;
    // The next "］" after the current place, found again only once the scan has passed it, so a line of
    // many unclosed "［" is read in one pass.
    size_t close = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Applies outside brackets only: an ignored character inside a command stays part of it.
        if (ignore.find(c) != std::u32string_view::npos) continue;
        if (c == U'［') {
            if (close != std::u32string::npos && close <= i) close = text.find(U'］', i + 1);
            // Without its closing bracket only the opening one is dropped.
            if (close == std::u32string::npos) continue;
            command.clear();
            // Everything up to the first "］" is the command, even another "［": "［b［i］" gives
            // "b［i", which matches nothing.
            for (size_t k = i + 1; k < close; ++k) signHelper::appendUtf8(command, text[k]);
            applyCommand(command, state, switchOn, out);
            // The loop's own increment then steps past the closing bracket.
            i = close;
            continue;
        }
        if (state.hide) continue;
        // One box per code point. A line feed in the script thus becomes a "\n" box and ends its
        // row.
        EffectBox box = state.style;
        box.Word.clear();
        signHelper::appendUtf8(box.Word, c);
        out.push_back(std::move(box));
    }
}

// Action and image boxes have an empty Word and add nothing.
std::string visibleText(const std::vector<EffectBox>& boxes) {
    std::string out;
    for (const EffectBox& box : boxes) {
        if (box.breakToNext) break;
        out += box.Word;
    }
    return out;
}

}  // namespace game
