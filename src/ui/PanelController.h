#pragma once
// The base of every panel that slides in over a scene: shows and hides it with the panel's two
// animation clips, "Popup_Appear" and "Popup_Disappear", and parks a hidden panel inactive at
// (0, 5000, 0). A closed panel stays active for 0.25 s while it plays its disappear clip; showing
// it again in that time cancels the hide. Lives with its scene, like the panel it sits on.

#include "platform/Behaviour.h"
#include "platform/Math.h"

class PanelController : public Behaviour {
public:
    static constexpr float kHideDelay = 0.25f;
    static constexpr const char* kAppearClip = "Popup_Appear";
    static constexpr const char* kDisappearClip = "Popup_Disappear";
    static constexpr const char* kHideRoutine = "DelayedHidePanel";
    static Vector3 ParkedPosition() { return {0, 5000, 0}; }

    // The flag plays no part in showing: popups pass true, overlays false.
    void SetOnPanel(bool isPopupSound);
    void ClosePanel();
    void CloseImmediate();
    // Active and in place, which includes the 0.25 s of its disappear clip.
    bool IsPanelShown() const;

    // Gives a panel node its two clips: the panel fades (a CanvasGroup on it) while `window`, its
    // visible box, pops in with a small overshoot and shrinks away. Prefabs call this once.
    static void AddPanelClips(Node& panel, Node* window);

protected:
    // The panels close themselves as their scene starts, unless something showed them already.
    void CloseOnStart();

private:
    Routine DelayedHide();
};
