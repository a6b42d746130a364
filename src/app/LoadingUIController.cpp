#include "app/LoadingUIController.h"

#include "platform/Time.h"
#include "platform/ui/Text.h"

void LoadingUIController::Awake() {
    _instance.Set(this);
}

void LoadingUIController::OnDestroy() {
    _instance.Clear(this);
}

void LoadingUIController::Start() {
    CloseOnStart();
}

void LoadingUIController::SetOnUI() {
    SetLabel();
    SetOnPanel(false);
}

void LoadingUIController::CloseUI() {
    ClosePanel();
}

void LoadingUIController::Update() {
    if (IsPanelShown() && _dots.Step(Time::deltaTime())) SetLabel();
}

void LoadingUIController::SetLabel() {
    _dots.ShowOn(_loadingText.Get());
}
