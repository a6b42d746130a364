#include "platform/Input.h"

#include <SDL.h>

#include <algorithm>

bool Input::multiTouchEnabled = true;

bool Input::GetKeyDown(KeyCode key) {
    return !_captured && std::find(_keysDown.begin(), _keysDown.end(), key) != _keysDown.end();
}

std::vector<Input::Event> Input::BeginFrame() {
    _pressedThisFrame = false;
    _releasedThisFrame = false;
    _keysDown.clear();
    _keyboard.clear();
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
            case EventType::Key:
                if (!e.repeat) _keysDown.push_back(e.key);
                _keyboard.push_back(e);
                break;
            case EventType::Text: _keyboard.push_back(e); break;
        }
    }
    return events;
}

void Input::SetKeyboardCaptured(bool captured) {
    if (_captured == captured) return;
    _captured = captured;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (captured) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

void Input::Reset() {
    _pressedThisFrame = _releasedThisFrame = _held = false;
    _keysDown.clear();
    _keyboard.clear();
    _queued.clear();
    _captured = false;
}
