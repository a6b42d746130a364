#include "ui/SystemLoadingUIController.h"

#include "platform/Time.h"
#include "platform/ui/Text.h"

void SystemLoadingUIController::Awake() {
    _instance.Set(this);
}

void SystemLoadingUIController::OnDestroy() {
    _instance.Clear(this);
}

void SystemLoadingUIController::Start() {
    CloseOnStart();
}

void SystemLoadingUIController::SetOnUI() {
    SetLabel();
    SetOnPanel(false);
}

void SystemLoadingUIController::CloseUI() {
    ClosePanel();
}

void SystemLoadingUIController::Update() {
    if (!IsPanelShown()) return;
    if (_dots.Step(Time::deltaTime())) SetLabel();
}

void SystemLoadingUIController::SetLabel() {
    _dots.ShowOn(_loadingText.Get());
}
