#pragma once
// Binds a label to a localisation ID. With no label set up it takes the Text on its own node when
// it starts and shows `_localizationId`; a label set up with the screen keeps its text until code
// sets an ID. Lives as long as its node.

#include <string>
#include <string_view>

#include "platform/Behaviour.h"
#include "platform/Object.h"

class Text;

class TextLocalizationController : public Behaviour {
  public:
    // Set up with the screen.
    Ref<Text> _text;
    std::string _localizationId;
    bool _isRegular = false;

    void Start() override;

    void SetLocalizationString(std::string_view id);
    // As SetLocalizationString, with every `oldValue` in the text replaced by `newValue`.
    void SetLocalizationStringWithReplace(std::string_view id, std::string_view oldValue,
                                          std::string_view newValue);

  private:
    void TakeOwnLabel();
};
