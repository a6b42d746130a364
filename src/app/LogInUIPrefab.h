#pragma once
// Builds the login panel: a card at the foot of the screen with the sign-in and guest buttons
// (and the second platform's sign-in, hidden), over the title's globe. Used by the title scene.

class Node;
class LogInUIController;

class LogInUIPrefab {
public:
    static LogInUIController& Create(Node& parent);
};
