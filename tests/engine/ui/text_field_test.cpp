/*
 * Feeds scripted and hand-built input to a text field and checks the string it holds, the text it
 * draws, where its caret sits and which callbacks run. Each test starts editing by a call, a key
 * or a click, then steps frames of a sixtieth of a second, since scripted events arrive only as
 * frames pass. Step numbers count from the next frame, so a script whose last step is 15 needs at
 * least 16 frames.
 */
#include "engine/ui/text_field.h"

#include <SDL2/SDL_events.h>

#include <string>
#include <vector>

#include "engine/core/utf8.h"
#include "engine/input/buttons.h"
#include "engine/input/input.h"
#include "engine/ui/clipboard.h"
#include "tests/engine/ui/ui_fixture.h"

namespace hm::ui {
namespace {

// A screen that begins editing on Enter, updated before the field (made first), as a menu row is.
class EditOnEnter : public Behaviour {
    HM_TYPE(EditOnEnter)
    Handle<TextField> field;
    void update() override {
        if (input::Input::current()->getKeyDown("return") && field) field->beginEdit();
    }
};
HM_REGISTER(EditOnEnter, "TestEditOnEnter")

// A field 100 units wide at the top-left (ten narrow characters of the fixed test font at size 20),
// its text and caret, played by scripted input.
class TextFieldTest : public test::UIWorld {
  protected:
    // The base SetUp goes first because it installs the fixed font that the widths in these tests
    // rest on. The caret is a child of the text rectangle, so its anchored x is measured from the
    // left edge of the shown text.
    void SetUp() override {
        UIWorld::SetUp();
        UIRect& box = widget("field", {100, 100}, {100, 30});
        field = box.gameObject().addComponent<TextField>();
        UIRect& shownRect = widget("text", {0, 0}, {100, 30}, &box.gameObject());
        shown = shownRect.gameObject().addComponent<UIText>();
        // Size 20 makes a narrow character 10 units wide, so an expected caret x is 10 times the
        // columns before it.
        shown->fontSize = 20;
        UIRect& bar = widget("caret", {0, 0}, {2, 24}, &shownRect.gameObject());
        bar.gameObject().addComponent<UIImage>();
        field->textComponent = shown;
        field->caret = &bar.gameObject();
        field->onSubmit.push_back([this](const std::string& t) { submitted.push_back(t); });
        field->onCancel.push_back([this](const std::string& t) { cancelled.push_back(t); });
        frame();
    }
    // Lines of the input script format, counted from the next frame; then plays `frames` frames.
    void play(const std::string& script, int frames) {
        input.play(input::parseInputScript(script, "test"));
        for (int i = 0; i < frames; ++i) frame();
    }
    // The extra frame keeps the start of editing apart from the first scripted key. Input in the
    // very frame that begins editing is a case of its own, tested below.
    void edit() {
        field->beginEdit();
        frame();
    }

    // The base class has already built the world when this initializer runs, so the system can be
    // held by reference.
    input::Input& input = world.addSystem<input::Input>();
    TextField* field = nullptr;
    UIText* shown = nullptr;
    std::vector<std::string> submitted, cancelled;
};

TEST_F(TextFieldTest, TypingAndEditingKeysChangeTheTextAtTheCaretAndEnterAccepts) {
    edit();
    EXPECT_TRUE(TextField::keysTaken());
    // The two lefts take the caret from the end of "héll" to just after é, and delete removes the
    // character after the caret, the first l. Without the end key the tag would land right after
    // the > typed at the start.
    play("0 text héllo\n"
         "1 tap backspace\n"   // "héll"
         "3 tap left\n"
         "5 tap left\n"
         "7 text 寒\n"          // "hé寒ll"
         "8 tap delete\n"      // "hé寒l"
         "10 tap home\n"
         "12 text >\n"         // ">hé寒l"
         "13 tap end\n"
         "15 text <color=red>\n",
         17);
    EXPECT_EQ(field->text, ">hé寒l<color=red>");
    // The caret counts code points, not bytes: é takes two bytes in UTF-8 and 寒 three, so a byte
    // count would give 19 where 16 is right.
    EXPECT_EQ(field->caretPosition(), utf8::decode(field->text).size());
    EXPECT_FALSE(shown->richText) << "typed angle brackets show as typed";
    EXPECT_TRUE(submitted.empty());

    play("0 tap return", 1);
    EXPECT_FALSE(field->editing());
    // The keys stay taken for the rest of the accepting frame and are given back on the next.
    // Otherwise one press could both accept the text and work a menu.
    EXPECT_TRUE(TextField::keysTaken()) << "the accepting Enter is nobody else's";
    EXPECT_EQ(submitted, std::vector<std::string>{">hé寒l<color=red>"});
    frame();
    EXPECT_FALSE(TextField::keysTaken());
    play("0 text more", 2);
    EXPECT_EQ(field->text, ">hé寒l<color=red>") << "no typing once editing ended";
}

TEST_F(TextFieldTest, EscapePutsBackTheTextAsItWas) {
    field->setText("kept");
    edit();
    // Before Escape the text has become "keping", so the restored "kept" shows a real undo. The
    // cancel callback gets the restored text, not the edited one.
    play("0 tap backspace\n2 text ing\n4 tap escape", 5);
    EXPECT_FALSE(field->editing());
    EXPECT_EQ(field->text, "kept");
    EXPECT_EQ(cancelled, std::vector<std::string>{"kept"});
    EXPECT_TRUE(submitted.empty());
}

// The screen updates first, so the field's own update still sees Enter as pressed in the frame
// that began editing. The field has to pass over that frame's keys and text, or it would type the
// x or submit at once.
TEST_F(TextFieldTest, TheKeyThatBeganEditingIsNotTyped) {
    auto* screen = world.createObject("screen", &canvas->gameObject()).addComponent<EditOnEnter>();
    UIRect& box = widget("later", {100, 200}, {100, 30});
    auto* later = box.gameObject().addComponent<TextField>();
    screen->field = later;
    frame();
    play("0 tap return\n0 text x", 2);
    EXPECT_TRUE(later->editing()) << "neither accepted by its own Enter";
    EXPECT_EQ(later->text, "");
}

TEST_F(TextFieldTest, TheLimitAndControlCharactersHoldForTypingAndPasting) {
    field->characterLimit = 6;
    edit();
    setClipboardText("https://\r\nexample");
    // The first six characters pasted, "https:", already fill the limit, so the zz typed
    // afterwards adds nothing.
    play("0 down left ctrl\n1 tap v\n3 up left ctrl\n4 text zz", 6);
    EXPECT_EQ(field->text, "https:");
    // The literal is split after \x7f because a hex escape swallows every hex digit that follows,
    // and c is one.
    field->setText("a\tb\x7f" "c");
    EXPECT_EQ(field->text, "abc");
}

TEST_F(TextFieldTest, AHeldBackspaceRepeatsAfterAPause) {
    field->setText("abcdefghijklmnopqrstuvwxyz");
    edit();
    // The press removes z and the first repeat y. Over a full second there are 11 repeats, so the
    // ten after the first come about a twentieth of a second apart.
    play("0 down backspace", 30);  // half a second: the press and the first repeat
    EXPECT_EQ(field->text, "abcdefghijklmnopqrstuvwx");
    play("0 up backspace", 30);
    EXPECT_EQ(field->text, "abcdefghijklmnopqrstuvwx");
    play("0 down backspace\n60 up backspace", 61);  // one second: 1 + 11 repeats
    EXPECT_EQ(field->text, "abcdefghijkl");
}

TEST_F(TextFieldTest, PasswordsShowDotsAndStayOutOfRecordings) {
    field->password = true;
    input.startRecording();
    edit();
    // The key and the text arrive as separate events, and both must stay out of the recording: key
    // names alone would spell the password.
    play("0 tap s\n0 text s3cr3t", 2);
    std::string recorded = input.stopRecording();
    EXPECT_EQ(field->text, "s3cr3t");
    EXPECT_EQ(shown->text, "••••••");
    EXPECT_EQ(recorded.find("s3cr3t"), std::string::npos) << recorded;
    EXPECT_EQ(recorded.find("tap s"), std::string::npos) << recorded;
    EXPECT_EQ(recorded.find("down s"), std::string::npos) << recorded;
}

TEST_F(TextFieldTest, ALongTextScrollsToKeepTheCaretInView) {
    edit();
    // Twenty characters need 200 units and the field has 100, so the last ten show and the caret
    // stands at the right edge.
    play("0 text 0123456789abcdefghij", 2);
    EXPECT_EQ(shown->text, "abcdefghij");
    UIRect* bar = field->caret->getComponent<UIRect>();
    EXPECT_TRUE(field->caret->activeSelf()) << "the caret shows at first";
    EXPECT_FLOAT_EQ(bar->anchoredPosition.x, 100.0f);
    play("0 tap home", 2);
    EXPECT_EQ(shown->text, "0123456789");
    EXPECT_FLOAT_EQ(bar->anchoredPosition.x, 0.0f);
    // A wide character is two narrow ones.
    play("0 text 寒", 2);
    // 寒 takes two of the ten columns, leaving eight for the digits.
    EXPECT_EQ(shown->text, "寒01234567");
    EXPECT_FLOAT_EQ(bar->anchoredPosition.x, 20.0f);
    // The caret blinks: off for the second half of each second.
    play("", 40);
    // Forty frames are two thirds of a second; with the few frames before them the blink is past
    // its half second but short of a full one.
    EXPECT_FALSE(field->caret->activeSelf());
}

TEST_F(TextFieldTest, ACompositionShowsAtTheCaretAndHoldsTheEditingKeys) {
    field->setText("ab");
    edit();
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    std::snprintf(e.edit.text, sizeof e.edit.text, "%s", "ㄏㄢ");
    // The input method's cursor stands after both composed characters, so the caret is due at two
    // narrow plus two wide, six columns or 60 units.
    e.edit.start = 2;
    input.handleEvent(e);
    play("0 tap backspace", 1);
    EXPECT_EQ(field->text, "ab") << "the input method's backspace";
    EXPECT_EQ(shown->text, "abㄏㄢ");
    EXPECT_FLOAT_EQ(field->caret->getComponent<UIRect>()->anchoredPosition.x, 60.0f);
    e = {};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "寒");
    // The committed text takes the place of the composition, with no empty editing event sent to
    // clear it first.
    input.handleEvent(e);
    frame();
    EXPECT_EQ(field->text, "ab寒");
    EXPECT_EQ(shown->text, "ab寒");
}

TEST_F(TextFieldTest, AClickOnTheFieldEditsAndAClickElsewhereKeepsTheText) {
    // Window pixels from the top-left: the field spans x 100..200, y 100..130.
    play("0 mouse 150 115\n1 tap mouse 0", 3);
    EXPECT_TRUE(field->editing());
    // Leaving by a click outside goes through onSubmit, so the typed text is accepted.
    play("0 text typed\n1 mouse 500 500\n2 tap mouse 0", 4);
    EXPECT_FALSE(field->editing());
    EXPECT_EQ(submitted, std::vector<std::string>{"typed"});
}

}  // namespace
}  // namespace hm::ui
