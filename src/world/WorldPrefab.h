#pragma once
// Builds the world scene's 3D layout: the sun, the camera with its two poses and the sky, the
// turning globe with its stepping stones and country markers, the eight focus orientations, the
// whale balloon and its landing point, the clouds, the open effect, the fireworks, the ambient
// light, and the WorldManager that drives them.

class Node;
class WorldManager;

class WorldPrefab {
public:
    // The facing point of the globe: the focused country sits here, before the camera.
    static constexpr float kFrontElevation = 50.0f;  // degrees above the globe's equator plane

    static WorldManager& Create();
};
