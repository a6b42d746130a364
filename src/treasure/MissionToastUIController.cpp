#include "treasure/MissionToastUIController.h"

#include "platform/ui/RectTransform.h"

void MissionToastUIController::Start() {
    if (!_localRectTransform) _localRectTransform = node().GetComponent<RectTransform>();
    if (RectTransform* rect = _localRectTransform.Get()) _originPos = rect->anchoredPosition;
    if (Node* icon = _giftIconObj.Get()) {
        if (auto* rect = icon->GetComponent<RectTransform>()) _giftIconOriginPos = rect->anchoredPosition;
    }
}

void MissionToastUIController::PlayOnAction(int /*missionIndex*/) {}
