// The United States: a log cabin and a roadside diner, painted ladies and old missions, memorials,
// bridges and skyscrapers, up to the Statue of Liberty.
#include "art/BuildingKit.h"
#include "art/Buildings.h"

#include <cmath>

using namespace Kit;

namespace {
const Color kLog = C("#A87A55"), kLogDark = C("#8C6446"), kStone = C("#B6B0A8"), kGreenRoof = C("#6FA57B");
const Color kChrome = C("#D5DCE4"), kRed = C("#E06A5E"), kTeal = C("#5FC2BA"), kNeon = C("#FF9EC4");
const Color kBlue = C("#8FB8E8"), kPink = C("#F3A9B9"), kYellow = C("#F6D776"), kWhite = C("#FBFAF6");
const Color kLimestone = C("#E8DBBF"), kBrick = C("#C9705E"), kSlate = C("#5F6573"), kGold = C("#F0C75A");
const Color kMarble = C("#F4F2EE"), kLawn = C("#9ACD8F"), kWater = C("#7FBCE3"), kOrange = C("#E2643F");
const Color kGrey = C("#A7ADB6"), kGlass = C("#8EB9E0"), kCopper = C("#8FCFB4"), kNavy = C("#4B5E8F");
const Color kDark = C("#5A5350"), kOrangeGold = C("#F2A65A");
}  // namespace

void Buildings::USA(int tier, MeshBuilder& b) {
    switch (tier) {
        case 1:  // Log cabin
            for (int i = 0; i < 4; ++i) {
                b.PushTransform(
                    MeshBuilder::TRS({0, 0.035f + 0.065f * static_cast<float>(i), 0}, {0, 0, 90}));
                b.Cylinder({0, -0.28f, -0.2f}, 0.035f, 0.56f, 6, i % 2 ? kLog : kLogDark);
                b.Cylinder({0, -0.28f, 0.2f}, 0.035f, 0.56f, 6, i % 2 ? kLog : kLogDark);
                b.PopTransform();
            }
            Box(b, {0, 0, 0}, {0.5f, 0.26f, 0.38f}, kLog);
            Gable(b, {0, 0.26f, 0}, {0.64f, 0.2f, 0.52f}, kGreenRoof, kLog);
            Box(b, {-0.3f, 0, 0.05f}, {0.1f, 0.52f, 0.12f}, kStone);
            Box(b, {0.05f, 0, -0.215f}, {0.1f, 0.16f, 0.02f}, kDark);
            break;
        case 2:  // Diner
            Box(b, {0, 0, 0}, {0.56f, 0.26f, 0.34f}, kChrome);
            for (float x : {-0.28f, 0.28f}) Cyl(b, {x, 0, 0}, 0.17f, 0.26f, kChrome, 8);
            Box(b, {0, 0.06f, -0.172f}, {0.56f, 0.04f, 0.01f}, kRed);
            WindowsFront(b, 0.12f, -0.172f, -0.22f, 0.22f, 5, 0.07f, 0.08f, kTeal);
            Box(b, {0, 0.26f, 0}, {0.9f, 0.03f, 0.36f}, kRed);
            Box(b, {0, 0.29f, 0.05f}, {0.34f, 0.14f, 0.04f}, kNeon);
            Box(b, {0, 0.31f, 0.028f}, {0.26f, 0.08f, 0.01f}, kWhite);
            break;
        case 3:  // Painted Ladies
            for (int i = 0; i < 3; ++i) {
                const float x = -0.26f + 0.26f * static_cast<float>(i), y = 0.06f * static_cast<float>(i);
                const Color wall = i == 0 ? kBlue : i == 1 ? kPink : kYellow;
                Box(b, {x, 0, 0}, {0.25f, 0.5f + y, 0.5f}, wall);
                Gable(b, {x, 0.5f + y, 0}, {0.25f, 0.2f, 0.52f}, kWhite, wall);
                GableAlongZ(b, {x, 0.5f + y, -0.1f}, {0.2f, 0.18f, 0.3f}, wall, kWhite);
                Box(b, {x, 0.2f, -0.27f}, {0.14f, 0.22f, 0.06f}, kWhite);
                WindowsFront(b, 0.24f, -0.302f, x, x, 1, 0.08f, 0.12f, kGlass);
            }
            break;
        case 4:  // The Alamo
            Box(b, {0, 0, 0}, {0.7f, 0.46f, 0.46f}, kLimestone);
            b.PushTransform(MeshBuilder::TRS({0, 0.46f, -0.22f}, {0, 0, 0}));
            b.Box({0, 0.06f, 0}, {0.4f, 0.12f, 0.04f}, kLimestone);
            b.Dome({0, 0.12f, 0}, 0.13f, 8, 2, kLimestone);
            b.PopTransform();
            Box(b, {0, 0, -0.235f}, {0.12f, 0.22f, 0.02f}, kDark);
            for (float x : {-0.13f, 0.13f}) Cyl(b, {x, 0, -0.25f}, 0.02f, 0.26f, kLimestone, 5);
            WindowsFront(b, 0.3f, -0.235f, -0.18f, 0.18f, 2, 0.06f, 0.08f, kDark);
            break;
        case 5:  // Independence Hall
            Box(b, {0, 0, 0.08f}, {0.9f, 0.36f, 0.4f}, kBrick);
            Gable(b, {0, 0.36f, 0.08f}, {0.92f, 0.14f, 0.42f}, kSlate, kBrick);
            WindowsFront(b, 0.08f, -0.125f, -0.38f, 0.38f, 7, 0.05f, 0.1f, kWhite);
            WindowsFront(b, 0.23f, -0.125f, -0.38f, 0.38f, 7, 0.05f, 0.08f, kWhite);
            Box(b, {0, 0, -0.05f}, {0.22f, 0.62f, 0.2f}, kBrick);
            Box(b, {0, 0.62f, -0.05f}, {0.16f, 0.16f, 0.16f}, kWhite);
            Cyl(b, {0, 0.78f, -0.05f}, 0.07f, 0.12f, kWhite, 8);
            Cone(b, {0, 0.9f, -0.05f}, 0.05f, 0.2f, kWhite, 8);
            break;
        case 6:  // Space Needle
            Box(b, {0, 0, 0}, {0.7f, 0.04f, 0.7f}, kLawn);
            for (int i = 0; i < 3; ++i) {
                const float a = 2.0943951f * static_cast<float>(i);
                const Vector3 foot(0.26f * std::cos(a), 0.04f, 0.26f * std::sin(a));
                b.PushTransform(MeshBuilder::TRS(foot, {std::sin(a) * 12.0f, 0, -std::cos(a) * 12.0f}));
                b.Box({0, 0.3f, 0}, {0.04f, 0.62f, 0.04f}, kWhite);
                b.PopTransform();
                b.PushTransform(MeshBuilder::TRS({0.13f * std::cos(a), 0.62f, 0.13f * std::sin(a)},
                                                 {-std::sin(a) * 10.0f, 0, std::cos(a) * 10.0f}));
                b.Box({0, 0.2f, 0}, {0.035f, 0.42f, 0.035f}, kWhite);
                b.PopTransform();
            }
            Cyl(b, {0, 0.04f, 0}, 0.04f, 1.0f, kWhite, 6);
            Frustum(b, {0, 1.0f, 0}, 0.12f, 0.32f, 0.08f, kWhite, 12);
            Frustum(b, {0, 1.08f, 0}, 0.32f, 0.12f, 0.1f, kOrangeGold, 12);
            Cyl(b, {0, 1.18f, 0}, 0.012f, 0.28f, kWhite, 4);
            break;
        case 7:  // Lincoln Memorial
            for (int i = 0; i < 3; ++i)
                Box(b, {0, 0.04f * static_cast<float>(i), 0},
                    {0.98f - 0.06f * static_cast<float>(i), 0.04f, 0.8f - 0.06f * static_cast<float>(i)},
                    kMarble);
            Box(b, {0, 0.12f, 0.05f}, {0.6f, 0.44f, 0.42f}, kMarble);
            Columns(b, 0.12f, {-0.38f, -0.27f}, {0.38f, -0.27f}, 8, 0.025f, 0.44f, kWhite);
            Columns(b, 0.12f, {-0.38f, -0.27f}, {-0.38f, 0.3f}, 5, 0.025f, 0.44f, kWhite);
            Box(b, {0, 0.56f, 0.0f}, {0.84f, 0.08f, 0.62f}, kMarble);
            Box(b, {0, 0.64f, 0.0f}, {0.7f, 0.1f, 0.5f}, kMarble);
            Box(b, {0, 0.22f, -0.165f}, {0.1f, 0.16f, 0.02f}, kGrey);
            break;
        case 8:  // Washington Monument
            Cyl(b, {0, 0, 0}, 0.46f, 0.04f, kLawn, 12);
            Box(b, {0, 0.04f, 0}, {0.2f, 1.4f, 0.2f}, kMarble);
            Pyramid(b, {0, 1.44f, 0}, 0.2f, 0.16f, kMarble);
            for (int i = 0; i < 8; ++i) {
                const float a = 0.7853982f * static_cast<float>(i);
                Flag(b, {0.34f * std::cos(a), 0.04f, 0.34f * std::sin(a)}, 0.2f,
                     i % 3 == 0   ? kRed
                     : i % 3 == 1 ? kWhite
                                  : kNavy);
            }
            break;
        case 9:  // Golden Gate Bridge
            Box(b, {0, 0, 0}, {1.0f, 0.03f, 0.6f}, kWater);
            Box(b, {0, 0.3f, 0}, {1.0f, 0.04f, 0.16f}, kOrange);
            for (float x : {-0.28f, 0.28f}) {
                for (float z : {-0.07f, 0.07f}) Box(b, {x, 0.03f, z}, {0.05f, 1.15f, 0.04f}, kOrange);
                for (float y : {0.5f, 0.8f, 1.1f}) Box(b, {x, y, 0}, {0.05f, 0.04f, 0.18f}, kOrange);
            }
            for (float z : {-0.07f, 0.07f}) {
                for (int i = 0; i < 6; ++i) {
                    const float x0 = -0.28f + 0.112f * static_cast<float>(i), x1 = x0 + 0.112f;
                    auto y = [](float x) { return 0.4f + 0.75f * (x * x) / (0.28f * 0.28f); };
                    const float len = std::sqrt((x1 - x0) * (x1 - x0) + (y(x1) - y(x0)) * (y(x1) - y(x0)));
                    const float ang = std::atan2(y(x1) - y(x0), x1 - x0) * 57.29578f;
                    b.PushTransform(
                        MeshBuilder::TRS({(x0 + x1) * 0.5f, (y(x0) + y(x1)) * 0.5f, z}, {0, 0, ang}));
                    b.Box({0, 0, 0}, {len, 0.015f, 0.015f}, kOrange);
                    b.PopTransform();
                }
                for (float x : {-0.45f, 0.45f}) {
                    b.PushTransform(MeshBuilder::TRS({x * 0.83f, 0.74f, z}, {0, 0, x > 0 ? -55.0f : 55.0f}));
                    b.Box({0, 0, 0}, {0.4f, 0.015f, 0.015f}, kOrange);
                    b.PopTransform();
                }
            }
            break;
        case 10:  // White House
            Box(b, {0, 0, 0}, {1.0f, 0.04f, 1.0f}, kLawn);
            Box(b, {0, 0.04f, 0.1f}, {0.86f, 0.4f, 0.44f}, kWhite);
            Box(b, {0, 0.44f, 0.1f}, {0.88f, 0.04f, 0.46f}, kMarble);
            Cyl(b, {0, 0.04f, -0.12f}, 0.17f, 0.44f, kWhite, 10);
            Columns(b, 0.04f, {-0.16f, -0.2f}, {0.16f, -0.2f}, 5, 0.018f, 0.4f, kMarble);
            WindowsFront(b, 0.12f, -0.125f, -0.38f, -0.22f, 2, 0.05f, 0.1f, kSlate);
            WindowsFront(b, 0.12f, -0.125f, 0.22f, 0.38f, 2, 0.05f, 0.1f, kSlate);
            WindowsFront(b, 0.28f, -0.125f, -0.38f, -0.22f, 2, 0.05f, 0.08f, kSlate);
            WindowsFront(b, 0.28f, -0.125f, 0.22f, 0.38f, 2, 0.05f, 0.08f, kSlate);
            Flag(b, {0, 0.48f, 0.15f}, 0.3f, kRed);
            Cyl(b, {0, 0.04f, -0.4f}, 0.07f, 0.04f, kWater, 8);
            break;
        case 11:  // Chrysler Building
            Box(b, {0, 0, 0}, {0.5f, 0.7f, 0.5f}, kGrey);
            Box(b, {0, 0.7f, 0}, {0.36f, 0.36f, 0.36f}, kGrey);
            WindowsFront(b, 0.1f, -0.25f, -0.16f, 0.16f, 4, 0.04f, 0.56f, kGlass);
            WindowsFront(b, 0.76f, -0.18f, -0.1f, 0.1f, 3, 0.04f, 0.26f, kGlass);
            for (int i = 0; i < 4; ++i) {
                const float s = 0.26f - 0.05f * static_cast<float>(i),
                            y = 1.06f + 0.1f * static_cast<float>(i);
                Box(b, {0, y, 0}, {s, 0.1f, s}, kChrome);
                b.PushTransform(MeshBuilder::TRS({0, y + 0.1f, -s * 0.5f}, {-90, 0, 0}));
                b.Dome({0, 0, 0}, s * 0.45f, 6, 1, kChrome);
                b.PopTransform();
            }
            Cone(b, {0, 1.46f, 0}, 0.04f, 0.4f, kChrome, 6);
            break;
        case 12:  // United States Capitol
            Box(b, {0, 0, 0}, {1.0f, 0.04f, 1.0f}, kLawn);
            Box(b, {0, 0.04f, 0.05f}, {0.96f, 0.32f, 0.4f}, kWhite);
            Columns(b, 0.04f, {-0.12f, -0.17f}, {0.12f, -0.17f}, 5, 0.016f, 0.32f, kMarble);
            Gable(b, {0, 0.36f, -0.1f}, {0.3f, 0.08f, 0.12f}, kMarble, kMarble);
            WindowsFront(b, 0.14f, -0.155f, -0.44f, -0.2f, 3, 0.04f, 0.1f, kGrey);
            WindowsFront(b, 0.14f, -0.155f, 0.2f, 0.44f, 3, 0.04f, 0.1f, kGrey);
            Cyl(b, {0, 0.36f, 0.05f}, 0.2f, 0.1f, kWhite, 12);
            Columns(b, 0.46f, {-0.18f, -0.08f}, {0.18f, -0.08f}, 5, 0.014f, 0.16f, kMarble);
            Cyl(b, {0, 0.46f, 0.05f}, 0.16f, 0.16f, kWhite, 12);
            b.Dome({0, 0.62f, 0.05f}, 0.18f, 12, 3, kMarble);
            Cyl(b, {0, 0.8f, 0.05f}, 0.04f, 0.1f, kWhite, 6);
            Cone(b, {0, 0.9f, 0.05f}, 0.035f, 0.14f, kGrey, 6);
            break;
        case 13:  // Empire State Building
            Box(b, {0, 0, 0}, {0.6f, 0.3f, 0.6f}, kLimestone);
            Box(b, {0, 0.3f, 0}, {0.46f, 0.8f, 0.46f}, kLimestone);
            WindowsFront(b, 0.36f, -0.23f, -0.15f, 0.15f, 5, 0.03f, 0.7f, kGlass);
            WindowsSide(b, 0.36f, -0.23f, -0.15f, 0.15f, 5, 0.03f, 0.7f, kGlass);
            Box(b, {0, 1.1f, 0}, {0.34f, 0.16f, 0.34f}, kLimestone);
            Box(b, {0, 1.26f, 0}, {0.24f, 0.12f, 0.24f}, kLimestone);
            Box(b, {0, 1.38f, 0}, {0.14f, 0.08f, 0.14f}, kGold);
            Cyl(b, {0, 1.46f, 0}, 0.05f, 0.14f, kGrey, 8);
            Cyl(b, {0, 1.6f, 0}, 0.012f, 0.28f, kGrey, 4);
            break;
        case 14:  // One World Trade Center
            Box(b, {0, 0, 0}, {0.56f, 0.24f, 0.56f}, kGrey);
            b.PushTransform(MeshBuilder::TRS({0, 0.24f, 0}));
            b.Frustum({0, 0, 0}, 0.36f, 0.001f, 1.7f, 4, kGlass, kGlass);
            b.PopTransform();
            b.PushTransform(MeshBuilder::TRS({0, 0.24f, 0}, {0, 45, 0}));
            b.Frustum({0, 0, 0}, 0.001f, 0.26f, 1.22f, 4, C("#A9CBEA"), C("#A9CBEA"));
            b.PopTransform();
            Box(b, {0, 1.46f, 0}, {0.2f, 0.06f, 0.2f}, kChrome);
            Cyl(b, {0, 1.52f, 0}, 0.014f, 0.36f, kChrome, 4);
            break;
        case 15:  // Statue of Liberty (landmark)
            Box(b, {0, 0, 0}, {1.0f, 0.04f, 1.0f}, kLawn);
            for (int i = 0; i < 2; ++i) {
                b.PushTransform(MeshBuilder::TRS({0, 0.04f, 0}, {0, 45.0f * static_cast<float>(i), 0}));
                b.Box({0, 0.06f, 0}, {0.66f, 0.12f, 0.66f}, kStone);
                b.PopTransform();
            }
            Frustum(b, {0, 0.16f, 0}, 0.24f, 0.17f, 0.46f, kStone, 4);
            Box(b, {0, 0.62f, 0}, {0.26f, 0.04f, 0.26f}, kStone);
            Frustum(b, {0, 0.66f, 0}, 0.12f, 0.07f, 0.56f, kCopper, 8);
            Frustum(b, {0, 1.22f, 0}, 0.07f, 0.05f, 0.06f, kCopper, 8);
            Ball(b, {0, 1.33f, 0}, 0.06f, kCopper);
            for (int i = 0; i < 5; ++i) {
                const float a = -0.6f + 0.3f * static_cast<float>(i);
                b.PushTransform(MeshBuilder::TRS({0.06f * std::sin(a), 1.37f, -0.06f * std::cos(a)},
                                                 {-60.0f * std::cos(a), 0, 60.0f * std::sin(a)}));
                b.Cone({0, 0, 0}, 0.012f, 0.07f, 3, kCopper);
                b.PopTransform();
            }
            b.PushTransform(MeshBuilder::TRS({0.08f, 1.1f, 0}, {0, 0, -12}));
            b.Cylinder({0, 0, 0}, 0.025f, 0.34f, 5, kCopper);
            b.Cylinder({0, 0.34f, 0}, 0.035f, 0.04f, 6, kGold);
            b.Cone({0, 0.38f, 0}, 0.04f, 0.1f, 6, kOrangeGold);
            b.PopTransform();
            Box(b, {-0.1f, 1.0f, -0.06f}, {0.06f, 0.1f, 0.04f}, kCopper);
            break;
        default:
            break;
    }
}
