// China: Beijing courtyard houses, teahouses and Shanghai lanes, earthen round houses, pagodas and
// palaces, up to the Forbidden City.
#include "art/BuildingKit.h"
#include "art/Buildings.h"

#include <cmath>

using namespace Kit;

namespace {
const Color kBrick = C("#A9A9B0"), kRed = C("#D65A4E"), kTile = C("#6E7380"), kGreenTile = C("#6FAF8C");
const Color kLantern = C("#F4C95D"), kRedBrick = C("#C97A66"), kBlack = C("#4C4A52"), kEarth = C("#D8AE72");
const Color kBuff = C("#DCC39A"), kYellow = C("#F2C14E"), kGold = C("#F0D06A"), kHill = C("#8DC79A");
const Color kWater = C("#8CC6E6"), kStone = C("#B5B0A6"), kWhite = C("#F8F5EF"), kDarkRed = C("#A8463F");
const Color kSilver = C("#D5DAE2"), kPink = C("#E58BB5"), kBlue = C("#4F6FB7"), kMarble = C("#F3F0EA");
}  // namespace

void Buildings::China(int tier, MeshBuilder& b) {
    switch (tier) {
        case 1:  // Siheyuan
            Box(b, {0, 0, 0.2f}, {0.64f, 0.22f, 0.2f}, kBrick);
            Gable(b, {0, 0.22f, 0.2f}, {0.7f, 0.12f, 0.26f}, kTile, kBrick);
            for (float x : {-0.24f, 0.24f}) {
                Box(b, {x, 0, -0.06f}, {0.16f, 0.18f, 0.32f}, kBrick);
                GableAlongZ(b, {x, 0.18f, -0.06f}, {0.2f, 0.1f, 0.34f}, kTile, kBrick);
            }
            Box(b, {0, 0, -0.26f}, {0.3f, 0.12f, 0.04f}, kBrick);
            Box(b, {0, 0, -0.285f}, {0.08f, 0.12f, 0.02f}, kRed);
            break;
        case 2:  // Teahouse
            Box(b, {0, 0, 0}, {0.46f, 0.24f, 0.4f}, kRed);
            Eave(b, {0, 0.24f, 0}, 0.62f, 0.08f, kGreenTile);
            Box(b, {0, 0.3f, 0}, {0.38f, 0.2f, 0.32f}, kRed);
            Eave(b, {0, 0.5f, 0}, 0.54f, 0.14f, kGreenTile);
            for (float x : {-0.18f, 0.18f}) Ball(b, {x, 0.19f, -0.27f}, 0.035f, kLantern);
            WindowsFront(b, 0.32f, -0.16f, -0.08f, 0.08f, 2, 0.08f, 0.1f, kLantern);
            break;
        case 3:  // Shikumen
            Box(b, {0, 0, 0}, {0.44f, 0.62f, 0.48f}, kBrick);
            for (float y : {0.2f, 0.42f}) Box(b, {0, y, -0.245f}, {0.44f, 0.03f, 0.02f}, kRedBrick);
            Box(b, {0, 0, -0.25f}, {0.18f, 0.3f, 0.03f}, kStone);
            Box(b, {0, 0, -0.262f}, {0.1f, 0.24f, 0.02f}, kBlack);
            Box(b, {0, 0.3f, -0.255f}, {0.22f, 0.06f, 0.03f}, kStone);
            Gable(b, {0, 0.62f, 0}, {0.48f, 0.14f, 0.52f}, kTile, kBrick);
            WindowsFront(b, 0.46f, -0.245f, -0.12f, 0.12f, 2, 0.08f, 0.1f, kBlack);
            break;
        case 4:  // Fujian tulou
            Cyl(b, {0, 0, 0}, 0.42f, 0.4f, kEarth, 12);
            Frustum(b, {0, 0.4f, 0}, 0.47f, 0.3f, 0.12f, kTile, 12);
            Cyl(b, {0, 0.4f, 0}, 0.3f, 0.02f, kHill, 12);
            Box(b, {0, 0.4f, 0}, {0.16f, 0.1f, 0.12f}, kRed);
            Gable(b, {0, 0.5f, 0}, {0.2f, 0.06f, 0.16f}, kTile, kRed);
            WindowsFront(b, 0.26f, -0.41f, -0.2f, 0.2f, 4, 0.04f, 0.05f, kBlack);
            Box(b, {0, 0, -0.415f}, {0.1f, 0.18f, 0.02f}, kBlack);
            break;
        case 5:  // Giant Wild Goose Pagoda
            Box(b, {0, 0, 0}, {0.6f, 0.08f, 0.6f}, kStone);
            for (int i = 0; i < 7; ++i) {
                const float s = 0.44f - 0.04f * static_cast<float>(i),
                            y = 0.08f + 0.13f * static_cast<float>(i);
                Box(b, {0, y, 0}, {s, 0.11f, s}, kBuff);
                Box(b, {0, y + 0.11f, 0}, {s + 0.06f, 0.02f, s + 0.06f}, kBrick);
                WindowsFront(b, y + 0.03f, -s * 0.5f, 0, 0, 1, 0.05f, 0.06f, kBlack);
            }
            Cone(b, {0, 1.0f, 0}, 0.1f, 0.18f, kBrick, 8);
            break;
        case 6:  // Yellow Crane Tower
            Box(b, {0, 0, 0}, {0.7f, 0.06f, 0.7f}, kStone);
            for (int i = 0; i < 5; ++i) {
                const float s = 0.4f - 0.04f * static_cast<float>(i),
                            y = 0.06f + 0.2f * static_cast<float>(i);
                Box(b, {0, y, 0}, {s, 0.16f, s}, kRed);
                Eave(b, {0, y + 0.14f, 0}, s + 0.2f, 0.07f, kYellow);
            }
            Cone(b, {0, 1.13f, 0}, 0.05f, 0.2f, kGold, 6);
            break;
        case 7:  // Summer Palace
            Box(b, {0, 0, 0}, {1.0f, 0.03f, 1.0f}, kWater);
            Frustum(b, {0, 0.03f, 0.04f}, 0.46f, 0.28f, 0.34f, kHill, 8);
            Box(b, {0, 0.03f, -0.44f}, {0.6f, 0.05f, 0.1f}, kMarble);
            for (int i = 0; i < 3; ++i) {
                const float r = 0.2f - 0.04f * static_cast<float>(i),
                            y = 0.37f + 0.22f * static_cast<float>(i);
                Cyl(b, {0, y, 0.04f}, r * 0.7f, 0.16f, kRed, 8);
                Frustum(b, {0, y + 0.14f, 0.04f}, r + 0.06f, r * 0.3f, 0.08f, kYellow, 8);
            }
            Ball(b, {0, 1.05f, 0.04f}, 0.04f, kGold);
            break;
        case 8:  // Great Wall
            Box(b, {0, 0, 0}, {1.0f, 0.04f, 1.0f}, kHill);
            b.PushTransform(MeshBuilder::TRS({0, 0.04f, 0}, {0, 45, 0}));
            Box(b, {0, 0, 0}, {0.2f, 0.2f, 1.18f}, kStone, kBuff);
            for (int i = 0; i < 7; ++i) {
                const float z = -0.54f + 0.18f * static_cast<float>(i);
                for (float x : {-0.085f, 0.085f}) Box(b, {x, 0.2f, z}, {0.03f, 0.06f, 0.08f}, kStone);
            }
            Box(b, {0, 0, 0}, {0.32f, 0.46f, 0.32f}, kStone);
            Battlements(b, {0, 0, 0}, 0.32f, 0.32f, 0.46f, kStone, 3);
            WindowsFront(b, 0.26f, -0.16f, -0.07f, 0.07f, 2, 0.05f, 0.1f, kBlack);
            WindowsSide(b, 0.26f, -0.16f, -0.07f, 0.07f, 2, 0.05f, 0.1f, kBlack);
            b.PopTransform();
            break;
        case 9:  // Potala Palace
            Frustum(b, {0, 0, 0}, 0.7f, 0.55f, 0.2f, kHill, 4);
            Box(b, {0, 0.2f, 0.05f}, {0.9f, 0.3f, 0.56f}, kWhite);
            Box(b, {0, 0.5f, 0.1f}, {0.66f, 0.26f, 0.44f}, kWhite);
            Box(b, {0, 0.5f, 0.08f}, {0.3f, 0.46f, 0.36f}, kDarkRed);
            Box(b, {0, 0.96f, 0.08f}, {0.32f, 0.04f, 0.38f}, kWhite);
            for (float x : {-0.08f, 0.08f}) Hip(b, {x, 1.0f, 0.08f}, 0.12f, 0.14f, 0.08f, 0.3f, kGold);
            WindowsFront(b, 0.28f, -0.23f, -0.38f, 0.38f, 7, 0.04f, 0.06f, kBlack);
            WindowsFront(b, 0.58f, -0.12f, -0.1f, 0.1f, 3, 0.04f, 0.06f, kBlack);
            break;
        case 10:  // Oriental Pearl Tower
            Box(b, {0, 0, 0}, {0.8f, 0.04f, 0.8f}, kStone);
            for (int i = 0; i < 3; ++i) {
                const float a = 2.0943951f * static_cast<float>(i) + 0.5f;
                b.PushTransform(MeshBuilder::TRS({0.22f * std::cos(a), 0.04f, 0.22f * std::sin(a)},
                                                 {std::sin(a) * 14.0f, 0, -std::cos(a) * 14.0f}));
                b.Cylinder({0, 0, 0}, 0.04f, 0.5f, 6, kSilver);
                b.PopTransform();
            }
            Cyl(b, {0, 0.04f, 0}, 0.05f, 1.1f, kSilver, 6);
            b.Icosphere({0, 0.5f, 0}, 0.19f, 1, kPink);
            b.Icosphere({0, 0.95f, 0}, 0.11f, 1, kPink);
            Cyl(b, {0, 1.14f, 0}, 0.015f, 0.16f, kSilver, 4);
            break;
        case 11:  // Tiananmen
            Box(b, {0, 0, 0}, {0.98f, 0.4f, 0.5f}, kRed);
            WindowsFront(b, 0.02f, -0.25f, -0.32f, 0.32f, 5, 0.08f, 0.18f, kDarkRed);
            Box(b, {0, 0.4f, 0}, {0.96f, 0.03f, 0.48f}, kMarble);
            Box(b, {0, 0.43f, 0}, {0.74f, 0.2f, 0.34f}, kRed);
            Columns(b, 0.43f, {-0.35f, -0.18f}, {0.35f, -0.18f}, 7, 0.015f, 0.2f, kDarkRed);
            Hip(b, {0, 0.63f, 0}, 0.9f, 0.46f, 0.08f, 0.75f, kYellow);
            Box(b, {0, 0.71f, 0}, {0.64f, 0.08f, 0.26f}, kRed);
            Hip(b, {0, 0.79f, 0}, 0.8f, 0.4f, 0.18f, 0.4f, kYellow);
            break;
        case 12:  // Temple of Heaven
            for (int i = 0; i < 3; ++i)
                Cyl(b, {0, 0.06f * static_cast<float>(i), 0}, 0.48f - 0.06f * static_cast<float>(i), 0.06f,
                    kMarble, 12);
            Cyl(b, {0, 0.18f, 0}, 0.24f, 0.22f, kRed, 10);
            Frustum(b, {0, 0.4f, 0}, 0.32f, 0.16f, 0.12f, kBlue, 10);
            Cyl(b, {0, 0.52f, 0}, 0.19f, 0.14f, kRed, 10);
            Frustum(b, {0, 0.66f, 0}, 0.26f, 0.12f, 0.1f, kBlue, 10);
            Cyl(b, {0, 0.76f, 0}, 0.14f, 0.12f, kRed, 10);
            Cone(b, {0, 0.88f, 0}, 0.2f, 0.24f, kBlue, 10);
            Ball(b, {0, 1.15f, 0}, 0.05f, kGold);
            break;
        case 13:  // Forbidden City (landmark)
            Box(b, {0, 0, 0}, {1.0f, 0.04f, 1.0f}, kMarble);
            Box(b, {0, 0.04f, 0.45f}, {1.0f, 0.16f, 0.06f}, kRed);
            Box(b, {0, 0.04f, -0.45f}, {1.0f, 0.16f, 0.06f}, kRed);
            Box(b, {-0.47f, 0.04f, 0}, {0.06f, 0.16f, 0.84f}, kRed);
            Box(b, {0.47f, 0.04f, 0}, {0.06f, 0.16f, 0.84f}, kRed);
            for (float x : {-0.4f, 0.4f}) {
                for (float z : {-0.4f, 0.4f}) {
                    Box(b, {x, 0.2f, z}, {0.12f, 0.08f, 0.12f}, kRed);
                    Hip(b, {x, 0.28f, z}, 0.18f, 0.18f, 0.08f, 0.2f, kYellow);
                }
            }
            for (int i = 0; i < 3; ++i)
                Box(b, {0, 0.04f + 0.09f * static_cast<float>(i), 0.05f},
                    {0.74f - 0.08f * static_cast<float>(i), 0.09f, 0.62f - 0.08f * static_cast<float>(i)},
                    kMarble);
            Box(b, {0, 0.31f, 0.05f}, {0.5f, 0.34f, 0.34f}, kRed);
            Columns(b, 0.31f, {-0.23f, -0.13f}, {0.23f, -0.13f}, 8, 0.015f, 0.34f, kDarkRed);
            Hip(b, {0, 0.65f, 0.05f}, 0.72f, 0.54f, 0.12f, 0.75f, kYellow);
            Box(b, {0, 0.77f, 0.05f}, {0.44f, 0.14f, 0.3f}, kRed);
            Hip(b, {0, 0.91f, 0.05f}, 0.66f, 0.48f, 0.3f, 0.4f, kYellow);
            Box(b, {0, 1.21f, 0.05f}, {0.2f, 0.03f, 0.03f}, kGold);
            Box(b, {0, 0.04f, -0.482f}, {0.16f, 0.12f, 0.02f}, kDarkRed);
            break;
        default:
            break;
    }
}
