#pragma once
// A coarse map of the Earth for the low-poly globe: whether a point (latitude, longitude in
// degrees) is land, and what kind of ground it is. Outlines are a few dozen points per continent,
// enough for faces a few degrees wide. Stateless.

class GlobeContinents {
public:
    enum class Ground { Sea, Shallow, Grass, Forest, Desert, Tundra, Ice };

    static bool IsLand(float latitude, float longitude);
    static Ground GroundAt(float latitude, float longitude);
};
