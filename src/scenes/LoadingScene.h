#pragma once
// The loading scene (scene 3): the loading screen, whose manager opens the scene that was set.
namespace LoadingScene {
void Build();
}  // namespace LoadingScene
