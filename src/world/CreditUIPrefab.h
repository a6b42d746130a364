#pragma once
// Builds the credits screen under a canvas: a warm veil over the scene, the scrolling blocks of
// names (the first with the game's logo), the close cross and the three hidden buttons in three
// corners, and hands them to a CreditUIController.

class Node;
class CreditUIController;

class CreditUIPrefab {
public:
    static CreditUIController& Create(Node& parent);
};
