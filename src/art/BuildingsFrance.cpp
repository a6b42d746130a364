// France: Breton farmhouses and Paris streets, cabarets, châteaux and cathedrals, up to the
// Eiffel Tower.
#include "art/BuildingKit.h"
#include "art/Buildings.h"

using namespace Kit;

namespace {
const Color kGranite = C("#B9B4AC"), kSlate = C("#6F7686"), kShutter = C("#6D9BD1"), kCream = C("#F5EAD2");
const Color kStripe = C("#7FA7D9"), kGold = C("#E9C25B"), kRed = C("#D95C5C"), kBlack = C("#4A4A55");
const Color kZinc = C("#9AA3AE"), kGlass = C("#9CC4E0"), kStone = C("#E6DCC8"), kWhite = C("#FBF7F0");
const Color kLawn = C("#A8D69B"), kWater = C("#8CC6E6"), kIron = C("#B08457"), kIronDark = C("#946B45");
const Color kLavender = C("#C9B6E4");
}  // namespace

void Buildings::France(int tier, MeshBuilder& b) {
    switch (tier) {
        case 1:  // Longère
            Box(b, {0, 0, 0}, {0.7f, 0.26f, 0.36f}, kGranite);
            Gable(b, {0, 0.26f, 0}, {0.74f, 0.26f, 0.42f}, kSlate, kGranite);
            for (float x : {-0.32f, 0.32f}) Box(b, {x, 0.3f, 0}, {0.07f, 0.3f, 0.1f}, kGranite);
            WindowsFront(b, 0.1f, -0.18f, -0.2f, 0.2f, 3, 0.08f, 0.1f, kShutter);
            break;
        case 2:  // Boulangerie
            Box(b, {0, 0, 0}, {0.46f, 0.56f, 0.42f}, kCream);
            Hip(b, {0, 0.56f, 0}, 0.46f, 0.42f, 0.16f, 0.5f, kSlate);
            b.PushTransform(MeshBuilder::TRS({0, 0.26f, -0.26f}, {-25, 0, 0}));
            for (int i = 0; i < 4; ++i)
                b.Box({-0.165f + 0.11f * static_cast<float>(i), 0, 0}, {0.11f, 0.015f, 0.14f},
                      i % 2 ? kWhite : kStripe);
            b.PopTransform();
            WindowsFront(b, 0.05f, -0.21f, -0.08f, 0.1f, 2, 0.14f, 0.16f, kGlass);
            WindowsFront(b, 0.36f, -0.21f, -0.1f, 0.1f, 2, 0.08f, 0.1f, kShutter);
            Box(b, {0, 0.47f, -0.215f}, {0.22f, 0.05f, 0.02f}, kGold);
            break;
        case 3:  // Café
            Box(b, {0.08f, 0, 0.1f}, {0.56f, 0.58f, 0.46f}, kCream);
            Hip(b, {0.08f, 0.58f, 0.1f}, 0.56f, 0.46f, 0.12f, 0.6f, kZinc);
            Box(b, {0.08f, 0.27f, -0.2f}, {0.56f, 0.03f, 0.16f}, kRed);
            Box(b, {0.08f, 0.42f, -0.14f}, {0.56f, 0.03f, 0.02f}, kBlack);
            WindowsFront(b, 0.05f, -0.13f, -0.1f, 0.26f, 3, 0.09f, 0.16f, kGlass);
            for (float x : {-0.12f, 0.1f, 0.3f}) {
                Cyl(b, {x, 0, -0.34f}, 0.01f, 0.12f, kBlack, 4);
                Cyl(b, {x, 0.12f, -0.34f}, 0.05f, 0.015f, kWhite, 6);
            }
            break;
        case 4:  // Haussmann building
            Box(b, {0, 0, 0}, {0.6f, 0.72f, 0.5f}, kCream);
            for (float y : {0.28f, 0.5f}) Box(b, {0, y, -0.26f}, {0.6f, 0.025f, 0.04f}, kBlack);
            Hip(b, {0, 0.72f, 0}, 0.6f, 0.5f, 0.2f, 0.6f, kZinc);
            for (float x : {-0.15f, 0.15f}) Box(b, {x, 0.78f, -0.15f}, {0.08f, 0.1f, 0.06f}, kZinc);
            for (float x : {-0.2f, 0.2f}) Box(b, {x, 0.85f, 0.1f}, {0.06f, 0.14f, 0.06f}, kCream);
            WindowsFront(b, 0.06f, -0.25f, -0.2f, 0.2f, 3, 0.1f, 0.16f, kGlass);
            WindowsFront(b, 0.32f, -0.25f, -0.2f, 0.2f, 3, 0.08f, 0.14f, kGlass);
            WindowsFront(b, 0.54f, -0.25f, -0.2f, 0.2f, 3, 0.08f, 0.12f, kGlass);
            WindowsSide(b, 0.32f, -0.3f, -0.15f, 0.15f, 2, 0.08f, 0.14f, kGlass);
            break;
        case 5:  // Moulin Rouge
            Box(b, {0, 0, 0.05f}, {0.66f, 0.4f, 0.5f}, kRed);
            Box(b, {0, 0.4f, 0.05f}, {0.66f, 0.04f, 0.5f}, kGold);
            WindowsFront(b, 0.06f, -0.2f, -0.22f, 0.22f, 4, 0.08f, 0.2f, kGold);
            Frustum(b, {0.1f, 0.44f, 0.05f}, 0.13f, 0.1f, 0.34f, kRed, 8);
            Cone(b, {0.1f, 0.78f, 0.05f}, 0.13f, 0.16f, kRed, 8);
            b.PushTransform(MeshBuilder::TRS({0.1f, 0.68f, -0.09f}, {0, 0, 35}));
            b.Box({0, 0, 0}, {0.6f, 0.06f, 0.02f}, kWhite).Box({0, 0, 0}, {0.06f, 0.6f, 0.02f}, kWhite);
            b.PopTransform();
            break;
        case 6:  // Arc de Triomphe
            Box(b, {0, 0, 0}, {0.9f, 0.03f, 0.9f}, kGranite);
            for (float x : {-0.23f, 0.23f}) Box(b, {x, 0.03f, 0}, {0.24f, 0.6f, 0.36f}, kStone);
            Box(b, {0, 0.45f, 0}, {0.7f, 0.3f, 0.36f}, kStone);
            Box(b, {0, 0.67f, 0}, {0.72f, 0.05f, 0.38f}, kGold);
            Box(b, {0, 0.72f, 0}, {0.7f, 0.1f, 0.36f}, kStone);
            for (float x : {-0.23f, 0.23f}) Box(b, {x, 0.2f, -0.185f}, {0.14f, 0.16f, 0.02f}, kGranite);
            break;
        case 7:  // Château de Chambord
            Ground(b, 0.96f, 0.96f, kLawn);
            Box(b, {0, 0.04f, 0}, {0.7f, 0.4f, 0.5f}, kWhite);
            Hip(b, {0, 0.44f, 0}, 0.7f, 0.5f, 0.12f, 0.5f, kSlate);
            for (float x : {-0.35f, 0.35f}) {
                for (float z : {-0.25f, 0.25f}) {
                    Cyl(b, {x, 0.04f, z}, 0.12f, 0.5f, kWhite, 8);
                    Cone(b, {x, 0.54f, z}, 0.13f, 0.26f, kSlate, 8);
                }
            }
            Cyl(b, {0, 0.56f, 0}, 0.08f, 0.14f, kWhite, 8);
            Cone(b, {0, 0.7f, 0}, 0.1f, 0.3f, kSlate, 8);
            for (float x : {-0.18f, 0.18f}) Box(b, {x, 0.5f, 0}, {0.04f, 0.2f, 0.04f}, kWhite);
            WindowsFront(b, 0.16f, -0.25f, -0.18f, 0.18f, 3, 0.07f, 0.14f, kGlass);
            break;
        case 8:  // Notre-Dame de Paris
            Box(b, {0, 0, 0.2f}, {0.5f, 0.5f, 0.56f}, kStone);
            Gable(b, {0, 0.5f, 0.2f}, {0.5f, 0.26f, 0.56f}, kZinc, kStone);
            Box(b, {0, 0, -0.2f}, {0.62f, 0.62f, 0.26f}, kStone);
            for (float x : {-0.21f, 0.21f}) Box(b, {x, 0.62f, -0.2f}, {0.2f, 0.42f, 0.24f}, kStone);
            b.PushTransform(MeshBuilder::TRS({0, 0.48f, -0.335f}, {-90, 0, 0}));
            b.Cylinder({0, 0, 0}, 0.11f, 0.01f, 10, kGlass);
            b.PopTransform();
            WindowsFront(b, 0.05f, -0.335f, -0.2f, 0.2f, 3, 0.12f, 0.22f, kSlate);
            Cone(b, {0, 0.76f, 0.26f}, 0.04f, 0.5f, kZinc, 6);
            for (float x : {-0.21f, 0.21f}) WindowsFront(b, 0.75f, -0.325f, x, x, 1, 0.06f, 0.2f, kSlate);
            break;
        case 9:  // Palace of Versailles
            Ground(b, 1.0f, 1.0f, kLawn);
            Box(b, {0, 0.04f, 0.3f}, {0.96f, 0.38f, 0.3f}, kCream);
            for (float x : {-0.36f, 0.36f}) Box(b, {x, 0.04f, -0.05f}, {0.24f, 0.38f, 0.44f}, kCream);
            Box(b, {0, 0.42f, 0.3f}, {0.96f, 0.05f, 0.3f}, kGold);
            for (float x : {-0.36f, 0.36f}) Box(b, {x, 0.42f, -0.05f}, {0.24f, 0.05f, 0.44f}, kGold);
            Hip(b, {0, 0.47f, 0.3f}, 0.9f, 0.26f, 0.1f, 0.7f, kZinc);
            WindowsFront(b, 0.12f, 0.145f, -0.2f, 0.2f, 5, 0.05f, 0.2f, kGlass);
            WindowsFront(b, 0.12f, -0.275f, -0.44f, -0.28f, 2, 0.05f, 0.2f, kGlass);
            WindowsFront(b, 0.12f, -0.275f, 0.28f, 0.44f, 2, 0.05f, 0.2f, kGlass);
            Box(b, {0, 0.04f, -0.2f}, {0.3f, 0.1f, 0.02f}, kGold);
            Cyl(b, {0, 0.04f, -0.38f}, 0.12f, 0.02f, kWater, 10);
            break;
        case 10:  // Eiffel Tower (landmark)
            Box(b, {0, 0, 0}, {0.96f, 0.03f, 0.96f}, kLawn);
            for (float x : {-1.0f, 1.0f}) {
                for (float z : {-1.0f, 1.0f}) {
                    b.PushTransform(
                        MeshBuilder::TRS({x * 0.3f, 0.03f, z * 0.3f}, {-z * 16.0f, 0, x * 16.0f}));
                    b.Box({0, 0.26f, 0}, {0.09f, 0.5f, 0.09f}, kIron);
                    b.PopTransform();
                }
            }
            Box(b, {0, 0.46f, 0}, {0.5f, 0.05f, 0.5f}, kIronDark);
            Frustum(b, {0, 0.51f, 0}, 0.26f, 0.13f, 0.5f, kIron, 4);
            Box(b, {0, 1.01f, 0}, {0.26f, 0.04f, 0.26f}, kIronDark);
            Frustum(b, {0, 1.05f, 0}, 0.12f, 0.04f, 0.75f, kIron, 4);
            Box(b, {0, 1.8f, 0}, {0.07f, 0.07f, 0.07f}, kIronDark);
            Cyl(b, {0, 1.87f, 0}, 0.012f, 0.2f, kIronDark, 4);
            break;
        default:
            break;
    }
    (void)kLavender;
}
