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
class LoadingPanelController : public PanelController {
  public:
    static inline SceneInstance<Self> _instance;

    void Awake() override { _instance.Set(static_cast<Self*>(this)); }
    void Start() override { CloseOnStart(); }
    void Update() override {
        if (IsPanelShown() && _dots.Step(Time::deltaTime())) SetLabel();
    }
    void OnDestroy() override { _instance.Clear(static_cast<Self*>(this)); }

    void SetOnUI() {
        SetLabel();
        SetOnPanel(false);
    }
    void CloseUI() { ClosePanel(); }

    Ref<Text> _loadingText;  // set by the prefab
    int dotCount() const { return _dots.index; }

  private:
    void SetLabel() { _dots.ShowOn(_loadingText.Get()); }

    LoadingDots _dots;
};
