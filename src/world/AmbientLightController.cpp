#include "world/AmbientLightController.h"

#include "platform/RenderSettings.h"

void AmbientLightController::Update() { RenderSettings::ambientLight = _ambientLightColor; }
