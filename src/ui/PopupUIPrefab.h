#pragma once
// Builds a scene's message box under a canvas: the dimmer, the rounded window, the title and
// message labels, the OK and Cancel pill buttons (each with its "Text"), the single-button anchor
// and the close cross, and hands them to a PopupUIController. Paths: "<canvas>/PopupUI/OkButton".

class Node;
class PopupUIController;

class PopupUIPrefab {
public:
    static PopupUIController& Create(Node& parent);
};
