// The text field: typing, the caret, selections, the clipboard, masking, the owner's keys, and
// the pointer placing the caret and selecting, measured with the real font.

#include "platform/ui/InputField.h"

#include <SDL_ttf.h>

#include <functional>
#include <gtest/gtest.h>

#include "harness/GameHarness.h"
#include "platform/FontLibrary.h"
#include "platform/TextLayout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Borrowed pointers to components in the node tree. They are valid only until the field's canvas
// is destroyed.
struct Field {
    InputField* input;
    Text* text;
};

// A field without a font set or a selection bar, for tests that look at text, caret index and
// focus rather than pixels. Every call makes its own canvas, and the nodes carry the same names
// each time; `y` moves a second field clear of the first. The input's parent is that canvas, which
// is what the tests destroy to remove a field.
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

// A field as the sign-in window builds it: the label in a clipping viewport, left-aligned, in the
// game's Latin face, with the caret and selection bars at the label's left edge.
constexpr const char* kFont = "Fonts/Roboto-Medium";
// Shared by the label and FontBoundaries; with different sizes the measured positions would not
// match the drawn text.
constexpr int kFontSize = 32;

// The face is 40 units wider than the label, leaving a margin of 20 on each side that still takes
// clicks. The bars are children of the label, so they move with it when the text scrolls under the
// viewport's mask.
Field MakeFontField(bool password = false, float labelWidth = 460) {
    Node& canvas = GameHarness::MakeCanvas();
    Node& face = Node::Create("Field", &canvas);
    face.AddComponent<RectTransform>().sizeDelta = {labelWidth + 40, 84};
    face.AddComponent<Image>();
    face.AddComponent<Button>();
    Node& viewport = Node::Create("Viewport", &face);
    viewport.AddComponent<RectTransform>().sizeDelta = {labelWidth, 64};
    viewport.AddComponent<RectMask>();
    Node& label = Node::Create("Text", &viewport);
    label.AddComponent<RectTransform>().sizeDelta = {labelWidth, 64};
    auto& text = label.AddComponent<Text>();
    text.font = kFont;
    text.fontSize = kFontSize;
    text.alignment = TextAnchor::MiddleLeft;
    text.wrap = false;
    // Anchor and pivot both sit on the label's left edge, so a bar's anchoredPosition.x is its
    // distance from the start of the text and can be compared with FontBoundaries directly.
    auto bar = [&](const char* name) -> Image& {
        Node& n = Node::Create(name, &label);
        auto& rect = n.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 0.5f};
        rect.pivot = {0, 0.5f};
        rect.sizeDelta = {3, 42};
        return n.AddComponent<Image>();
    };
    auto& input = face.AddComponent<InputField>();
    input._selection = &bar("Selection");
    input._caret = &bar("Caret");
    input._text = &text;
    input._password = password;
    // Well above the longest text used with this field, so the limit plays no part in these tests.
    input._characterLimit = 128;
    return {&input, &text};
}

// Where each caret position of `shown` lies, from the text's left edge, measured by the font
// itself rather than by the field.
std::vector<float> FontBoundaries(const std::string& shown) {
    TTF_Font* font = FontLibrary::Get(kFont, kFontSize);
    std::vector<float> out{0};
    const std::u32string chars = FontLibrary::DecodeUtf8(shown);
    // Measures whole prefixes instead of adding up single widths, so any spacing the font applies
    // between neighbours is counted. A text of n characters gives n + 1 positions: "ab" gives 0,
    // the width of "a" and the width of "ab".
    for (size_t i = 1; i <= chars.size(); ++i) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, TextLayout::EncodeUtf8(std::u32string_view(chars).substr(0, i)).c_str(), &w, &h);
        out.push_back(static_cast<float>(w));
    }
    return out;
}

// The screen point at `x` canvas units from the start of the field's label.
Vector2 At(const Field& field, float x) {
    // Scales canvas units to screen pixels: were a label of 460 units shown 230 pixels wide, x =
    // 100 would land 50 pixels in. The label's rectangle is read on every call, and a negative x
    // gives a point to the left of the text.
    const Rect r = field.text->node().GetComponent<RectTransform>()->screenRect();
    return {r.x + x * r.width / field.text->node().GetComponent<RectTransform>()->size().x, r.center().y};
}

// Only queues the event; nothing reacts until the caller steps the game.
void Press(Vector2 at, bool shift = false) {
    Input::Event down{Input::EventType::PointerDown, at};
    down.shift = shift;
    Input::Queue(down);
}

// Press and release fall in the same frame. Two calls in a row are therefore close enough to make
// a double click, and three a triple click; Pause between them keeps them single.
void Click(GameHarness& game, Vector2 at, bool shift = false) {
    Press(at, shift);
    Input::Queue({Input::EventType::PointerUp, at});
    game.Step();
}

// Pressed at `from`, moved to `to` a frame later and released there the frame after.
void DragAcross(GameHarness& game, Vector2 from, Vector2 to) {
    // The press gets a frame of its own, so the field sees where the selection starts before the
    // pointer moves.
    Press(from);
    game.Step();
    Input::Queue({Input::EventType::PointerMove, to});
    game.Step();
    Input::Queue({Input::EventType::PointerUp, to});
    game.Step();
}

// Long enough that the next press is not a double click.
void Pause(GameHarness& game) {
    game.RunFor(0.6);
}

// Built for handing straight to a field's HandleEvent, without the input queue or a frame in
// between.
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
    // `caret` counts characters, not bytes, and is the position after the last event.
    struct Case {
        const char* what;
        std::vector<Input::Event> events;
        std::string text;
        int caret;
    };
    // In the word jump, the caret goes from 12 back to 4, the start of "lovelace", and typing x
    // leaves it at 5. In the byte case, é takes two bytes and the other character three, yet one
    // Backspace removes é whole. In the broken text, \xc3 opens a two-byte character that z cannot
    // complete, so it is dropped while z is kept.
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
        // The label must follow the value; with no password set the two are equal.
        EXPECT_EQ(field.text->text, c.text) << c.what;
        // Takes the whole canvas away, so the next case starts with a new field and no leftover
        // focus or selection.
        Node::Destroy(field.input->node().parent());
        game.Step();
    }
}

TEST(InputField, APasswordIsMaskedAndNeverCopied) {
    GameHarness game(HarnessOptions::Bare());
    // The clipboard is shared between fields, so a known value is put there first to show that
    // neither copy nor cut replaces it.
    InputField::SetClipboard("before");
    Field field = MakeField(true);
    field.input->Focus();
    field.input->HandleEvent(Typed("s3cret"));
    // One bullet for each of the six characters; the value itself stays readable through GetText.
    EXPECT_EQ(field.text->text, "\u2022\u2022\u2022\u2022\u2022\u2022");
    field.input->HandleEvent(Key(KeyCode::A, false, true));
    field.input->HandleEvent(Key(KeyCode::C, false, true));
    field.input->HandleEvent(Key(KeyCode::X, false, true));
    EXPECT_EQ(InputField::GetClipboard(), "before");
    // Cut must not only keep the clipboard as it was but also leave the text in place, or the
    // password would be lost without a copy.
    EXPECT_EQ(field.input->GetText(), "s3cret");
    // Pasting into it works.
    field.input->HandleEvent(Key(KeyCode::V, false, true));
    // The selection made by Ctrl+A still stands, so the paste replaces all of "s3cret" instead of
    // being added after it.
    EXPECT_EQ(field.input->GetText(), "before");
}

TEST(InputField, TheFocusedFieldHoldsTheKeyboardAndItsOwnerGetsEnterTabAndEscape) {
    GameHarness game(HarnessOptions::Bare());
    Field first = MakeField(false, 300), second = MakeField(false, -300);
    std::vector<std::string> heard;
    first.input->_onSubmit = [&] { heard.push_back("enter"); };
    // Moves the focus from inside the first field's own key handling, as a form would, so that
    // handling has to cope with losing focus midway.
    first.input->_onTab = [&] { heard.push_back("tab"); second.input->Focus(); };
    second.input->_onCancel = [&] { heard.push_back("escape"); };
    first.input->_characterLimit = 5;

    EXPECT_TRUE(game.Tap("Canvas/Field"));  // the first canvas made is found first
    EXPECT_TRUE(first.input->isFocused());
    EXPECT_TRUE(Input::keyboardCaptured());
    Input::Event typed{Input::EventType::Text};
    typed.text = "toolong";
    // Goes through the input queue rather than HandleEvent, so this also checks that text reaches
    // whichever field has the focus.
    Input::Queue(typed);
    game.Step();
    // The limit of 5 shortens typed text instead of refusing it: the first five of seven
    // characters stay.
    EXPECT_EQ(first.input->GetText(), "toolo");
    game.Key(KeyCode::LeftArrow);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));  // the game sees no key while typing
    game.Key(KeyCode::Return);
    game.Key(KeyCode::Tab);
    EXPECT_TRUE(second.input->isFocused());
    EXPECT_FALSE(first.input->isFocused());
    game.Key(KeyCode::Escape);
    // Each key was heard once and in order, with Escape going to the second field, which had the
    // focus by then.
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "tab", "escape"}));
    Node::Destroy(second.input->node().parent());
    game.Step();
    // Once the field's canvas is gone, nothing may go on holding the keyboard, or the game would
    // get no keys.
    EXPECT_FALSE(Input::keyboardCaptured());
}

TEST(InputField, AClickPutsTheCaretAtTheNearestCharacterBoundaryOfTheRealFont) {
    GameHarness game(HarnessOptions::Bare());
    TextLayout::InstallMeasure();
    // Narrow and wide letters side by side: an even spread of the width would miss most of them.
    const std::string typed = "iiiWWW.mm il";
    struct Case {
        int character;   // -1: left of the text, past its end for the last
        float fraction;  // where in that character's width the click lands
        int caret;
    };
    // A click in the left half of a character puts the caret before it, one in the right half
    // after it: 0.45 into character 5 gives 5, while 0.55 into character 8 gives 9.
    const Case cases[] = {
        {0, 0.2f, 0},  {0, 0.7f, 1},  {1, 0.4f, 1},  {2, 0.6f, 3},  {3, 0.3f, 3},
        {3, 0.6f, 4},  {5, 0.45f, 5}, {6, 0.6f, 7},  {8, 0.55f, 9}, {9, 0.3f, 9},
        {11, 0.8f, 12}, {-1, 0.0f, 0},
    };
    // The table gives fractions of a character's width, not pixels, so the same rows serve both
    // runs. In the password run the widths come from the bullets, as those are what the player
    // sees.
    for (bool password : {false, true}) {
        Field field = MakeFontField(password);
        field.input->SetText(typed);
        // The first click therefore has to give the focus and place the caret in one go, although
        // focusing from code selects the whole text.
        ASSERT_FALSE(field.input->isFocused());
        std::string masked;
        for (size_t i = 0; i < typed.size(); ++i) masked += InputField::kMaskCharacter;
        const std::vector<float> bounds = FontBoundaries(password ? masked : typed);
        // Fatal, since the table reads the boundary on each side of a character, up to index 12
        // for the last one.
        ASSERT_EQ(bounds.size(), typed.size() + 1);
        ASSERT_LT(bounds.back(), 440.0f) << "the text must fit its label for this table";
        for (const Case& c : cases) {
            // With boundaries at 10 and 18, a fraction of 0.7 clicks at 15.6, nearer to 18. The
            // -15 for the left side still hits the face, inside its margin of 20.
            const float x = c.character < 0 ? -15.0f
                                             : bounds[static_cast<size_t>(c.character)] +
                                                   c.fraction * (bounds[static_cast<size_t>(c.character) + 1] -
                                                                 bounds[static_cast<size_t>(c.character)]);
            Click(game, At(field, x));
            EXPECT_TRUE(field.input->isFocused());
            EXPECT_EQ(field.input->caretPosition(), c.caret)
                << (password ? "password, " : "") << "character " << c.character << " at " << c.fraction;
            EXPECT_FALSE(field.input->hasSelection()) << "a click selects nothing";
            // The caret is drawn where the font puts the boundary.
            EXPECT_NEAR(field.input->_caret->node().GetComponent<RectTransform>()->anchoredPosition.x,
                        bounds[static_cast<size_t>(c.caret)], 1.0f);
            // Without this the next click could count as the second of a double click and select a
            // word, failing the check that nothing is selected.
            Pause(game);
        }
        // Beyond the last boundary the caret stops at the text's length, 12.
        Click(game, At(field, bounds.back() + 60));
        EXPECT_EQ(field.input->caretPosition(), static_cast<int>(typed.size())) << "past the end";
        Node::Destroy(field.input->node().parent());
        game.Step();
    }
}

TEST(InputField, DragsDoubleClicksAndShiftClicksSelectAsOnADesktop) {
    GameHarness game(HarnessOptions::Bare());
    TextLayout::InstallMeasure();
    const std::string typed = "ada lovelace.byron";
    // Positions in the text: "ada" is 0 to 3, the space 3 to 4, "lovelace" 4 to 12, the dot 12 to
    // 13 and "byron" 13 to 18.
    const std::vector<float> b = FontBoundaries(typed);
    // The middle of a character.
    auto mid = [&](int c) { return (b[static_cast<size_t>(c)] + b[static_cast<size_t>(c) + 1]) / 2; };
    Field field = MakeFontField();
    Field password = MakeFontField(true);
    // Moved down by 300 so that the two faces, each 84 high, do not overlap and a click reaches
    // the one it is meant for.
    password.input->node().GetComponent<RectTransform>()->anchoredPosition = {0, -300};
    field.input->SetText(typed);
    password.input->SetText("two words");

    struct Case {
        const char* what;
        std::function<void()> gesture;
        std::string selected;
        int caret;
    };
    // The cases run in turn on the same field, so each gesture starts from the selection the one
    // before it left and has to replace it.
    const std::vector<Case> cases = {
        {"a drag selects from the press to the pointer",
         [&] { DragAcross(game, At(field, b[4]), At(field, b[12])); }, "lovelace", 12},
        {"a drag to the left selects backwards", [&] { DragAcross(game, At(field, b[12]), At(field, b[4])); },
         "lovelace", 4},
        {"a double click selects the word under the pointer",
         [&] { Click(game, At(field, mid(6))); Click(game, At(field, mid(6))); }, "lovelace", 12},
        {"a double click on a separator selects just it",
         [&] { Click(game, At(field, mid(3))); Click(game, At(field, mid(3))); }, " ", 4},
        {"a double click's drag grows by words",
         [&] {
             // This click and the press that opens the drag form the double click. The drag starts
             // in "ada" and ends in the y of "byron", and both words are taken whole, giving 0 to
             // 18.
             Click(game, At(field, mid(1)));
             DragAcross(game, At(field, mid(1)), At(field, mid(14)));
         },
         "ada lovelace.byron", 18},
        {"a triple click selects everything",
         [&] { for (int i = 0; i < 3; ++i) Click(game, At(field, mid(5))); }, typed, 18},
        {"Shift+click extends from the caret",
         [&] {
             Click(game, At(field, b[8]));
             // Keeps the Shift+click from counting as the second click of a double click, which
             // would select by words.
             Pause(game);
             Click(game, At(field, b[16]), true);
         },
         "lace.byr", 16},
        {"Shift+click to the left keeps the first end",
         [&] {
             // Sets the fixed end at 8. Shift+click at 2 selects 2 to 8, and the next at 3 shrinks
             // that to 3 to 8, " love", with the caret on the moving end.
             Click(game, At(field, b[8]));
             Pause(game);
             Click(game, At(field, b[2]), true);
             Pause(game);
             Click(game, At(field, b[3]), true);
         },
         " love", 3},
    };
    for (const Case& c : cases) {
        c.gesture();
        EXPECT_TRUE(field.input->isFocused()) << c.what;
        EXPECT_EQ(field.input->GetSelectedText(), c.selected) << c.what;
        EXPECT_EQ(field.input->caretPosition(), c.caret) << c.what;
        Pause(game);
    }
    // The selection follows the pointer from its first pixels, before the press counts as a drag.
    Press(At(field, b[12]));
    game.Step();
    // One pixel past boundary 13, so the nearest boundary is 13 and just the dot, from 12 to 13,
    // is selected.
    Input::Queue({Input::EventType::PointerMove, At(field, b[13] + 1)});
    game.Step();
    EXPECT_EQ(field.input->GetSelectedText(), ".");
    Input::Queue({Input::EventType::PointerUp, At(field, b[13] + 1)});
    game.Step();
    Pause(game);
    // A selection made with the pointer is what typing replaces.
    DragAcross(game, At(field, b[0]), At(field, b[3]));
    Input::Queue(Typed("grace"));
    game.Step();
    // The drag had selected "ada", characters 0 to 3, so only that is replaced and the rest keeps
    // its place.
    EXPECT_EQ(field.input->GetText(), "grace lovelace.byron");
    Pause(game);

    // A password's words are hidden: a double click takes it all. Focus (the owner's Tab) selects
    // all too, where a click had placed the caret.
    const std::vector<float> masked = FontBoundaries("\u2022\u2022\u2022");
    Click(game, At(password, masked[1]));
    EXPECT_TRUE(password.input->isFocused());
    EXPECT_FALSE(field.input->isFocused());
    EXPECT_FALSE(password.input->hasSelection());
    // No Pause after the click before, so this one completes a double click. Taking just the first
    // word would tell an onlooker where the hidden space is; the whole value of 9 characters is
    // selected instead.
    Click(game, At(password, masked[1]));
    EXPECT_EQ(password.input->selectionAnchor(), 0);
    EXPECT_EQ(password.input->caretPosition(), 9);
    field.input->Focus();
    EXPECT_EQ(field.input->GetSelectedText(), "grace lovelace.byron");
}

TEST(InputField, ALongTextScrollsToKeepTheCaretInViewAndClicksFollowTheScroll) {
    GameHarness game(HarnessOptions::Bare());
    TextLayout::InstallMeasure();
    // Only 200 units wide, too narrow for 26 letters at this font size, so the text has to scroll.
    Field field = MakeFontField(false, 200);
    field.input->Focus();
    const std::string typed = "abcdefghijklmnopqrstuvwxyz";
    field.input->HandleEvent(Typed(typed));
    // Taken once, as the viewport stays put while the label moves inside it.
    const Rect viewport = field.input->node().Find("Viewport")->GetComponent<RectTransform>()->screenRect();
    // Read anew on every call, because the caret's place on screen changes with both its index and
    // the scroll.
    auto caretX = [&] { return field.input->_caret->node().GetComponent<RectTransform>()->screenRect().x; };
    EXPECT_LE(caretX(), viewport.x + viewport.width);
    EXPECT_GE(caretX(), viewport.x + viewport.width - 40) << "the text's end is shown at the right edge";
    // A click near the right edge lands on the letters shown there, not on those under it unscrolled.
    Click(game, {viewport.x + viewport.width - 2, viewport.center().y});
    // Near the right edge the closest boundary is the end of the text, 26. Ignoring the scroll
    // would give a letter from the middle.
    EXPECT_EQ(field.input->caretPosition(), static_cast<int>(typed.size()));
    field.input->HandleEvent(Key(KeyCode::Home));
    // Home has to scroll the label all the way back, so the start of the text meets the viewport's
    // left edge again.
    EXPECT_NEAR(caretX(), viewport.x, 1.0f);
    Pause(game);
    Click(game, {viewport.x + 1, viewport.center().y});
    EXPECT_EQ(field.input->caretPosition(), 0);
    // Deleting brings the rest back into view.
    field.input->HandleEvent(Key(KeyCode::A, false, true));
    field.input->HandleEvent(Key(KeyCode::Backspace));
    field.input->HandleEvent(Typed("ab"));
    // Text that fits again must leave no scroll behind: the label's left edge is back on the
    // viewport's, not shifted by what the long text needed.
    EXPECT_NEAR(field.text->node().GetComponent<RectTransform>()->screenRect().x, viewport.x, 0.5f);
}
