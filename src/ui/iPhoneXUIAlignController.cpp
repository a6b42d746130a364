#include "ui/iPhoneXUIAlignController.h"

#include "platform/ui/RectTransform.h"
#include "ui/PendingServices.h"

void iPhoneXUIAlignController::Start() {
    _localRectTransform = node().GetComponent<RectTransform>();
    if (!_localRectTransform || !PendingServices::IsIPhone()) return;
    const std::string model = PendingServices::DeviceModel();
    if (model == "iPhone10,3" || model == "iPhone10,6") {
        _localRectTransform->anchoredPosition += Vector2(0, _offsetY);
    }
}
