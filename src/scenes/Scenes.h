#pragma once
// Registers the game's four scenes with the SceneManager: 0 the title, 1 "WorldScene",
// 2 "InGameScene", 3 the loading scene. Each builder composes the prefabs of its panels.
void RegisterScenes();
