#pragma once
// The models of the world map: the low-poly Earth with its sea, continents and ice, the country
// places of the journey, the stepping stones along each leg, the lock and open markers, the whale
// balloon with Agnes in its basket, clouds and the sky behind. Every model is built y-up with its
// front towards -z; GlobeArt::Stand turns such a model to stand on the globe. Meshes are built
// once and shared for the whole run.

#include "platform/Math.h"
#include "platform/Mesh.h"

class GlobeArt {
public:
    static constexpr float kRadius = 6.0f;
    static constexpr int kCountryCount = 8;
    static constexpr int kStonesPerLeg = 5;

    // Where slot `slot`'s country lies: (latitude, longitude) in degrees.
    static Vector2 CountryLatLon(int slot);
    // Stone `k` (0 to 4) of the leg from `leg` to `leg` + 1: a gentle arc between the two places.
    static Vector2 StoneLatLon(int leg, int k);
    // The unit direction from the globe's centre through a place, in the globe's own space
    // (longitude 0 faces -z, north is +y, east is +x).
    static Vector3 Direction(float latitude, float longitude);
    static Vector3 Direction(Vector2 latLon) { return Direction(latLon.x, latLon.y); }
    // The orientation of a node standing on the globe at `direction`: its +z along the surface
    // normal, its +y towards the south, so a model's front faces a camera south of it.
    static Quaternion SurfaceRotation(const Vector3& direction);
    // Turns a y-up model so that it stands along +z (the child rotation under a surface node).
    static Quaternion Stand();
    // The orientation of the globe that brings `direction` onto `front`, keeping north up.
    static Quaternion FacingRotation(const Vector3& direction, const Vector3& front);

    // The shared Earth, built on first use.
    static MeshPtr Earth();
    // A new Earth mesh, every time (the cost of the shared one).
    static MeshPtr BuildEarth();
    static MeshPtr Stone();
    static MeshPtr LockMarker();
    static MeshPtr OpenMarker(int slot);
    static MeshPtr WhaleBalloon();
    static MeshPtr Propeller();
    static MeshPtr Cloud(int variant);
    // A vertical gradient wall of `width` × `height` in bands, unlit, facing -z.
    static MeshPtr Sky(float width, float height);
};
