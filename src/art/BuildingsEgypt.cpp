// Egypt: mud-brick homes by the Nile, Cairo's bazaars, mosques and forts, the temples of the
// pharaohs, up to the Great Pyramid.
#include "art/BuildingKit.h"
#include "art/Buildings.h"

using namespace Kit;

namespace {
const Color kMud = C("#DDB98A"), kPalm = C("#7FB77E"), kDoor = C("#6C9BD2"), kClay = C("#D9A877");
const Color kSand = C("#EED8A8"), kBrass = C("#E3B75A"), kCloth = C("#D9675F"), kWood = C("#8A6245");
const Color kLime = C("#F1E6CF"), kSea = C("#8CC6E6"), kWhite = C("#FBF8F2"), kGreen = C("#86BFA0");
const Color kDomeGrey = C("#B9BEC7"), kGoldSand = C("#E8C27C"), kFaded = C("#C98A6B"), kRock = C("#D99A6A");
const Color kDark = C("#6B5646"), kGold = C("#F2C94C"), kLimestone = C("#EFD9A7");
}  // namespace

void Buildings::Egypt(int tier, MeshBuilder& b) {
    switch (tier) {
        case 1:  // Mud-brick house
            Box(b, {0, 0, 0}, {0.52f, 0.3f, 0.44f}, kMud);
            Box(b, {0, 0.3f, -0.2f}, {0.52f, 0.05f, 0.04f}, kMud);
            Box(b, {-0.24f, 0.3f, 0}, {0.04f, 0.05f, 0.44f}, kMud);
            Box(b, {0.1f, 0.3f, 0.08f}, {0.24f, 0.02f, 0.2f}, kPalm);
            for (float x : {0.0f, 0.2f}) Box(b, {x, 0.3f, 0.0f}, {0.015f, 0.1f, 0.015f}, kWood);
            Box(b, {-0.1f, 0, -0.225f}, {0.09f, 0.16f, 0.02f}, kDoor);
            WindowsFront(b, 0.17f, -0.22f, 0.1f, 0.18f, 2, 0.05f, 0.05f, kDark);
            break;
        case 2:  // Dovecote
            Box(b, {0, 0, 0}, {0.4f, 0.16f, 0.4f}, kClay);
            Frustum(b, {0, 0.16f, 0}, 0.17f, 0.11f, 0.5f, kClay, 8);
            b.Dome({0, 0.66f, 0}, 0.11f, 8, 2, kClay);
            for (float y : {0.26f, 0.38f, 0.5f})
                WindowsFront(b, y, -0.155f, -0.06f, 0.06f, 3, 0.025f, 0.025f, kWhite);
            WindowsFront(b, 0.05f, -0.2f, 0, 0, 1, 0.07f, 0.1f, kDark);
            break;
        case 3:  // Khan el-Khalili
            for (int i = 0; i < 3; ++i) {
                const float x = -0.25f + 0.25f * static_cast<float>(i);
                Box(b, {x, 0, 0.05f}, {0.24f, 0.42f + 0.04f * static_cast<float>(i % 2), 0.44f}, kSand);
                WindowsFront(b, 0.04f, -0.17f, x, x, 1, 0.1f, 0.16f, kDark);
                Box(b, {x, 0.22f, -0.22f}, {0.22f, 0.015f, 0.12f}, i == 1 ? kDoor : kCloth);
            }
            Cyl(b, {0.3f, 0.42f, 0.18f}, 0.05f, 0.3f, kSand, 8);
            Dome(b, {0.3f, 0.72f, 0.18f}, 0.05f, kBrass, 6);
            break;
        case 4:  // Bayt Al-Suhaymi
            Box(b, {0, 0, 0}, {0.66f, 0.62f, 0.56f}, kSand);
            Box(b, {0, 0.62f, 0}, {0.68f, 0.04f, 0.58f}, kLime);
            for (float x : {-0.16f, 0.16f}) Box(b, {x, 0.3f, -0.31f}, {0.2f, 0.22f, 0.08f}, kWood);
            Box(b, {-0.35f, 0.3f, 0.05f}, {0.06f, 0.2f, 0.2f}, kWood);
            Box(b, {0, 0, -0.285f}, {0.12f, 0.2f, 0.02f}, kGreen);
            WindowsFront(b, 0.34f, -0.355f, -0.16f, 0.16f, 2, 0.12f, 0.12f, kDark);
            break;
        case 5:  // Citadel of Qaitbay
            Box(b, {0, 0, 0}, {0.98f, 0.05f, 0.98f}, kSea);
            Box(b, {0, 0.05f, 0}, {0.86f, 0.16f, 0.86f}, kLime);
            Battlements(b, {0, 0, 0}, 0.86f, 0.86f, 0.21f, kLime, 4);
            Box(b, {0, 0.05f, 0}, {0.46f, 0.62f, 0.46f}, kLime);
            Battlements(b, {0, 0, 0}, 0.46f, 0.46f, 0.67f, kLime, 4);
            for (float x : {-0.23f, 0.23f}) {
                for (float z : {-0.23f, 0.23f}) Cyl(b, {x, 0.05f, z}, 0.08f, 0.72f, kLime, 6);
            }
            Cyl(b, {0.1f, 0.67f, 0.1f}, 0.04f, 0.3f, kLime, 6);
            Dome(b, {0.1f, 0.97f, 0.1f}, 0.04f, kLime, 6);
            WindowsFront(b, 0.3f, -0.23f, -0.1f, 0.1f, 2, 0.05f, 0.12f, kDark);
            break;
        case 6:  // Al-Azhar Mosque
            Box(b, {0, 0, 0}, {0.9f, 0.36f, 0.8f}, kSand);
            Box(b, {0, 0.36f, 0}, {0.9f, 0.03f, 0.8f}, kWhite);
            WindowsFront(b, 0.06f, -0.4f, -0.36f, 0.36f, 6, 0.07f, 0.18f, kDark);
            for (float x : {-0.3f, 0.05f, 0.32f}) {
                Cyl(b, {x, 0.36f, 0.2f}, 0.05f, 0.46f, kWhite, 8);
                Cyl(b, {x, 0.72f, 0.2f}, 0.065f, 0.03f, kSand, 8);
                Dome(b, {x, 0.82f, 0.2f}, 0.045f, kGreen, 6);
            }
            Dome(b, {0.05f, 0.39f, -0.12f}, 0.16f, kGreen, 8);
            break;
        case 7:  // Mosque of Muhammad Ali
            Box(b, {0, 0, 0.05f}, {0.7f, 0.4f, 0.6f}, kWhite);
            for (float x : {-0.18f, 0.18f}) Dome(b, {x, 0.4f, -0.12f}, 0.13f, kDomeGrey, 8);
            Cyl(b, {0, 0.4f, 0.05f}, 0.24f, 0.12f, kWhite, 10);
            Dome(b, {0, 0.52f, 0.05f}, 0.24f, kDomeGrey, 10);
            Cyl(b, {0, 0.76f, 0.05f}, 0.015f, 0.1f, kGold, 4);
            for (float x : {-0.4f, 0.4f}) {
                Cyl(b, {x, 0, 0.28f}, 0.035f, 1.1f, kWhite, 6);
                Cone(b, {x, 1.1f, 0.28f}, 0.04f, 0.26f, kDomeGrey, 6);
            }
            WindowsFront(b, 0.1f, -0.25f, -0.25f, 0.25f, 4, 0.06f, 0.16f, kSea);
            break;
        case 8:  // Philae Temple
            Box(b, {0, 0, 0}, {0.98f, 0.04f, 0.98f}, kSea);
            Box(b, {0, 0.04f, 0}, {0.8f, 0.06f, 0.86f}, kSand);
            for (float x : {-0.24f, 0.24f}) Frustum(b, {x, 0.1f, -0.25f}, 0.24f, 0.17f, 0.86f, kGoldSand, 4);
            Box(b, {0, 0.1f, -0.25f}, {0.14f, 0.44f, 0.16f}, kGoldSand);
            Columns(b, 0.1f, {-0.25f, 0.25f}, {0.25f, 0.25f}, 4, 0.05f, 0.5f, kGoldSand);
            Columns(b, 0.1f, {-0.25f, 0.05f}, {0.25f, 0.05f}, 4, 0.05f, 0.5f, kGoldSand);
            Box(b, {0, 0.6f, 0.15f}, {0.66f, 0.06f, 0.36f}, kSand);
            WindowsFront(b, 0.1f, -0.34f, 0, 0, 1, 0.08f, 0.26f, kDark);
            break;
        case 9:  // Karnak
            Box(b, {0, 0, 0}, {0.98f, 0.04f, 0.98f}, kSand);
            for (float x : {-0.32f, -0.11f, 0.11f, 0.32f}) {
                for (float z : {0.14f, 0.36f}) {
                    Cyl(b, {x, 0.04f, z}, 0.07f, 0.56f, kGoldSand, 8);
                    Frustum(b, {x, 0.6f, z}, 0.07f, 0.1f, 0.06f, kFaded, 8);
                }
            }
            for (float z : {0.14f, 0.36f}) Box(b, {0, 0.66f, z}, {0.84f, 0.06f, 0.12f}, kGoldSand);
            Frustum(b, {0, 0.04f, -0.25f}, 0.34f, 0.26f, 0.5f, kGoldSand, 4);
            Box(b, {0, 0.04f, -0.25f}, {0.12f, 0.3f, 0.5f}, kDark);
            Box(b, {0.42f, 0.04f, -0.4f}, {0.07f, 0.95f, 0.07f}, kLime);
            Pyramid(b, {0.42f, 0.99f, -0.4f}, 0.07f, 0.08f, kGold);
            break;
        case 10:  // Abu Simbel
            Box(b, {0, 0, 0}, {0.98f, 0.04f, 0.98f}, kSand);
            Frustum(b, {0, 0.04f, 0.02f}, 0.66f, 0.5f, 0.9f, kRock, 4);
            for (float x : {-0.33f, -0.12f, 0.12f, 0.33f}) {
                Box(b, {x, 0.04f, -0.27f}, {0.16f, 0.26f, 0.18f}, kSand);
                Box(b, {x, 0.3f, -0.23f}, {0.14f, 0.3f, 0.12f}, kSand);
                Ball(b, {x, 0.66f, -0.24f}, 0.07f, kSand);
                Pyramid(b, {x, 0.7f, -0.22f}, 0.1f, 0.12f, kGoldSand);
            }
            Box(b, {0, 0.04f, -0.24f}, {0.06f, 0.2f, 0.02f}, kDark);
            break;
        case 11:  // Great Pyramid of Giza (landmark)
            Box(b, {0, 0, 0}, {1.0f, 0.04f, 1.0f}, kSand);
            // Even bands up one slope, the last one the gilded capstone.
            for (int i = 0; i < 5; ++i) {
                const float h = 0.21f, side = [](float y) {
                    return 0.96f * (1.0f - y / 1.05f);
                }(h * static_cast<float>(i));
                const float top = 0.96f * (1.0f - h * static_cast<float>(i + 1) / 1.05f);
                if (i == 4)
                    Pyramid(b, {0, 0.04f + h * 4.0f, 0}, side, h, kGold);
                else
                    Frustum(b, {0, 0.04f + h * static_cast<float>(i), 0}, side * 0.7071f, top * 0.7071f, h,
                            i % 2 ? kLimestone : kGoldSand, 4);
            }
            break;
        default:
            break;
    }
}
