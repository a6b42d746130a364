#pragma once
// A picture switcher: holds a list of pictures and puts the one asked for on the Image of its own
// node, optionally at the picture's own size. Used by the world screen's country control and by
// other screens. Lives as long as its node.

#include <vector>

#include "platform/Node.h"
#include "platform/Sprite.h"

class SpriteChangeController : public Component {
public:
    std::vector<SpritePtr> _sprite;
    int _spriteIndex = 0;

    // An index outside the list is logged and ignored.
    void SetSprite(int index, bool isSetNativeSize);
};
