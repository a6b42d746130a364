#pragma once
// A developer's test screen of everything the renderer draws: a low-poly board with buildings
// under the main camera, fireworks, a second camera as a 3D viewer, a captured photo, and every
// widget kind with texts in the eight languages. Built into scene 0 only with --set showcase=true.

class Node;

namespace Showcase {
// Builds the screen's nodes as roots of the loaded scene.
void Build();
}  // namespace Showcase
