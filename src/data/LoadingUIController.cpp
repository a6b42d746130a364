#include "data/LoadingUIController.h"

#include "platform/Time.h"
#include "platform/ui/Text.h"
#include "ui/PendingServices.h"

void LoadingUIController::Awake() { _instance = this; }

void LoadingUIController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void LoadingUIController::Start() { CloseOnStart(); }

void LoadingUIController::SetOnUI() {
    SetLabel();
    SetOnPanel(false);
}

void LoadingUIController::CloseUI() { ClosePanel(); }

void LoadingUIController::Update() {
    if (IsPanelShown() && _dots.Step(Time::deltaTime())) SetLabel();
}

void LoadingUIController::SetLabel() {
    if (!_loadingText) return;
    _loadingText->SetText(_dots.Append(PendingServices::LocalizedText("Loading_Text")));
    _loadingText->font = PendingServices::CurrentFont();
}
