#pragma once
// The loading panel a scene shows over itself just before it changes scene: "Loading" with the
// same animated dots as the loading scene. Lives with its scene; reached through `_instance`.

#include "ui/LoadingDots.h"
#include "ui/PanelController.h"
#include "platform/SceneInstance.h"

class Text;

class LoadingUIController : public PanelController {
public:
    static inline SceneInstance<LoadingUIController> _instance;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetOnUI();
    void CloseUI();

    Ref<Text> _loadingText;  // set by the prefab
    int dotCount() const { return _dots.index; }

private:
    void SetLabel();

    LoadingDots _dots;
};
