#pragma once
// The board's own models: the tile, the stone base the tiles sit on with one material per country,
// and the marker that hovers over a found treasure building. Built on first use, shared for the run.

#include "data/Enums.h"
#include "platform/Material.h"
#include "platform/Mesh.h"

class BoardArt {
  public:
    // A tile 1 x 1 in plan, its top at y = 0.2 where blocks stand (checkered in two shades).
    static MeshPtr TileMesh(bool light);
    // The base under the 4 x 4 tiles, centred on the origin with its top at y = 0.
    static MeshPtr StageBaseMesh();
    // The base's material for a country slot: the country's ground colour.
    static MaterialPtr StageBaseMaterial(int countrySlot);
    static MeshPtr TreasureMarkerMesh();
};
