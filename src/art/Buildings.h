#pragma once
// The building catalog: one low-poly model per country and tier, tier 1 a small house, each tier
// larger and richer, the landmark the country's best-known monument. Each stands in a 1 x 1 tile
// around the origin on y = 0, front to -z, flat-shaded in the country's pastel palette. Meshes are
// built on first use and shared for the rest of the run.

#include "data/Enums.h"
#include "platform/Mesh.h"

class MeshBuilder;

class Buildings {
  public:
    // The model of `tier` (1 up to the country's last tier; UK_2 plays the UK's sixteen). Null for
    // a tier the catalog does not have.
    static MeshPtr Get(Enums::Country country, int tier);
    // Highest tier with a model: 16 for both UK slots, else the landmark tier.
    static int TierCount(Enums::Country country);

  private:
    static void UK(int tier, MeshBuilder& b);
    static void France(int tier, MeshBuilder& b);
    static void Egypt(int tier, MeshBuilder& b);
    static void India(int tier, MeshBuilder& b);
    static void China(int tier, MeshBuilder& b);
    static void Japan(int tier, MeshBuilder& b);
    static void USA(int tier, MeshBuilder& b);
};
