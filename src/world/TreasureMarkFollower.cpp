#include "world/TreasureMarkFollower.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

void TreasureMarkFollower::LateUpdate() {
    Camera* camera = Camera::main();
    auto* rect = node().GetComponent<RectTransform>();
    if (!camera || !rect || !_country || !_globe) return;
    const Vector3 ground = _country->transform.position();
    const Vector3 normal = glm::normalize(ground - _globe->transform.position());
    const Vector3 point = ground + normal * _lift;
    const Vector3 screen = camera->WorldToScreenPoint(point);
    rect->anchorMin = rect->anchorMax = {0, 0};
    Vector2 at = Vector2(screen.x, screen.y) / Canvas::ScaleFactor();
    if (_keepBelow && _keepBelow->activeInHierarchy()) {
        if (auto* notice = _keepBelow->GetComponent<RectTransform>()) {
            const Rect below = notice->canvasRect();
            const Rect mark = rect->canvasRect();
            const bool across = at.x + mark.width * 0.5f > below.x && at.x - mark.width * 0.5f < below.x + below.width;
            // The mark stands on its point: its top is the point plus its height.
            if (across) at.y = std::min(at.y, below.y - _gap - mark.height);
        }
    }
    rect->anchoredPosition = at;
    // Seen edge-on near the rim, gone behind it.
    const float facing = glm::dot(normal, glm::normalize(camera->transform().position() - ground));
    if (_group) _group->alpha = screen.z > 0 ? std::clamp((facing - 0.05f) * 5.0f, 0.0f, 1.0f) : 0.0f;
}
