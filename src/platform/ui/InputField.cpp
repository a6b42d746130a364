#include "platform/ui/InputField.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Decodes UTF-8, dropping what is not a character: bad bytes and control characters (a pasted line
// break must not end up in an account name).
std::u32string Decode(std::string_view utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > utf8.size()) {
            ++i;
            continue;
        }
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            ++i;
            continue;
        }
        i += length;
        if (c < 0x20 || c == 0x7F || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) continue;
        out.push_back(c);
    }
    return out;
}

std::string Encode(std::u32string_view chars) {
    std::string out;
    for (char32_t c : chars) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool IsWordCharacter(char32_t c) {
    return c != U' ' && c != U'.' && c != U'-' && c != U'_';
}

std::string& MemoryClipboard() {
    static std::string clipboard;
    return clipboard;
}

}  // namespace

std::string InputField::GetText() const {
    return Encode(_chars);
}

void InputField::SetText(std::string_view utf8) {
    _chars = Decode(utf8);
    if (static_cast<int>(_chars.size()) > _characterLimit) _chars.resize(static_cast<size_t>(_characterLimit));
    _caretPos = _anchor = static_cast<int>(_chars.size());
    Refresh();
}

std::string InputField::GetSelectedText() const {
    const auto [from, to] = std::minmax(_caretPos, _anchor);
    return Encode(std::u32string_view(_chars).substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

void InputField::Focus() {
    TakeFocus();
    _anchor = 0;
    _caretPos = static_cast<int>(_chars.size());
    Refresh();
}

void InputField::TakeFocus() {
    _blinkStart = Time::time();
    if (isFocused()) return;
    if (InputField* other = _focused.Get(); other && other != this) other->Unfocus();
    _focused = this;
    // This frame's keys belong to whoever had the focus before (the Tab that moved it here).
    _handledFrame = Time::frameCount();
    Input::SetKeyboardCaptured(true);
    Refresh();
    if (_onFocusChanged) _onFocusChanged();
}

void InputField::Unfocus() {
    _pointerSelecting = false;
    if (_focused.Get() != this) return;
    _focused = nullptr;
    Input::SetKeyboardCaptured(false);
    _anchor = _caretPos;
    Refresh();
    if (_onFocusChanged) _onFocusChanged();
}

std::string InputField::GetClipboard() {
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
    }
    return MemoryClipboard();
}

void InputField::SetClipboard(const std::string& utf8) {
    MemoryClipboard() = utf8;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(utf8.c_str());
}

void InputField::HandleEvent(const Input::Event& e) {
    _blinkStart = Time::time();
    if (e.type == Input::EventType::Text) {
        Insert(Decode(e.text));
        return;
    }
    if (e.type != Input::EventType::Key) return;
    const int size = static_cast<int>(_chars.size());
    auto wordLeft = [&] {
        int i = _caretPos;
        while (i > 0 && !IsWordCharacter(_chars[static_cast<size_t>(i - 1)])) --i;
        while (i > 0 && IsWordCharacter(_chars[static_cast<size_t>(i - 1)])) --i;
        return i;
    };
    auto wordRight = [&] {
        int i = _caretPos;
        while (i < size && !IsWordCharacter(_chars[static_cast<size_t>(i)])) ++i;
        while (i < size && IsWordCharacter(_chars[static_cast<size_t>(i)])) ++i;
        return i;
    };
    // A password field hides its words too.
    const bool byWord = e.ctrl && !_password;
    switch (e.key) {
        case KeyCode::LeftArrow:
            if (hasSelection() && !e.shift) {
                MoveCaret(std::min(_caretPos, _anchor), false);
            } else {
                MoveCaret(byWord ? wordLeft() : _caretPos - 1, e.shift);
            }
            break;
        case KeyCode::RightArrow:
            if (hasSelection() && !e.shift) {
                MoveCaret(std::max(_caretPos, _anchor), false);
            } else {
                MoveCaret(byWord ? wordRight() : _caretPos + 1, e.shift);
            }
            break;
        case KeyCode::Home: case KeyCode::UpArrow: MoveCaret(0, e.shift); break;
        case KeyCode::End: case KeyCode::DownArrow: MoveCaret(size, e.shift); break;
        case KeyCode::Backspace:
            if (!hasSelection()) MoveCaret(byWord ? wordLeft() : _caretPos - 1, true);
            DeleteSelection();
            break;
        case KeyCode::Delete:
            if (!hasSelection()) MoveCaret(byWord ? wordRight() : _caretPos + 1, true);
            DeleteSelection();
            break;
        case KeyCode::A:
            if (e.ctrl) {
                _anchor = 0;
                MoveCaret(size, true);
            }
            break;
        case KeyCode::C:
            if (e.ctrl && hasSelection() && !_password) SetClipboard(GetSelectedText());
            break;
        case KeyCode::X:
            if (e.ctrl && hasSelection() && !_password) {
                SetClipboard(GetSelectedText());
                DeleteSelection();
            }
            break;
        case KeyCode::V:
            if (e.ctrl) Insert(Decode(GetClipboard()));
            break;
        case KeyCode::Return:
            if (_onSubmit) _onSubmit();
            break;
        case KeyCode::Tab:
            if (_onTab) _onTab();
            break;
        case KeyCode::Escape:
            if (_onCancel) _onCancel();
            break;
        default: break;
    }
}

void InputField::Insert(std::u32string_view chars) {
    DeleteSelection();
    const int room = _characterLimit - static_cast<int>(_chars.size());
    if (room <= 0 || chars.empty()) return;
    chars = chars.substr(0, static_cast<size_t>(room));
    _chars.insert(static_cast<size_t>(_caretPos), chars);
    _caretPos += static_cast<int>(chars.size());
    _anchor = _caretPos;
    Changed();
}

void InputField::DeleteSelection() {
    if (!hasSelection()) return;
    const auto [from, to] = std::minmax(_caretPos, _anchor);
    _chars.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    _caretPos = _anchor = from;
    Changed();
}

void InputField::MoveCaret(int to, bool extend) {
    _caretPos = std::clamp(to, 0, static_cast<int>(_chars.size()));
    if (!extend) _anchor = _caretPos;
    Refresh();
}

void InputField::Changed() {
    Refresh();
    if (_onChanged) _onChanged();
}

float InputField::TextX(Vector2 screen) const {
    auto* rect = _text ? _text->node().GetComponent<RectTransform>() : nullptr;
    if (!rect) return 0;
    const Rect placed = rect->screenRect();
    const float width = rect->size().x;
    if (placed.width <= 0 || width <= 0) return 0;
    return (screen.x - placed.x) * width / placed.width - TextLeft(Boundaries().back());
}

int InputField::CaretIndexAt(Vector2 screen) const {
    if (!_text) return _caretPos;
    const float x = TextX(screen);
    const std::vector<float>& bounds = Boundaries();
    // The first boundary at or past x, or the one before it if that is nearer.
    const auto next = std::lower_bound(bounds.begin(), bounds.end(), x);
    if (next == bounds.end()) return static_cast<int>(bounds.size()) - 1;
    int at = static_cast<int>(next - bounds.begin());
    if (at > 0 && x - bounds[static_cast<size_t>(at - 1)] < *next - x) --at;
    return at;
}

std::pair<int, int> InputField::WordAt(int at) const {
    const int size = static_cast<int>(_chars.size());
    if (size == 0) return {0, 0};
    at = std::clamp(at, 0, size - 1);
    const bool word = IsWordCharacter(_chars[static_cast<size_t>(at)]);
    int from = at, to = at + 1;
    while (from > 0 && IsWordCharacter(_chars[static_cast<size_t>(from - 1)]) == word) --from;
    while (to < size && IsWordCharacter(_chars[static_cast<size_t>(to)]) == word) ++to;
    return {from, to};
}

void InputField::OnPointerDown(const PointerEventData& e) {
    if (!CanvasGroup::InteractableAt(node())) return;
    TakeFocus();
    const int size = static_cast<int>(_chars.size());
    _byWords = false;
    _pointerSelecting = true;
    if (e.clickCount >= 3 || (e.clickCount == 2 && _password)) {
        // A password's words are hidden: a double click takes all of it.
        _anchor = 0;
        _caretPos = size;
        _pointerSelecting = false;
    } else if (e.clickCount == 2) {
        // The character under the pointer, not the boundary nearest to it, names the word.
        const std::vector<float>& bounds = Boundaries();
        const int under =
            static_cast<int>(std::upper_bound(bounds.begin(), bounds.end(), TextX(e.position)) - bounds.begin()) - 1;
        std::tie(_wordFrom, _wordTo) = WordAt(under);
        _anchor = _wordFrom;
        _caretPos = _wordTo;
        _byWords = true;
    } else {
        _caretPos = CaretIndexAt(e.position);
        if (!e.shift) _anchor = _caretPos;
    }
    Refresh();
}

void InputField::OnDrag(const PointerEventData& e) {
    if (_pointerSelecting) SelectTo(e.position);
}

void InputField::OnPointerUp(const PointerEventData& e) {
    if (_pointerSelecting) SelectTo(e.position);
    _pointerSelecting = false;
}

void InputField::SelectTo(Vector2 screen) {
    if (!isFocused()) return;
    const int at = CaretIndexAt(screen);
    int anchor = _anchor, caret = at;
    if (_byWords) {
        if (at < _wordFrom) {
            anchor = _wordTo;
            caret = WordAt(at).first;
        } else if (at > _wordTo) {
            anchor = _wordFrom;
            caret = WordAt(at - 1).second;
        } else {
            anchor = _wordFrom;
            caret = _wordTo;
        }
    }
    if (anchor == _anchor && caret == _caretPos) return;
    _anchor = anchor;
    _caretPos = caret;
    _blinkStart = Time::time();
    Refresh();
}

void InputField::Update() {
    // A drag follows the pointer from the first pixel, before the event system calls it a drag.
    if (_pointerSelecting) {
        if (Input::GetMouseButton())
            SelectTo(Input::mousePosition());
        else
            _pointerSelecting = false;
    }
    // A frame's keys go to one field: a Tab that moves the focus is not read again by the next.
    if (isFocused() && _handledFrame != Time::frameCount()) {
        _handledFrame = Time::frameCount();
        // A handler (Enter, Tab) may move the focus or close the field's window.
        const std::vector<Input::Event> events = Input::keyboardEvents();
        for (const auto& e : events) {
            if (!isFocused()) break;
            HandleEvent(e);
        }
    }
    if (_caret) {
        const bool on = isFocused() && std::fmod(Time::time() - _blinkStart, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
        _caret->node().SetActive(on);
    }
}

void InputField::OnDisable() {
    Unfocus();
}

void InputField::OnDestroy() {
    Unfocus();
}

std::u32string InputField::Shown() const {
    return _password ? std::u32string(_chars.size(), U'\u2022') : _chars;
}

float InputField::TextWidth(std::u32string_view chars) const {
    if (!_text || chars.empty()) return 0;
    Text& text = *_text;
    const std::string keep = text.text;
    auto measure = [&](std::string utf8) {
        text.text = std::move(utf8);
        return text.preferredWidth();
    };
    float width = 0;
    if (chars.back() == U' ') {
        // A line's measure drops its trailing spaces, but a caret after a typed space moves on:
        // measure up to a bar after them, less the bar.
        width = measure(Encode(chars) + "|") - measure("|");
    } else {
        width = measure(Encode(chars));
    }
    text.text = keep;
    return width;
}

const std::vector<float>& InputField::Boundaries() const {
    const std::u32string shown = Shown();
    std::string key = _text ? _text->font + '\n' + std::to_string(_text->fontSize) + (_text->bold ? "b" : "") : "";
    key += '\n' + Encode(shown);
    if (key != _boundariesKey || _boundaries.size() != shown.size() + 1) {
        _boundariesKey = std::move(key);
        _boundaries.assign(shown.size() + 1, 0.0f);
        const std::u32string_view view(shown);
        // Kerning makes a prefix narrower than the sum of its letters: measure each prefix whole.
        for (size_t i = 1; i <= shown.size(); ++i)
            _boundaries[i] = std::max(_boundaries[i - 1], TextWidth(view.substr(0, i)));
    }
    return _boundaries;
}

float InputField::TextLeft(float textWidth) const {
    if (!_text) return 0;
    auto* rect = _text->node().GetComponent<RectTransform>();
    const float room = (rect ? rect->size().x : 0) - textWidth;
    if (room <= 0) return 0;
    switch (_text->alignment) {
        case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: return room / 2;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return room;
        default: return 0;
    }
}

void InputField::Refresh() {
    if (!_text) return;
    _text->text = Encode(Shown());
    if (_placeholder) _placeholder->node().SetActive(_chars.empty());
    const std::vector<float>& bounds = Boundaries();
    const float textWidth = bounds.back();
    const float left = TextLeft(textWidth);
    // A text wider than its label scrolls so that the caret stays in view; the builder clips it.
    if (auto* rect = _text->node().GetComponent<RectTransform>()) {
        const float room = std::max(1.0f, rect->size().x - kCaretMargin);
        const float caretX = bounds[static_cast<size_t>(_caretPos)];
        if (textWidth <= room) {
            _scroll = 0;
        } else {
            _scroll = std::clamp(_scroll, caretX - room, caretX);
            _scroll = std::clamp(_scroll, 0.0f, textWidth - room);
        }
        Vector3 offset = _text->node().transform.localPosition();
        offset.x = -_scroll;
        _text->node().transform.SetLocalPosition(offset);
    }
    if (_caret) {
        if (auto* rect = _caret->node().GetComponent<RectTransform>())
            rect->anchoredPosition.x = left + bounds[static_cast<size_t>(_caretPos)];
    }
    if (_selection) {
        const auto [from, to] = std::minmax(_caretPos, _anchor);
        const bool shownSelection = isFocused() && from != to;
        _selection->node().SetActive(shownSelection);
        if (auto* rect = _selection->node().GetComponent<RectTransform>(); rect && shownSelection) {
            rect->anchoredPosition.x = left + bounds[static_cast<size_t>(from)];
            rect->sizeDelta.x = bounds[static_cast<size_t>(to)] - bounds[static_cast<size_t>(from)];
        }
    }
}
