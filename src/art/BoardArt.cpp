#include "art/BoardArt.h"

#include <array>
#include <cmath>

#include "art/BuildingKit.h"
#include "data/Constants.h"

using namespace Kit;

MeshPtr BoardArt::TileMesh(bool light) {
    static std::array<MeshPtr, 2> meshes;
    MeshPtr& mesh = meshes[light ? 1 : 0];
    if (!mesh) {
        MeshBuilder b;
        // Tiles rise 0.1 per step, so each has a skirt that reaches below its lower neighbours.
        Box(b, {0, -0.6f, 0}, {0.98f, 0.8f, 0.98f}, C("#C9B79A"), light ? C("#F4EBDC") : C("#E9DCC6"));
        mesh = b.Build();
    }
    return mesh;
}

MeshPtr BoardArt::StageBaseMesh() {
    static MeshPtr mesh;
    if (!mesh) {
        MeshBuilder b;
        // White vertex colours: the country's material colours the base.
        Box(b, {0, -1.0f, 0}, {4.5f, 0.7f, 4.5f}, C("#E4E4E4"), C("#FFFFFF"));
        Box(b, {0, -1.35f, 0}, {4.2f, 0.35f, 4.2f}, C("#C8C8C8"));
        mesh = b.Build();
    }
    return mesh;
}

MaterialPtr BoardArt::StageBaseMaterial(int countrySlot) {
    static const std::array<const char*, Constants::COUNTRY_COUNT> kGround = {
        "#9CCB8F",  // UK: a green lawn
        "#C9B6E4",  // France: lavender
        "#EBCB8B",  // Egypt: desert sand
        "#E9A07A",  // India: terracotta
        "#D97C6E",  // China: lacquer red
        "#F2B8C6",  // Japan: cherry blossom
        "#8FB8E8",  // USA: sky blue
        "#B7DDA8",  // the return to the UK: a spring lawn
    };
    const auto slot =
        static_cast<size_t>(countrySlot < 0 || countrySlot >= Constants::COUNTRY_COUNT ? 0 : countrySlot);
    return std::make_shared<Material>(
        std::string("StageBase_") + Enums::CountryName(static_cast<Enums::Country>(slot)),
        Color::FromHex(kGround[slot]));
}

MeshPtr BoardArt::TreasureMarkerMesh() {
    static MeshPtr mesh;
    if (!mesh) {
        MeshBuilder b;
        const Color gold = C("#FFD45E"), light = C("#FFF1B0");
        // A ring of light on the tile and a gem turning above the building.
        for (int i = 0; i < 12; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 12.0f;
            b.Box({0.45f * std::cos(a), 0.22f, 0.45f * std::sin(a)}, {0.08f, 0.03f, 0.08f}, light);
        }
        b.PushTransform(MeshBuilder::TRS({0, 2.52f, 0}, {180, 0, 0}));
        b.Cone({0, 0, 0}, 0.16f, 0.22f, 4, gold);
        b.PopTransform();
        b.Frustum({0, 2.52f, 0}, 0.16f, 0.0f, 0.12f, 4, gold, light);
        mesh = b.Build();
    }
    return mesh;
}
