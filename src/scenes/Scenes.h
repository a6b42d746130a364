#pragma once
// Registers the game's four scenes with the SceneManager: 0 the title, 1 "WorldScene",
// 2 "InGameScene", 3 the loading scene. Each builder composes the prefabs of its panels; with
// bareScenes the four are empty (tests build what they need). Handed to `App` by its owner.

#include "platform/AppOptions.h"

void RegisterScenes(const AppOptions& options);
