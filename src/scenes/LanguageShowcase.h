#pragma once
// A developer's look at the language list: on the title scene, with --set showcase=languages, the
// settings window's Language tab stands alone on a cream window, in the current language.

#include "platform/Behaviour.h"

class LanguageShowcase : public Behaviour {
public:
    static void Build();
    void Start() override;
};
