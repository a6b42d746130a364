#pragma once
// A coarse map of the Earth for the low-poly globe: whether a point (latitude, longitude in
// degrees) is land, and what kind of ground it is. Outlines are a few dozen points per continent,
// enough for faces a few degrees wide. Stateless.

class GlobeContinents {
public:
    enum class Ground { Sea, Shallow, Grass, Forest, Desert, Tundra, Ice };

    static bool IsLand(float latitude, float longitude);
    // Whether the point lies on one of the narrow islands (Britain, Japan, ...) that faces a few
    // degrees wide would miss when only their centres are tested.
    static bool IsOnNarrowIsland(float latitude, float longitude);
    static Ground GroundAt(float latitude, float longitude);

    // The same answers as IsLand and IsOnNarrowIsland, tested directly against every outline edge
    // (those two look up only the edges near the point's latitude). The reference for tests.
    static bool IsLandByOutlines(float latitude, float longitude);
    static bool IsOnNarrowIslandByOutlines(float latitude, float longitude);
};
