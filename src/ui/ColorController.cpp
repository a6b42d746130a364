#include "ui/ColorController.h"

void ColorController::Update() {
    if (_material) _material->SetColor("_TintColor", _baseColor);
}
