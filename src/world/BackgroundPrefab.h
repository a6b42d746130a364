#pragma once
// Builds a scene's BackgroundManager with its firework display: three bursts around `centre`
// (world units), hidden until a landmark is celebrated. The world scene and the board's scene
// both use it; so does the world's open effect for its bursts.

#include <string_view>

#include "platform/Math.h"

class BackgroundManager;
class Node;
class ParticleEffect;
class Light;

class BackgroundPrefab {
public:
    static BackgroundManager& Create(Vector3 centre, float spread, Light* sun = nullptr);
    // One soft firework burst at `position` under `parent`; `delay` spaces its bursts apart.
    static ParticleEffect& Firework(Node& parent, std::string_view name, Vector3 position, float delay);
};
