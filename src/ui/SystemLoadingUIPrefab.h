#pragma once
// Builds the please-wait overlay under a canvas: a dimmer over the whole screen and a small
// rounded card with the emblem and the animated "Loading" label, handed to a
// SystemLoadingUIController.

class Node;
class SystemLoadingUIController;

class SystemLoadingUIPrefab {
public:
    static SystemLoadingUIController& Create(Node& parent);
};
