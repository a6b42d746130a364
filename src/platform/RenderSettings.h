#pragma once
// The lighting every camera shares: the ambient colour and the sun (the first enabled Light).
// Scenes set the ambient colour as they load; the world's day light changes it over time.

#include "platform/Math.h"

class Light;

class RenderSettings {
  public:
    static inline Color ambientLight{0.62f, 0.6f, 0.64f, 1.0f};

    // The light used this frame, or null.
    static Light* sun();
    // Where the light comes from when there is no Light: high, from the front left.
    static Vector3 DefaultLightDirection();
    // The light of this frame, looked up once and then applied to every face.
    struct Lighting {
        Vector3 direction;
        Color color;
        float intensity = 1;
        Color ambient;
        // A face's colour: base × (ambient + sun × max(0, n·−direction)), alpha kept.
        Color Shade(const Color& base, const Vector3& normal) const;
    };
    static Lighting Current();
};
