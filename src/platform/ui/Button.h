#pragma once
// A clickable graphic: a click fires when the pointer is pressed and released over it while it is
// interactable and every CanvasGroup above it lets it be. Its target graphic is tinted by state.

#include <functional>
#include <vector>

#include "platform/ui/Graphic.h"

class Button : public Component {
public:
    bool interactable = true;
    Color normalColor = Color::White();
    Color pressedColor{0.85f, 0.85f, 0.85f, 1.0f};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};

    void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    // Runs the listeners (what a click does). A listener may add or remove listeners.
    void Invoke();

    bool isPressed() const { return _pressed; }
    void SetPressed(bool pressed) { _pressed = pressed; }
    // Interactable here and through every CanvasGroup above, and on an active node.
    bool IsInteractable() const;
    // The tint the state gives its graphic.
    Color StateColor() const;

private:
    std::vector<std::function<void()>> _listeners;
    bool _pressed = false;
};
