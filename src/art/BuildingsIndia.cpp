// India: round desert huts and painted havelis, stepwells and palaces of wind, gateways, minarets
// and temples, up to the Taj Mahal.
#include "art/BuildingKit.h"
#include "art/Buildings.h"

#include <tuple>

using namespace Kit;

namespace {
const Color kClay = C("#F7F1E8"), kTrim = C("#E07B4F"), kStraw = C("#D9B56E"), kOchre = C("#EBC067");
const Color kBlue = C("#6F9FD8"), kRed = C("#D9665B"), kSandstone = C("#E3B985"), kWater = C("#7FBFE0");
const Color kPink = C("#EE9A8E"), kWhite = C("#FBF8F3"), kBasalt = C("#E6CF8F"), kGrey = C("#A9A9B3");
const Color kCream = C("#F2E6CC"), kRedStone = C("#CC735E"), kBand = C("#F3DDB8"), kGold = C("#F2C14E");
const Color kGreen = C("#7DBE8A"), kYellow = C("#F4D35E"), kGranite = C("#B8B2AA"), kDark = C("#6B5A52");
const Color kMarble = C("#F6F3EE");
}  // namespace

void Buildings::India(int tier, MeshBuilder& b) {
    switch (tier) {
        case 1:  // Bhunga
            Cyl(b, {0, 0, 0}, 0.24f, 0.26f, kClay, 10);
            Cyl(b, {0, 0.18f, 0}, 0.245f, 0.03f, kTrim, 10);
            Cone(b, {0, 0.26f, 0}, 0.32f, 0.28f, kStraw, 10);
            Box(b, {0, 0, -0.235f}, {0.09f, 0.15f, 0.02f}, kDark);
            break;
        case 2:  // Haveli
            Box(b, {0, 0, 0}, {0.6f, 0.5f, 0.5f}, kOchre);
            Box(b, {0, 0.5f, 0}, {0.62f, 0.03f, 0.52f}, kRed);
            for (float x : {-0.15f, 0.15f}) Box(b, {x, 0.26f, -0.28f}, {0.16f, 0.12f, 0.06f}, kBlue);
            for (float x : {-0.2f, 0.2f}) {
                Columns(b, 0.53f, {x - 0.05f, 0.1f}, {x + 0.05f, 0.1f}, 2, 0.012f, 0.1f, kWhite);
                Dome(b, {x, 0.63f, 0.1f}, 0.08f, kWhite, 6);
            }
            Box(b, {0, 0, -0.255f}, {0.1f, 0.18f, 0.02f}, kRed);
            WindowsSide(b, 0.26f, -0.3f, -0.12f, 0.12f, 2, 0.07f, 0.1f, kBlue);
            break;
        case 3:  // Chand Baori: square rings of steps going down to the water
            Box(b, {0, 0, 0}, {0.96f, 0.04f, 0.96f}, kWater);
            for (int i = 0; i < 4; ++i) {
                const float s = 0.96f - 0.12f * static_cast<float>(i), w = 0.08f,
                            h = 0.32f - 0.07f * static_cast<float>(i);
                const Color c = i % 2 ? kBand : kSandstone;
                Box(b, {0, 0, -(s - w) * 0.5f}, {s, h, w}, c);
                Box(b, {0, 0, (s - w) * 0.5f}, {s, h, w}, c);
                Box(b, {-(s - w) * 0.5f, 0, 0}, {w, h, s - 2 * w}, c);
                Box(b, {(s - w) * 0.5f, 0, 0}, {w, h, s - 2 * w}, c);
            }
            Box(b, {0, 0.32f, 0.38f}, {0.5f, 0.04f, 0.2f}, kSandstone);
            Columns(b, 0.36f, {-0.2f, 0.32f}, {0.2f, 0.32f}, 4, 0.02f, 0.22f, kBand);
            Columns(b, 0.36f, {-0.2f, 0.44f}, {0.2f, 0.44f}, 4, 0.02f, 0.22f, kBand);
            Box(b, {0, 0.58f, 0.38f}, {0.54f, 0.04f, 0.2f}, kBand);
            break;
        case 4:  // Hawa Mahal
            Box(b, {0, 0, 0.1f}, {0.8f, 0.4f, 0.3f}, kPink);
            Box(b, {0, 0.4f, 0.1f}, {0.6f, 0.2f, 0.26f}, kPink);
            Box(b, {0, 0.6f, 0.1f}, {0.4f, 0.16f, 0.22f}, kPink);
            Box(b, {0, 0.76f, 0.1f}, {0.2f, 0.14f, 0.18f}, kPink);
            for (int row = 0; row < 4; ++row) {
                const float w = 0.8f - 0.2f * static_cast<float>(row),
                            y = row == 0 ? 0.16f : 0.4f + 0.18f * static_cast<float>(row - 1);
                const int n = 5 - row;
                const float z = 0.1f - 0.15f + 0.02f * static_cast<float>(row) - 0.03f;
                for (int i = 0; i < n; ++i) {
                    const float x =
                        n == 1 ? 0 : -w * 0.4f + w * 0.8f * static_cast<float>(i) / static_cast<float>(n - 1);
                    Box(b, {x, y, z}, {0.1f, 0.1f, 0.06f}, kPink);
                    Box(b, {x, y + 0.02f, z - 0.031f}, {0.05f, 0.06f, 0.005f}, kWhite);
                    Cone(b, {x, y + 0.1f, z}, 0.05f, 0.05f, kPink, 4);
                }
            }
            break;
        case 5:  // Gateway of India
            Box(b, {0, 0, 0}, {0.98f, 0.04f, 0.98f}, kGrey);
            for (float x : {-0.22f, 0.22f}) Box(b, {x, 0.04f, 0}, {0.22f, 0.52f, 0.4f}, kBasalt);
            Box(b, {0, 0.4f, 0}, {0.66f, 0.2f, 0.4f}, kBasalt);
            b.PushTransform(MeshBuilder::TRS({0, 0.4f, 0}, {90, 0, 0}));
            b.Cylinder({0, -0.2f, 0}, 0.11f, 0.4f, 8, kBasalt);
            b.PopTransform();
            for (float x : {-0.31f, 0.31f}) {
                for (float z : {-0.18f, 0.18f}) {
                    Cyl(b, {x, 0.6f, z}, 0.04f, 0.14f, kBasalt, 6);
                    Dome(b, {x, 0.74f, z}, 0.045f, kBasalt, 6);
                }
            }
            Box(b, {0, 0.6f, 0}, {0.3f, 0.05f, 0.3f}, kBasalt);
            break;
        case 6:  // Charminar
            Box(b, {0, 0, 0}, {0.56f, 0.5f, 0.56f}, kCream);
            for (int i = 0; i < 2; ++i) {
                b.PushTransform(MeshBuilder::TRS({0, 0, 0}, {0, 90.0f * static_cast<float>(i), 0}));
                b.Box({0, 0.18f, 0}, {0.22f, 0.32f, 0.58f}, kDark);
                b.PopTransform();
            }
            Box(b, {0, 0.5f, 0}, {0.5f, 0.12f, 0.5f}, kCream);
            for (float x : {-0.28f, 0.28f}) {
                for (float z : {-0.28f, 0.28f}) {
                    Cyl(b, {x, 0, z}, 0.06f, 0.95f, kWhite, 8);
                    Cyl(b, {x, 0.62f, z}, 0.075f, 0.03f, kCream, 8);
                    Onion(b, {x, 0.95f, z}, 0.07f, kWhite);
                }
            }
            Dome(b, {0, 0.62f, 0}, 0.12f, kWhite, 8);
            break;
        case 7:  // Qutb Minar
            Box(b, {0, 0, 0}, {0.9f, 0.04f, 0.9f}, kSandstone);
            for (float x : {-0.34f, 0.32f}) Box(b, {x, 0.04f, 0.3f}, {0.16f, 0.24f, 0.1f}, kSandstone);
            for (int i = 0; i < 5; ++i) {
                const float r0 = 0.2f - 0.028f * static_cast<float>(i), r1 = r0 - 0.02f,
                            y = 0.04f + 0.3f * static_cast<float>(i);
                Frustum(b, {0, y, 0}, r0, r1, 0.28f, i % 2 ? kBand : kRedStone, 10);
                Cyl(b, {0, y + 0.26f, 0}, r1 + 0.03f, 0.03f, kBand, 10);
            }
            Dome(b, {0, 1.56f, 0}, 0.06f, kBand, 6);
            break;
        case 8:  // Golden Temple
            Box(b, {0, 0, 0}, {1.0f, 0.05f, 1.0f}, kMarble);
            Box(b, {0, 0.05f, 0}, {0.86f, 0.02f, 0.86f}, kWater);
            Box(b, {0, 0.05f, -0.3f}, {0.1f, 0.05f, 0.36f}, kMarble);
            Box(b, {0, 0.05f, 0.05f}, {0.42f, 0.36f, 0.42f}, kGold);
            Box(b, {0, 0.41f, 0.05f}, {0.46f, 0.04f, 0.46f}, kYellow);
            Onion(b, {0, 0.45f, 0.05f}, 0.16f, kGold);
            for (float x : {-0.18f, 0.18f}) {
                for (float z : {-0.13f, 0.23f}) Onion(b, {x, 0.45f, z}, 0.04f, kGold);
            }
            WindowsFront(b, 0.12f, -0.16f, -0.1f, 0.1f, 3, 0.06f, 0.16f, kRed);
            break;
        case 9: {  // Meenakshi Temple
            Box(b, {0, 0, 0}, {0.96f, 0.2f, 0.96f}, kCream);
            const Color bands[] = {kRed, kYellow, kBlue, kGreen, kPink};
            for (auto [x, z, h] : {std::tuple{-0.2f, -0.2f, 1.0f}, std::tuple{0.28f, 0.25f, 0.7f}}) {
                const int steps = 5;
                for (int i = 0; i < steps; ++i) {
                    const float w = 0.36f - 0.05f * static_cast<float>(i),
                                d = 0.24f - 0.025f * static_cast<float>(i);
                    Box(b, {x, 0.2f + h / steps * static_cast<float>(i), z}, {w, h / steps, d}, bands[i]);
                }
                GableAlongZ(b, {x, 0.2f + h, z}, {0.12f, 0.08f, 0.14f}, kYellow, kRed);
            }
            break;
        }
        case 10:  // Mysore Palace
            Box(b, {0, 0, 0.05f}, {0.94f, 0.44f, 0.5f}, kGranite);
            WindowsFront(b, 0.08f, -0.2f, -0.36f, 0.36f, 6, 0.08f, 0.18f, kDark);
            Box(b, {0, 0, -0.1f}, {0.24f, 0.9f, 0.24f}, kGranite);
            Cyl(b, {0, 0.9f, -0.1f}, 0.1f, 0.06f, kRed, 8);
            Onion(b, {0, 0.96f, -0.1f}, 0.13f, kGold);
            for (float x : {-0.38f, 0.38f}) {
                Box(b, {x, 0.44f, -0.1f}, {0.14f, 0.2f, 0.14f}, kGranite);
                Onion(b, {x, 0.64f, -0.1f}, 0.08f, kRed);
            }
            for (float x : {-0.2f, 0.2f}) Onion(b, {x, 0.44f, 0.15f}, 0.06f, kRed);
            break;
        case 11:  // Red Fort
            Box(b, {0, 0, 0.05f}, {0.98f, 0.4f, 0.7f}, kRedStone);
            Battlements(b, {0, 0, 0.05f}, 0.96f, 0.7f, 0.4f, kRedStone, 5);
            for (float x : {-0.4f, 0.4f}) Cyl(b, {x, 0, -0.3f}, 0.09f, 0.5f, kRedStone, 8);
            for (float x : {-0.4f, 0.4f}) Dome(b, {x, 0.5f, -0.3f}, 0.08f, kMarble, 6);
            Box(b, {0, 0, -0.32f}, {0.34f, 0.62f, 0.1f}, kRedStone);
            Box(b, {0, 0.06f, -0.375f}, {0.12f, 0.24f, 0.02f}, kDark);
            for (float x : {-0.12f, 0.12f}) {
                Columns(b, 0.62f, {x - 0.04f, -0.32f}, {x + 0.04f, -0.32f}, 2, 0.012f, 0.1f, kMarble);
                Dome(b, {x, 0.72f, -0.32f}, 0.07f, kMarble, 6);
            }
            Box(b, {0, 0.4f, 0.2f}, {0.4f, 0.14f, 0.24f}, kMarble);
            break;
        case 12:  // Taj Mahal (landmark)
            Box(b, {0, 0, 0}, {1.0f, 0.04f, 1.0f}, kGreen);
            Box(b, {0, 0.04f, -0.4f}, {0.12f, 0.02f, 0.2f}, kWater);
            Box(b, {0, 0.04f, 0.06f}, {0.8f, 0.1f, 0.8f}, kMarble);
            Box(b, {0, 0.14f, 0.06f}, {0.46f, 0.44f, 0.46f}, kMarble);
            WindowsFront(b, 0.18f, -0.17f, 0, 0, 1, 0.16f, 0.3f, kGrey);
            WindowsFront(b, 0.2f, -0.17f, -0.17f, 0.17f, 2, 0.07f, 0.12f, kGrey);
            WindowsSide(b, 0.18f, -0.23f, 0.06f, 0.06f, 1, 0.16f, 0.3f, kGrey);
            Cyl(b, {0, 0.58f, 0.06f}, 0.16f, 0.1f, kMarble, 10);
            Onion(b, {0, 0.68f, 0.06f}, 0.22f, kMarble);
            Cyl(b, {0, 1.3f, 0.06f}, 0.01f, 0.1f, kGold, 4);
            for (float x : {-0.18f, 0.18f}) {
                for (float z : {-0.12f, 0.24f}) Dome(b, {x, 0.58f, z}, 0.05f, kMarble, 6);
            }
            for (float x : {-0.36f, 0.36f}) {
                for (float z : {-0.3f, 0.42f}) {
                    Cyl(b, {x, 0.14f, z}, 0.03f, 0.72f, kMarble, 6);
                    Cone(b, {x, 0.86f, z}, 0.04f, 0.07f, kMarble, 6);
                }
            }
            break;
        default:
            break;
    }
}
