#pragma once
// The loading panel a scene shows over itself just before it changes scene, with the same animated
// dots as the loading scene. Lives with its scene.

#include "ui/LoadingPanelController.h"

class LoadingUIController final : public LoadingPanelController<LoadingUIController> {};
