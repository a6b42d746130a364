#pragma once
// A panel that shows "Loading_Text" followed by zero to three dots, one more every 0.5 s while it
// is shown; the count carries on from where it was when it is shown again. The loading panel and
// the please-wait overlay are this panel, each with its own registration in `_instance`.

#include "platform/SceneInstance.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"
#include "ui/LoadingDots.h"
#include "ui/PanelController.h"

template <class Self>
class LoadingPanelController : public RegisteredInstance<Self, PanelController> {
  public:
    void Start() override { this->CloseOnStart(); }
    void Update() override {
        if (this->IsPanelShown() && _dots.Step(Time::deltaTime())) SetLabel();
    }

    void SetOnUI() {
        SetLabel();
        this->SetOnPanel(false);
    }
    void CloseUI() { this->ClosePanel(); }

    Ref<Text> _loadingText;  // set by the prefab
    int dotCount() const { return _dots.index; }

  private:
    void SetLabel() { _dots.ShowOn(_loadingText.Get()); }

    LoadingDots _dots;
};
