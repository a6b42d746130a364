// The text field: typing, the caret, selections, the clipboard, masking and the owner's keys.

#include "platform/ui/InputField.h"

#include <gtest/gtest.h>

#include "harness/GameHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

struct Field {
    InputField* input;
    Text* text;
};

Field MakeField(bool password = false, float y = 0) {
    Node& canvas = GameHarness::MakeCanvas();
    Node& face = Node::Create("Field", &canvas);
    auto& rect = face.AddComponent<RectTransform>();
    rect.sizeDelta = {500, 80};
    rect.anchoredPosition = {0, y};
    face.AddComponent<Image>();
    face.AddComponent<Button>();
    Node& label = Node::Create("Text", &face);
    label.AddComponent<RectTransform>().sizeDelta = {460, 60};
    auto& text = label.AddComponent<Text>();
    Node& caretNode = Node::Create("Caret", &label);
    caretNode.AddComponent<RectTransform>();
    auto& input = face.AddComponent<InputField>();
    input._text = &text;
    input._caret = &caretNode.AddComponent<Image>();
    input._password = password;
    return {&input, &text};
}

Input::Event Key(KeyCode key, bool shift = false, bool ctrl = false) {
    Input::Event e{Input::EventType::Key, {0, 0}, key};
    e.shift = shift;
    e.ctrl = ctrl;
    return e;
}

Input::Event Typed(const std::string& text) {
    Input::Event e{Input::EventType::Text};
    e.text = text;
    return e;
}

}  // namespace

TEST(InputField, EditsAsPlayersExpect) {
    GameHarness game(HarnessOptions::Bare());
    struct Case {
        const char* what;
        std::vector<Input::Event> events;
        std::string text;
        int caret;
    };
    const std::vector<Case> cases = {
        {"typing", {Typed("abc"), Typed("d")}, "abcd", 4},
        {"caret moves and inserts", {Typed("ac"), Key(KeyCode::LeftArrow), Typed("b")}, "abc", 2},
        {"backspace and delete", {Typed("abcd"), Key(KeyCode::Home), Key(KeyCode::Delete), Key(KeyCode::End),
                                   Key(KeyCode::Backspace)}, "bc", 2},
        {"shift selects, typing replaces", {Typed("hello"), Key(KeyCode::LeftArrow, true), Key(KeyCode::LeftArrow, true),
                                            Typed("p!")}, "help!", 5},
        {"select all and delete", {Typed("gone"), Key(KeyCode::A, false, true), Key(KeyCode::Backspace)}, "", 0},
        {"word jumps", {Typed("ada lovelace"), Key(KeyCode::LeftArrow, false, true), Typed("x")}, "ada xlovelace", 5},
        {"cut and paste", {Typed("abc"), Key(KeyCode::Home, true), Key(KeyCode::X, false, true),
                           Typed("-"), Key(KeyCode::V, false, true)}, "-abc", 4},
        {"characters, not bytes", {Typed("\u00e9\u65e5"), Key(KeyCode::LeftArrow), Key(KeyCode::Backspace)}, "\u65e5", 0},
        {"control characters dropped", {Typed("a\nb\tc\x7f")}, "abc", 3},
        {"broken UTF-8 dropped", {Typed("a\xff\xc3z")}, "az", 2},
        {"the caret stays inside", {Typed("ab"), Key(KeyCode::RightArrow), Key(KeyCode::Home),
                                     Key(KeyCode::LeftArrow), Key(KeyCode::Backspace)}, "ab", 0},
    };
    for (const Case& c : cases) {
        Field field = MakeField();
        field.input->Focus();
        for (const auto& e : c.events) field.input->HandleEvent(e);
        EXPECT_EQ(field.input->GetText(), c.text) << c.what;
        EXPECT_EQ(field.input->caretPosition(), c.caret) << c.what;
        EXPECT_EQ(field.text->text, c.text) << c.what;
        Node::Destroy(field.input->node().parent());
        game.Step();
    }
}

TEST(InputField, APasswordIsMaskedAndNeverCopied) {
    GameHarness game(HarnessOptions::Bare());
    InputField::SetClipboard("before");
    Field field = MakeField(true);
    field.input->Focus();
    field.input->HandleEvent(Typed("s3cret"));
    EXPECT_EQ(field.text->text, "\u2022\u2022\u2022\u2022\u2022\u2022");
    field.input->HandleEvent(Key(KeyCode::A, false, true));
    field.input->HandleEvent(Key(KeyCode::C, false, true));
    field.input->HandleEvent(Key(KeyCode::X, false, true));
    EXPECT_EQ(InputField::GetClipboard(), "before");
    EXPECT_EQ(field.input->GetText(), "s3cret");
    // Pasting into it works.
    field.input->HandleEvent(Key(KeyCode::V, false, true));
    EXPECT_EQ(field.input->GetText(), "before");
}

TEST(InputField, TheFocusedFieldHoldsTheKeyboardAndItsOwnerGetsEnterTabAndEscape) {
    GameHarness game(HarnessOptions::Bare());
    Field first = MakeField(false, 300), second = MakeField(false, -300);
    std::vector<std::string> heard;
    first.input->_onSubmit = [&] { heard.push_back("enter"); };
    first.input->_onTab = [&] { heard.push_back("tab"); second.input->Focus(); };
    second.input->_onCancel = [&] { heard.push_back("escape"); };
    first.input->_characterLimit = 5;

    EXPECT_TRUE(game.Tap("Canvas/Field"));  // the first canvas made is found first
    EXPECT_TRUE(first.input->isFocused());
    EXPECT_TRUE(Input::keyboardCaptured());
    Input::Event typed{Input::EventType::Text};
    typed.text = "toolong";
    Input::Queue(typed);
    game.Step();
    EXPECT_EQ(first.input->GetText(), "toolo");
    game.Key(KeyCode::LeftArrow);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));  // the game sees no key while typing
    game.Key(KeyCode::Return);
    game.Key(KeyCode::Tab);
    EXPECT_TRUE(second.input->isFocused());
    EXPECT_FALSE(first.input->isFocused());
    game.Key(KeyCode::Escape);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "tab", "escape"}));
    Node::Destroy(second.input->node().parent());
    game.Step();
    EXPECT_FALSE(Input::keyboardCaptured());
}
