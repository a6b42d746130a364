#pragma once
// Runs the loading scene: shows "Loading" with its animated dots and loads, in the background,
// the scene that was set with GameData::SetNextScene. Every change of scene after the title goes
// through here. Lives with the loading scene.

#include <memory>

#include "platform/Behaviour.h"
#include "ui/LoadingDots.h"

class AsyncOperation;
class Text;

class LoadingSceneManager : public Behaviour {
public:
    void Start() override;
    void Update() override;

    Ref<Text> _loadingText;  // set by the prefab
    int dotCount() const { return _dots.index; }

private:
    void SetLabel();

    LoadingDots _dots;
    std::shared_ptr<AsyncOperation> _operation;
};
