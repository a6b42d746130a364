#pragma once
// The title scene (scene 0): a slowly turning low-poly globe under a warm sky, the title's
// interface with its logos, and the scene's message box, please-wait overlay and blur.
namespace TitleScene {
void Build();
}  // namespace TitleScene
