#pragma once
// Builds the conversation panel: the two characters at the foot of the screen, a speech bubble
// for each, the book and the whale balloon of the opening, the tap prompt and a full-screen tap
// area. Used by the play scene.

class Node;
class ConversationSceneUIController;

class ConversationScenePrefab {
  public:
    static ConversationSceneUIController& Create(Node& parent);
};
