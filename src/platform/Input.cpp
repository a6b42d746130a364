#include "platform/Input.h"

#include <algorithm>

bool Input::multiTouchEnabled = true;

bool Input::GetKeyDown(KeyCode key) { return std::find(_keysDown.begin(), _keysDown.end(), key) != _keysDown.end(); }

std::vector<Input::Event> Input::BeginFrame() {
    _pressedThisFrame = false;
    _releasedThisFrame = false;
    _keysDown.clear();
    std::vector<Event> events = std::move(_queued);
    _queued.clear();
    for (const auto& e : events) {
        switch (e.type) {
            case EventType::PointerDown:
                _pressedThisFrame = true;
                _held = true;
                _position = e.position;
                break;
            case EventType::PointerMove: _position = e.position; break;
            case EventType::PointerUp:
                _releasedThisFrame = true;
                _held = false;
                _position = e.position;
                break;
            case EventType::Key: _keysDown.push_back(e.key); break;
        }
    }
    return events;
}

void Input::Reset() {
    _pressedThisFrame = _releasedThisFrame = _held = false;
    _keysDown.clear();
    _queued.clear();
}
