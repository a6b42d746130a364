#pragma once
// Builds the cut-scene panel: one full-screen picture group per cut scene (the opening's three
// pictures, the desert, the ending and the balloon flight with its whale balloon), each story
// scene's title on a ribbon, Agnes at the foot of the picture, the tap prompt and a full-screen
// tap area. Used by the play scene.

class Node;
class CutSceneUIController;

class CutScenePrefab {
  public:
    static CutSceneUIController& Create(Node& parent);
};
