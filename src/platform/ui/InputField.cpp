#include "platform/ui/InputField.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Time.h"
#include "platform/ui/Button.h"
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
    if (InputField* other = _focused.Get(); other && other != this) other->Unfocus();
    _focused = this;
    // This frame's keys belong to whoever had the focus before (the Tab that moved it here).
    _handledFrame = Time::frameCount();
    Input::SetKeyboardCaptured(true);
    _anchor = 0;
    _caretPos = static_cast<int>(_chars.size());
    _blinkStart = Time::time();
    Refresh();
}

void InputField::Unfocus() {
    if (_focused.Get() != this) return;
    _focused = nullptr;
    Input::SetKeyboardCaptured(false);
    _anchor = _caretPos;
    Refresh();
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

void InputField::Awake() {
    // A tap on the field's face gives it the focus.
    if (auto* button = node().GetComponent<Button>()) button->AddListener([this] { Focus(); });
}

void InputField::Update() {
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
    text.text = Encode(chars);
    const float width = text.preferredWidth();
    text.text = keep;
    return width;
}

void InputField::Refresh() {
    if (!_text) return;
    const std::u32string shown = Shown();
    _text->text = Encode(shown);
    if (_placeholder) _placeholder->node().SetActive(_chars.empty());
    const std::u32string_view view(shown);
    if (_caret) {
        if (auto* rect = _caret->node().GetComponent<RectTransform>())
            rect->anchoredPosition.x = TextWidth(view.substr(0, static_cast<size_t>(_caretPos)));
    }
    if (_selection) {
        const auto [from, to] = std::minmax(_caretPos, _anchor);
        const bool shownSelection = isFocused() && from != to;
        _selection->node().SetActive(shownSelection);
        if (auto* rect = _selection->node().GetComponent<RectTransform>(); rect && shownSelection) {
            const float left = TextWidth(view.substr(0, static_cast<size_t>(from)));
            rect->anchoredPosition.x = left;
            rect->sizeDelta.x = TextWidth(view.substr(0, static_cast<size_t>(to))) - left;
        }
    }
}
