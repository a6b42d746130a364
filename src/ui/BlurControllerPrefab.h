#pragma once
// Adds a scene's blur object ("BlurController") under `parent`.

class BlurController;
class Node;

class BlurControllerPrefab {
public:
    static BlurController& Create(Node& parent);
};
