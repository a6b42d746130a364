#include "world/SpriteChangeController.h"

#include "platform/Debug.h"
#include "platform/ui/Image.h"

void SpriteChangeController::SetSprite(int index, bool isSetNativeSize) {
    if (index < 0 || index >= static_cast<int>(_sprite.size())) {
        Debug::LogWarning("SpriteChangeController on " + node().Path() + ": no picture " + std::to_string(index));
        return;
    }
    _spriteIndex = index;
    auto* image = node().GetComponent<Image>();
    if (!image) return;
    image->sprite = _sprite[static_cast<size_t>(index)];
    if (isSetNativeSize) image->SetNativeSize();
}
