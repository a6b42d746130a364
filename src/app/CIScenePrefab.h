#pragma once
// Builds the title's interface under a canvas: one logo per language (all hidden but the current
// language's once the scene starts) and the CISceneController that runs the title.

class Node;
class CISceneController;

class CIScenePrefab {
public:
    static CISceneController& Create(Node& parent);
};
