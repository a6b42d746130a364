#include "board/TutorialHandView.h"

#include "platform/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void TutorialHandView::LateUpdate() {
    Image* image = _image.Get();
    if (!image) return;
    Node* target = _target.Get();
    Camera* camera = Camera::main();
    auto* frame = node().GetComponent<RectTransform>();
    const bool shown = target && target->activeInHierarchy() && camera && frame;
    image->node().SetActive(shown);
    if (!shown) return;
    const Vector3 screen = camera->WorldToScreenPoint(target->transform.position());
    const Rect rect = frame->screenRect();
    auto* imageRect = image->node().GetComponent<RectTransform>();
    if (imageRect) imageRect->anchoredPosition = (Vector2(screen) - rect.center()) / Canvas::ScaleFactor();
}
