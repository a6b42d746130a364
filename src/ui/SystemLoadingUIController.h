#pragma once
// The please-wait overlay shown while the game waits for a server or a service: "Loading_Text"
// followed by zero to three dots, one more every 0.5 s, while it is shown. Callers open it before
// the request and close it from their completion callbacks. Lives with its scene; reached through
// `_instance`.

#include "ui/LoadingDots.h"
#include "ui/PanelController.h"
#include "platform/SceneInstance.h"

class Text;

class SystemLoadingUIController : public PanelController {
public:
    static inline SceneInstance<SystemLoadingUIController> _instance;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The dot count carries on from where it was.
    void SetOnUI();
    void CloseUI();

    Ref<Text> _loadingText;  // set by the prefab
    int dotCount() const { return _dots.index; }

private:
    void SetLabel();

    // The dot count (`_index`) and the time to the next step (`_refreshTime`).
    LoadingDots _dots;
};
