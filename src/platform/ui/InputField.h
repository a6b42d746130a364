#pragma once
// A one-line text field: typed text (the platform's text input, so input methods and keyboard
// layouts work), a blinking caret, a selection made with Shift and the arrow, Home and End keys or
// Ctrl+A, cut, copy and paste through the clipboard, and password masking. With the pointer it
// works as a desktop field: a click puts the caret at the character boundary under it (measured
// with the label's font, on the masked text for a password), a drag selects, a double click
// selects a word (a password as a whole), a triple click everything, Shift+click extends the
// selection. Focus() (the owner's Tab) selects everything. While it has the focus it holds the
// keyboard (Input::SetKeyboardCaptured), so the game sees no keys. Enter, Tab and Escape go to its
// owner. Lives on its node; only one field has the focus at a time.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/ui/PointerHandler.h"

class Image;
class RectTransform;
class Text;

class InputField : public Behaviour, public IPointerHandler {
public:
    static constexpr const char* kMaskCharacter = "\u2022";
    static constexpr double kCaretBlinkSeconds = 0.53;
    // Room kept right of the caret when a long text scrolls, in canvas units.
    static constexpr float kCaretMargin = 4.0f;

    // Set up by whoever builds the field: the label that shows the text, the hint shown while it
    // is empty, and the caret and selection bars (children of the label's parent).
    Ref<Text> _text, _placeholder;
    Ref<Image> _caret, _selection;
    bool _password = false;
    int _characterLimit = 64;  // characters, not bytes

    std::function<void()> _onSubmit;  // Enter
    std::function<void()> _onTab;     // Tab
    std::function<void()> _onCancel;  // Escape
    std::function<void()> _onChanged;
    std::function<void()> _onFocusChanged;  // gained or lost the focus

    // The field's text as UTF-8.
    std::string GetText() const;
    void SetText(std::string_view utf8);

    // Takes the focus and selects the whole text.
    void Focus();
    void Unfocus();
    bool isFocused() const { return _focused.Get() == this; }
    static InputField* focused() { return _focused.Get(); }

    // Caret and selection in characters; the selection runs between the anchor and the caret.
    int caretPosition() const { return _caretPos; }
    int selectionAnchor() const { return _anchor; }
    bool hasSelection() const { return _caretPos != _anchor; }
    std::string GetSelectedText() const;

    // One key or text event, as the field handles those of the frame while it has the focus.
    void HandleEvent(const Input::Event& event);

    // The character boundary nearest to a screen point (only its x counts), 0..length.
    int CaretIndexAt(Vector2 screen) const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

    // The process's clipboard: the desktop's while a window is open, else one kept in memory.
    static std::string GetClipboard();
    static void SetClipboard(const std::string& utf8);

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void TakeFocus();
    void SelectTo(Vector2 screen);
    // The run of word (or of non-word) characters around character `at`.
    std::pair<int, int> WordAt(int at) const;
    // Caret offsets of every boundary of the shown text, from the label's left edge.
    const std::vector<float>& Boundaries() const;
    float TextLeft(float textWidth) const;
    // A screen point's x from the start of the shown text, in the label's units.
    float TextX(Vector2 screen) const;
    void Insert(std::u32string_view chars);
    void DeleteSelection();
    void MoveCaret(int to, bool extend);
    void Changed();
    void Refresh();
    float TextWidth(std::u32string_view chars) const;
    std::u32string Shown() const;

    std::u32string _chars;
    int _caretPos = 0;
    int _anchor = 0;
    double _blinkStart = 0;
    float _scroll = 0;  // how far a long text is moved left, in canvas units
    bool _pointerSelecting = false;
    bool _byWords = false;  // a double click's drag grows by whole words
    int _wordFrom = 0, _wordTo = 0;
    mutable std::vector<float> _boundaries;
    mutable std::string _boundariesKey;  // font, size and text they were measured for
    static inline Ref<InputField> _focused;
    static inline int _handledFrame = -1;
};
