#pragma once
// Builds the loading screen under a node: the sky with its clouds and hills, the floating emblem
// and the "Loading" label. The loading scene shows it as its whole screen (Screen) and the other
// scenes as the loading panel they open before a change of scene (Create).

class Node;
class Text;
class LoadingUIController;

class LoadingUIPrefab {
public:
    static LoadingUIController& Create(Node& parent);
    // The screen's nodes under `root`; returns the label.
    static Text& Screen(Node& root);
};
