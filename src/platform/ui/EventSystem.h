#pragma once
// Routes the pointer to the user interface: the topmost graphic under the pointer that catches it
// decides who receives the press; its nearest Button gets the click on release over the same
// button, its nearest pointer handler gets down/up and, once the pointer has moved past the drag
// threshold, begin/drag/end. A drag that starts cancels the pending click of a button below a
// scroll list, as on a phone. Presses in quick succession at one place count as a double or
// triple click.

#include <vector>

#include "platform/Input.h"
#include "platform/Object.h"

class Node;
class Graphic;
class Button;
class IPointerHandler;

class EventSystem {
public:
    static constexpr float kDragThresholdPixels = 10.0f;
    // Presses this close in game time and place count as one double (or triple) click where the
    // platform does not count them itself (headless, scripted input).
    static constexpr double kMultiClickSeconds = 0.5;
    static constexpr float kMultiClickPixels = 8.0f;

    // Main loop: route this frame's pointer events.
    static void Process(const std::vector<Input::Event>& events);
    // The topmost graphic under a screen point that catches the pointer, or null.
    static Graphic* RaycastTop(Vector2 screen);
    // Every graphic under the point that catches the pointer, topmost first.
    static std::vector<Graphic*> RaycastAll(Vector2 screen);
    // Whether the pointer is over any user-interface graphic now.
    static bool IsPointerOverUI();
    static void Reset();
};
