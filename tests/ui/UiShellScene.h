#pragma once
// A scene for the interface shell's tests: a camera with its blur, a canvas with a plain panel
// ("Canvas/TestPanel"), the message box, the please-wait overlay and the credits, and the blur
// object. Loaded over the title once the harness has booted.

class GameHarness;

namespace UiShellScene {
// Registers the scene under `name` and opens it; the harness steps until its panels started.
void Open(GameHarness& game, const char* name = "UiShellScene");
}  // namespace UiShellScene
