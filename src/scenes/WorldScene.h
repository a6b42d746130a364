#pragma once
// The world scene (scene 1, "WorldScene"): the turning globe of the journey with its stones,
// markers, balloon and clouds, the world screen over it, the scene's quit and continue questions,
// its message box, loading panel, please-wait overlay, credits and blur.
namespace WorldScene {
void Build();
}  // namespace WorldScene
