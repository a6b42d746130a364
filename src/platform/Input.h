#pragma once
// Pointer and key input for the frame, as the game reads it: the pointer (mouse or one finger) in
// screen pixels with the origin bottom-left, and the keys the game knows. The main loop feeds raw
// events; the event system routes the pointer to the user interface. A text field that has the
// focus takes the keyboard: it reads the frame's key and text events, and the game sees no keys.

#include <string>
#include <vector>

#include "platform/Math.h"

enum class KeyCode {
    None, Escape, UpArrow, DownArrow, LeftArrow, RightArrow, Return, Space,
    // Text editing.
    Tab, Backspace, Delete, Home, End, A, C, V, X,
};

class Input {
public:
    static bool GetMouseButtonDown(int button = 0) { return button == 0 && _pressedThisFrame; }
    static bool GetMouseButton(int button = 0) { return button == 0 && _held; }
    static bool GetMouseButtonUp(int button = 0) { return button == 0 && _releasedThisFrame; }
    static Vector2 mousePosition() { return _position; }
    // False for every key while the keyboard is captured.
    static bool GetKeyDown(KeyCode key);

    static bool multiTouchEnabled;

    // ---- main loop ----
    enum class EventType { PointerDown, PointerMove, PointerUp, Key, Text };
    struct Event {
        EventType type;
        Vector2 position{0, 0};  // screen pixels, bottom-left origin
        KeyCode key = KeyCode::None;
        std::string text;        // Text: what was typed (UTF-8)
        bool shift = false;      // Key, PointerDown: modifiers held
        bool ctrl = false;
        bool repeat = false;     // Key: a held key repeating (text fields only)
        int clicks = 0;          // PointerDown: the platform's click count (0: the event system counts)
    };
    static void Queue(const Event& event) { _queued.push_back(event); }
    // Applies the queued events to this frame's state and returns them for routing.
    static std::vector<Event> BeginFrame();
    static void Reset();

    // ---- text fields ----
    // This frame's key and text events, in the order they came.
    static const std::vector<Event>& keyboardEvents() { return _keyboard; }
    // Set while a text field has the focus; also turns the platform's text input on and off.
    static void SetKeyboardCaptured(bool captured);
    static bool keyboardCaptured() { return _captured; }

private:
    static inline bool _pressedThisFrame = false;
    static inline bool _releasedThisFrame = false;
    static inline bool _held = false;
    static inline Vector2 _position{0, 0};
    static inline std::vector<KeyCode> _keysDown;
    static inline std::vector<Event> _keyboard;
    static inline std::vector<Event> _queued;
    static inline bool _captured = false;
};
