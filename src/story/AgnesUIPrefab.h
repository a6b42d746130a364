#pragma once
// Builds Agnes's overlay: a full-screen dimmer, Agnes at the foot of the screen in her dress, a
// speech bubble with her text, and the No and Yes buttons of the question form.

class Node;
class AgnesUIController;

class AgnesUIPrefab {
  public:
    static AgnesUIController& Create(Node& parent);
};
