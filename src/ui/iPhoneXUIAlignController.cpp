#include "ui/iPhoneXUIAlignController.h"

#include "platform/ui/RectTransform.h"
#include "platform/services/Services.h"

void iPhoneXUIAlignController::Start() {
    _localRectTransform = node().GetComponent<RectTransform>();
    if (!_localRectTransform || Services::Device().platform() != PlatformKind::IPhone) return;
    const std::string model = Services::Device().deviceModel();
    if (model == "iPhone10,3" || model == "iPhone10,6") {
        _localRectTransform->anchoredPosition += Vector2(0, _offsetY);
    }
}
