#pragma once
// A developer's look at the message box: on the title scene, with --set showcase=popup, the
// scene blurs and the two-button quit question opens at once, for a picture of both together.

#include "platform/Behaviour.h"

class PopupShowcase : public Behaviour {
public:
    void Start() override;
};
