#include "ui/PanelController.h"

#include "platform/Tween.h"
#include "platform/ui/Animation.h"
#include "platform/ui/CanvasGroup.h"

void PanelController::SetOnPanel(bool /*isPopupSound*/) {
    StopRoutine(kHideRoutine);
    node().SetActive(true);
    transform().SetLocalPosition({0, 0, 0});
    if (auto* animation = node().GetComponent<Animation>()) animation->Play(kAppearClip);
}

void PanelController::ClosePanel() {
    if (!node().activeInHierarchy()) {
        // Nothing to animate on a hidden panel (or one whose parent is hidden).
        CloseImmediate();
        return;
    }
    if (auto* animation = node().GetComponent<Animation>()) animation->Play(kDisappearClip);
    StopRoutine(kHideRoutine);
    StartRoutine(DelayedHide(), kHideRoutine);
}

void PanelController::CloseImmediate() {
    StopRoutine(kHideRoutine);
    node().SetActive(false);
    transform().SetLocalPosition(ParkedPosition());
}

bool PanelController::IsPanelShown() const {
    return node().activeSelf() && transform().localPosition() == Vector3(0, 0, 0);
}

void PanelController::CloseOnStart() {
    if (!IsPanelShown()) ClosePanel();
}

Routine PanelController::DelayedHide() {
    co_await Wait(kHideDelay);
    node().SetActive(false);
    transform().SetLocalPosition(ParkedPosition());
}

void PanelController::AddPanelClips(Node& panel, Node* window) {
    if (!panel.GetComponent<CanvasGroup>()) panel.AddComponent<CanvasGroup>();
    auto* animation = panel.GetComponent<Animation>();
    if (!animation) animation = &panel.AddComponent<Animation>();
    Ref<Node> box(window);
    animation->AddClip(kAppearClip, {[box](Node& node) {
                                         auto& group = *node.GetComponent<CanvasGroup>();
                                         group.alpha = 0;
                                         Tween::Fade(group, 1.0f, 0.18f, Ease::OutQuad);
                                         if (Node* w = box.Get()) {
                                             // The clip has already ended the panel's own tweens.
                                             if (w != &node) Tween::Kill(*w);
                                             w->transform.SetLocalScale(Vector3(0.82f));
                                             Tween::Scale(*w, 1.0f, 0.25f, Ease::OutBack);
                                         }
                                     },
                                     kHideDelay});
    animation->AddClip(kDisappearClip, {[box](Node& node) {
                                            auto& group = *node.GetComponent<CanvasGroup>();
                                            Tween::Fade(group, 0.0f, 0.2f, Ease::InQuad);
                                            if (Node* w = box.Get()) {
                                                if (w != &node) Tween::Kill(*w);
                                                Tween::Scale(*w, 0.9f, 0.2f, Ease::InQuad);
                                            }
                                        },
                                        kHideDelay});
}
