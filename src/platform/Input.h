#pragma once
// Pointer and key input for the frame, as the game reads it: the pointer (mouse or one finger) in
// screen pixels with the origin bottom-left, and the keys the game knows. The main loop feeds raw
// events; the event system routes the pointer to the user interface.

#include <vector>

#include "platform/Math.h"

enum class KeyCode { None, Escape, UpArrow, DownArrow, LeftArrow, RightArrow, Return, Space };

class Input {
public:
    static bool GetMouseButtonDown(int button = 0) { return button == 0 && _pressedThisFrame; }
    static bool GetMouseButton(int button = 0) { return button == 0 && _held; }
    static bool GetMouseButtonUp(int button = 0) { return button == 0 && _releasedThisFrame; }
    static Vector2 mousePosition() { return _position; }
    static bool GetKeyDown(KeyCode key);
    static bool multiTouchEnabled;

    // ---- main loop ----
    enum class EventType { PointerDown, PointerMove, PointerUp, Key };
    struct Event {
        EventType type;
        Vector2 position{0, 0};  // screen pixels, bottom-left origin
        KeyCode key = KeyCode::None;
    };
    static void Queue(const Event& event) { _queued.push_back(event); }
    // Applies the queued events to this frame's state and returns them for routing.
    static std::vector<Event> BeginFrame();
    static void Reset();

private:
    static inline bool _pressedThisFrame = false;
    static inline bool _releasedThisFrame = false;
    static inline bool _held = false;
    static inline Vector2 _position{0, 0};
    static inline std::vector<KeyCode> _keysDown;
    static inline std::vector<Event> _queued;
};
