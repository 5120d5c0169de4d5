/*
 * Checks how marked-up story text becomes a list of boxes and how those boxes are broken into
 * rows. Parsing turns shown characters, pauses, actions and images into boxes, while style
 * commands change a MarkupState that outlives the call. The row tests feed parsed boxes and
 * made-up character widths through the word breaker and then the layout, and compare the rows as
 * plain text. The character classes that decide what belongs to a word are checked last.
 */
#include <gtest/gtest.h>

#include "game/story/effect/markup.h"
#include "game/story/effect/sign_helper.h"
#include "game/story/effect/word_break.h"

namespace game {
namespace {

// The state is the caller's, so style and hidden passages run on from one call to the next when a
// test passes the same one. A switch not listed counts as off, and carriage returns are left out
// of the boxes.
std::vector<EffectBox> parse(std::string_view text, MarkupState& state,
                             const std::vector<std::string>& switchesOn = {}) {
    std::vector<EffectBox> boxes;
    parseEffectText(
        text, U"\r", state,
        [&](const std::string& key) {
            return std::find(switchesOn.begin(), switchesOn.end(), key) != switchesOn.end();
        },
        boxes);
    return boxes;
}

TEST(EffectMarkup, StyleCommandsAndWhatTheyCarryOver) {
    MarkupState state;
    auto first = parse("［red］［b］［size-30］危險", state);
    ASSERT_EQ(visibleText(first), "危險");
    EXPECT_EQ(first[0].aColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(first[1].aFontStyle, 1);
    EXPECT_EQ(first[1].Size, 30);

    // The next text starts in the style the last one left; resets return to the style it began with.
    state.origin = state.style;
    // Shown characters get a box apiece, so 斜, 黃 and 回 are boxes 3, 4 and 5. Italic adds 2 to the
    // bold 1 carried over, giving 3; the resets go back to red and bold, not to a plain default.
    auto second = parse("還是紅［i］斜［yellow］黃［reset-color］［reset-style］回", state);
    EXPECT_EQ(second[0].aColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(second[3].aFontStyle, 3);
    EXPECT_EQ(second[4].aColor, glm::vec4(1, 235 / 255.0f, 4 / 255.0f, 1));
    EXPECT_EQ(second[5].aColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(second[5].aFontStyle, 1);

    MarkupState colours;
    // In the short form each digit is doubled, so #0f08 is 00 ff 00 with alpha 88. Without alpha
    // digits the colour is opaque, and an unknown name leaves the colour as it was.
    auto hex = parse("［color-#0f08］a［color-#336699］b［color-navy］c［color-nonsense］d", colours);
    EXPECT_EQ(hex[0].aColor, glm::vec4(0, 1, 0, 0x88 / 255.0f));
    EXPECT_EQ(hex[1].aColor, glm::vec4(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1));
    EXPECT_EQ(hex[2].aColor, glm::vec4(0, 0, 128 / 255.0f, 1));
    EXPECT_EQ(hex[3].aColor, hex[2].aColor);
}

TEST(EffectMarkup, BoxesForPausesActionsImagesAndLines) {
    MarkupState state;
    auto boxes = parse(
        "一［wait-0.5］［sound-door］［bgm-chase］［code-Open］［image-ui\\lamp］"
        "［new-line］［jump］二［reset-jump］［speed-2］三［break］四",
        state);
    // Jump, reset-jump and speed add no box of their own; they mark the characters that follow,
    // here 二 and 三.
    ASSERT_EQ(boxes.size(), 11u);
    EXPECT_EQ(boxes[1].Wait, 0.5f);
    EXPECT_EQ(boxes[2].FlowScript, "play-sound,door");
    EXPECT_EQ(boxes[3].FlowScript, "play-BGM,chase");
    EXPECT_EQ(boxes[4].FlowScript, "call-self,Open");
    EXPECT_EQ(boxes[5].aImage, "ui\\lamp");
    EXPECT_TRUE(boxes[6].isNewLine());
    EXPECT_TRUE(boxes[7].Jump);
    EXPECT_FALSE(boxes[8].Jump);
    EXPECT_EQ(boxes[8].SetSpeedScale, 2.0f);
    EXPECT_TRUE(boxes[9].breakToNext);
    EXPECT_EQ(boxes[10].Word, "四");
    for (int i : {1, 2, 3, 4, 5, 9}) EXPECT_EQ(boxes[static_cast<size_t>(i)].Word, "") << i;
}

TEST(EffectMarkup, CommandsOnlyTextsUnknownAndUnclosedCommands) {
    MarkupState state;
    EXPECT_TRUE(parse("［red］［size-40］", state).empty());
    EXPECT_EQ(visibleText(parse("［nothing-known］好", state)), "好");
    // Without a closing bracket only the opening one is dropped.
    EXPECT_EQ(visibleText(parse("a［b", state)), "ab");
    // Each "［" pairs with the first "］" after it; unclosed ones after the last "］" drop alone.
    EXPECT_EQ(visibleText(parse("［［x］一［red］二［三［", state)), "一二三");
    EXPECT_EQ(state.style.aColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(visibleText(parse("\r去\r", state)), "去");
}

TEST(EffectMarkup, BadValuesAreIgnoredAndTheTextStillShows) {
    // The first hyphen belongs to the command, so "size--3" asks for -3. Size stays at its default
    // of 25 and speed at 1, and the single box shows that a bad wait leaves no pause behind.
    for (const char* command :
         {"size-0", "size--3", "size-abc", "speed-0", "speed--1", "speed-x", "wait-x", "wait--1"}) {
        MarkupState state;
        auto boxes = parse("［" + std::string(command) + "］字", state);
        ASSERT_EQ(visibleText(boxes), "字") << command;
        EXPECT_EQ(boxes.back().Size, 25) << command;
        EXPECT_EQ(boxes.back().SetSpeedScale, 1.0f) << command;
        EXPECT_EQ(boxes.size(), 1u) << command;
    }
}

TEST(EffectMarkup, HiddenPassagesFollowTheirSwitchAndCarryOver) {
    MarkupState state;
    EXPECT_EQ(visibleText(parse("門［secret-有鑰匙］ 打開了 ［reset-secret］關著", state)), "門關著");
    EXPECT_EQ(visibleText(parse("門［secret-有鑰匙］ 打開了 ［reset-secret］關著", state, {"有鑰匙"})),
              "門 打開了 關著");
    // The switch is on, so the "not" passage is hidden. The next call has no switches on, yet its
    // start stays hidden: the choice made when the command was read is kept, not worked out again.
    EXPECT_EQ(visibleText(parse("［secret-not-有鑰匙］沒鑰匙", state, {"有鑰匙"})), "");
    // Still hidden in the next text, until a reset.
    EXPECT_EQ(visibleText(parse("看不見［reset-secret］看得見", state)), "看得見");
}

// Fixed metrics: Latin characters 10 wide, everything else 20.
std::vector<float> widthsOf(const std::vector<EffectBox>& boxes) {
    std::vector<float> widths;
    for (const auto& box : boxes) {
        char32_t c = signHelper::firstCodePoint(box.Word);
        // Pauses, actions and line breaks take no room, so they cannot push text onto another row.
        widths.push_back(box.Word.empty() || box.isNewLine() ? 0.0f : c < 0x80 ? 10.0f : 20.0f);
    }
    return widths;
}

// The rows as text, joined by "|".
std::string rowsAfterWordBreak(std::string_view text, float rowWidth) {
    MarkupState state;
    auto boxes = parse(text, state);
    // Widths are measured before breaking, because the breaker changes both lists together. They
    // must stay the same length, as box i is placed by width i.
    auto widths = widthsOf(boxes);
    insertGoodNewLineForWordBreak(boxes, widths, rowWidth);
    EXPECT_EQ(widths.size(), boxes.size());
    std::vector<BoxPlace> places;
    layoutBoxes(boxes, widths, rowWidth, places);
    std::string out;
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (i > 0 && places[i].row != places[i - 1].row) out += "|";
        if (!boxes[i].isNewLine()) out += boxes[i].Word;
    }
    return out;
}

TEST(EffectWordBreak, RowsAtFixedMetrics) {
    // "the lamp " is 90 wide and "is" would make 110, so the row of 100 breaks before it. "it,
    // now" fills 70 exactly, and the space that would start the next row is dropped. A word wider
    // than a whole row moves to a new row first and is then cut: "verylongwordhere" goes in fives
    // after "a ", and its last letter shares a row with " end".
    struct Case {
        const char* text;
        float rowWidth;
        const char* rows;
    } cases[] = {
        {"the lamp is out", 100, "the lamp |is out"},
        {"hold it, now go", 70, "hold |it, now|go"},
        {" lead", 100, "lead"},
        {"aaaa  bbbbbbbb", 60, "aaaa  |bbbbbb|bb"},
        {"ab［new-line］ cd", 100, "ab|cd"},
        {"林安推開門走進去", 60, "林安推|開門走|進去"},
        {"她說hello world", 100, "她說hello |world"},
        {"abcdefghijklmnop", 50, "abcde|fghij|klmno|p"},
        {"a verylongwordhere end", 50, "a |veryl|ongwo|rdher|e end"},
    };
    for (const Case& c : cases) EXPECT_EQ(rowsAfterWordBreak(c.text, c.rowWidth), c.rows) << c.text;
}

// The word moves down once, after "ab ", and is then cut every five letters, since its own rows
// hold no space to break at.
TEST(EffectWordBreak, LookBackStaysWithinTheRow) {
    // The space on the first row must not be used to move the long word of the second.
    EXPECT_EQ(rowsAfterWordBreak("ab cdefghijklm", 50), "ab |cdefg|hijkl|m");
}

TEST(SignHelper, CharacterClasses) {
    for (char32_t c :
         {U'a', U'Z', U'0', U',', U'~', U'!', U'"', U'\'', U'(', U')', U'’', U'＂', U'（', U'）'})
        EXPECT_TRUE(signHelper::isWordPart(c)) << static_cast<int>(c);
    // Not the reverse of isSignOrSpace: a comma and "!" are in both classes, so "it," stays whole
    // while a space or 林 ends a word.
    for (char32_t c : {U' ', U'#', U'$', U'%', U'&', U'*', U'+', U'林', U'。'})
        EXPECT_FALSE(signHelper::isWordPart(c)) << static_cast<int>(c);
    for (char32_t c : {U' ', U'!', U'?', U',', U'？', U'！', U'。', U'，'})
        EXPECT_TRUE(signHelper::isSignOrSpace(c));
    EXPECT_FALSE(signHelper::isSignOrSpace(U'a'));
    EXPECT_TRUE(signHelper::isEnglish(U'q'));
    EXPECT_FALSE(signHelper::isEnglish(U'1'));
}

}  // namespace
}  // namespace game
