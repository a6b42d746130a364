#pragma once
// Builds the play lesson's panel: the dimming background with the lesson's own swipe surface,
// the marker for a building on the board, the demonstrating hand (a point over the board in
// `world` and its picture on the canvas), Agnes with her speech bubble, the touch guide, the
// full-screen tap area and the skip button; its swipe surface goes to `session`. Used by the
// in-game scene.

class Node;
class PlaySceneManager;
class TutorialUIController;

class TutorialUIPrefab {
  public:
    static TutorialUIController& Create(Node& parent, Node& world, PlaySceneManager& session);
};
