#pragma once
// The please-wait overlay shown while the game waits for a server or a service. Callers open it
// before the request and close it from their completion callbacks. Lives with its scene.

#include "ui/LoadingPanelController.h"

class SystemLoadingUIController final : public LoadingPanelController<SystemLoadingUIController> {};
