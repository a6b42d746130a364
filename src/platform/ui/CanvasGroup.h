#pragma once
// Alpha and interactivity for a whole subtree: alphas multiply down the tree; a group that is not
// interactable disables every button below it (they still catch the pointer); one that does not
// block raycasts lets the pointer through.

#include "platform/Node.h"

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Product of the alphas of every group from `node` up (stopping at one that ignores parents).
    static float AlphaAt(const Node& node);
    // Whether every group from `node` up is interactable.
    static bool InteractableAt(const Node& node);
    static bool BlocksRaycastsAt(const Node& node);
};
