// Japan: farmhouses and Kyoto townhouses, inns and shrines, pavilions and pagodas, castles and
// towers, up to Himeji Castle.
#include "art/BuildingKit.h"
#include "art/Buildings.h"

using namespace Kit;

namespace {
const Color kWood = C("#7A5A45"), kPaper = C("#F7F2E7"), kStraw = C("#CDAE72"), kTile = C("#6E7480");
const Color kIndigo = C("#4E5E9A"), kVermilion = C("#E0604A"), kGreenRoof = C("#6FB39A"),
            kWater = C("#8CC6E6");
const Color kGold = C("#F0C75A"), kStone = C("#B9B3A8"), kWhite = C("#FBFAF6"), kGreen = C("#9ACD8F");
const Color kBrick = C("#C9705E"), kSlate = C("#5F6573"), kOrange = C("#F08A4B"), kSteel = C("#DCE6EF");
const Color kDark = C("#4F4A4C"), kBronze = C("#B48A5A"), kRoofGrey = C("#8D93A0");
}  // namespace

void Buildings::Japan(int tier, MeshBuilder& b) {
    switch (tier) {
        case 1:  // Minka
            Box(b, {0, 0, 0}, {0.56f, 0.22f, 0.42f}, kWood);
            WindowsFront(b, 0.05f, -0.21f, -0.17f, 0.17f, 3, 0.12f, 0.13f, kPaper);
            Hip(b, {0, 0.22f, 0}, 0.7f, 0.56f, 0.3f, 0.35f, kStraw);
            break;
        case 2:  // Machiya
            Box(b, {0, 0, 0}, {0.4f, 0.5f, 0.56f}, kWood);
            Box(b, {0, 0.22f, -0.3f}, {0.44f, 0.03f, 0.1f}, kTile);
            for (int i = 0; i < 6; ++i)
                Box(b, {-0.15f + 0.06f * static_cast<float>(i), 0.27f, -0.285f}, {0.015f, 0.18f, 0.015f},
                    kPaper);
            Box(b, {-0.08f, 0.08f, -0.285f}, {0.16f, 0.12f, 0.01f}, kIndigo);
            Gable(b, {0, 0.5f, 0}, {0.44f, 0.14f, 0.6f}, kTile, kWood);
            break;
        case 3:  // Gasshō-zukuri house
            Box(b, {0, 0, 0}, {0.5f, 0.14f, 0.56f}, kWood);
            GableAlongZ(b, {0, 0.14f, 0}, {0.62f, 0.56f, 0.62f}, kStraw, kWood);
            WindowsFront(b, 0.26f, -0.312f, -0.06f, 0.06f, 2, 0.05f, 0.06f, kPaper);
            WindowsFront(b, 0.02f, -0.282f, -0.12f, 0.12f, 2, 0.1f, 0.09f, kPaper);
            Box(b, {0, 0.66f, 0}, {0.04f, 0.05f, 0.62f}, kWhite);
            break;
        case 4:  // Ryokan
            Box(b, {0, 0, 0}, {0.98f, 0.03f, 0.98f}, kGreen);
            Box(b, {0.1f, 0.03f, 0.1f}, {0.66f, 0.22f, 0.5f}, kWood);
            Hip(b, {0.1f, 0.25f, 0.1f}, 0.76f, 0.64f, 0.06f, 0.8f, kTile);
            Box(b, {0.1f, 0.31f, 0.1f}, {0.56f, 0.18f, 0.42f}, kWood);
            Hip(b, {0.1f, 0.49f, 0.1f}, 0.7f, 0.56f, 0.16f, 0.35f, kTile);
            WindowsFront(b, 0.06f, -0.155f, -0.12f, 0.32f, 4, 0.08f, 0.13f, kPaper);
            Cyl(b, {-0.32f, 0.03f, -0.3f}, 0.1f, 0.08f, kWood, 8);
            Cyl(b, {-0.32f, 0.1f, -0.3f}, 0.085f, 0.005f, kWater, 8);
            break;
        case 5:  // Itsukushima Shrine
            Box(b, {0, 0, 0}, {1.0f, 0.03f, 1.0f}, kWater);
            Box(b, {0.1f, 0.03f, 0.22f}, {0.7f, 0.22f, 0.36f}, kVermilion);
            WindowsFront(b, 0.06f, 0.04f, -0.12f, 0.32f, 4, 0.07f, 0.12f, kWhite);
            Hip(b, {0.1f, 0.25f, 0.22f}, 0.76f, 0.46f, 0.14f, 0.45f, kGreenRoof);
            for (float x : {-0.3f, 0.0f}) Cyl(b, {x, 0.03f, -0.3f}, 0.03f, 0.56f, kVermilion, 6);
            Box(b, {-0.15f, 0.56f, -0.3f}, {0.5f, 0.04f, 0.06f}, kDark);
            Box(b, {-0.15f, 0.46f, -0.3f}, {0.38f, 0.03f, 0.04f}, kVermilion);
            break;
        case 6:  // Kinkaku-ji
            Box(b, {0, 0, 0}, {1.0f, 0.03f, 1.0f}, kWater);
            Box(b, {0.15f, 0.03f, 0.15f}, {0.5f, 0.04f, 0.5f}, kGreen);
            Box(b, {0.1f, 0.07f, 0.1f}, {0.46f, 0.2f, 0.4f}, kWood);
            Hip(b, {0.1f, 0.27f, 0.1f}, 0.56f, 0.5f, 0.04f, 0.85f, kDark);
            Box(b, {0.1f, 0.31f, 0.1f}, {0.42f, 0.2f, 0.36f}, kGold);
            Hip(b, {0.1f, 0.51f, 0.1f}, 0.52f, 0.46f, 0.04f, 0.8f, kDark);
            Box(b, {0.1f, 0.55f, 0.1f}, {0.28f, 0.16f, 0.26f}, kGold);
            Hip(b, {0.1f, 0.71f, 0.1f}, 0.4f, 0.38f, 0.16f, 0.1f, kDark);
            Cone(b, {0.1f, 0.87f, 0.1f}, 0.03f, 0.08f, kGold, 4);
            break;
        case 7:  // Kiyomizu-dera
            Frustum(b, {0.05f, 0, 0.08f}, 0.55f, 0.4f, 0.3f, kGreen, 4);
            for (float x : {-0.3f, -0.1f, 0.1f}) {
                for (float z : {-0.3f, -0.1f}) Box(b, {x, 0, z}, {0.03f, 0.4f, 0.03f}, kWood);
            }
            Box(b, {-0.05f, 0.4f, -0.05f}, {0.56f, 0.04f, 0.6f}, kWood);
            Box(b, {0.0f, 0.44f, 0.08f}, {0.46f, 0.22f, 0.34f}, kWood);
            Hip(b, {0.0f, 0.66f, 0.08f}, 0.62f, 0.5f, 0.22f, 0.35f, kRoofGrey);
            for (int i = 0; i < 3; ++i) {
                const float y = 0.3f + 0.18f * static_cast<float>(i);
                Box(b, {0.3f, y, 0.3f}, {0.1f, 0.1f, 0.1f}, kVermilion);
                Eave(b, {0.3f, y + 0.1f, 0.3f}, 0.2f, 0.06f, kTile);
            }
            break;
        case 8:  // Five-storied Pagoda of Tō-ji
            Box(b, {0, 0, 0}, {0.56f, 0.05f, 0.56f}, kStone);
            for (int i = 0; i < 5; ++i) {
                const float s = 0.3f - 0.025f * static_cast<float>(i),
                            y = 0.05f + 0.22f * static_cast<float>(i);
                Box(b, {0, y, 0}, {s, 0.16f, s}, i == 0 ? kWhite : kWood);
                Eave(b, {0, y + 0.16f, 0}, s + 0.26f, 0.06f, kDark);
            }
            Cyl(b, {0, 1.15f, 0}, 0.015f, 0.4f, kBronze, 4);
            for (int i = 0; i < 4; ++i)
                Cyl(b, {0, 1.2f + 0.07f * static_cast<float>(i), 0}, 0.04f, 0.015f, kBronze, 6);
            break;
        case 9:  // Tōdai-ji
            Box(b, {0, 0, 0}, {0.98f, 0.06f, 0.8f}, kStone);
            Box(b, {0, 0.06f, 0}, {0.86f, 0.28f, 0.64f}, kWhite);
            for (float x : {-0.3f, -0.1f, 0.1f, 0.3f})
                Box(b, {x, 0.06f, -0.325f}, {0.03f, 0.28f, 0.02f}, kWood);
            Hip(b, {0, 0.34f, 0}, 0.98f, 0.78f, 0.08f, 0.85f, kRoofGrey);
            Box(b, {0, 0.42f, 0}, {0.7f, 0.18f, 0.5f}, kWhite);
            Hip(b, {0, 0.6f, 0}, 0.94f, 0.72f, 0.3f, 0.45f, kRoofGrey);
            for (float x : {-0.22f, 0.22f}) Cone(b, {x, 0.9f, 0}, 0.04f, 0.12f, kGold, 4);
            Box(b, {0, 0.9f, 0}, {0.42f, 0.03f, 0.04f}, kDark);
            break;
        case 10:  // Osaka Castle
            Frustum(b, {0, 0, 0}, 0.68f, 0.52f, 0.3f, kStone, 4);
            for (int i = 0; i < 5; ++i) {
                const float s = 0.5f - 0.07f * static_cast<float>(i), y = 0.3f + 0.2f * static_cast<float>(i);
                Box(b, {0, y, 0}, {s, 0.13f, s * 0.85f}, kWhite);
                Hip(b, {0, y + 0.13f, 0}, s + 0.14f, s * 0.85f + 0.14f, 0.07f, 0.7f, kGreenRoof);
                Box(b, {0, y + 0.13f, -s * 0.425f - 0.07f}, {s * 0.6f, 0.015f, 0.015f}, kGold);
            }
            Hip(b, {0, 1.3f, 0}, 0.3f, 0.26f, 0.14f, 0.2f, kGreenRoof);
            for (float x : {-0.07f, 0.07f}) Cone(b, {x, 1.38f, 0}, 0.02f, 0.08f, kGold, 4);
            break;
        case 11:  // Tokyo Station
            Box(b, {0, 0, 0.1f}, {0.98f, 0.34f, 0.34f}, kBrick);
            for (float y : {0.12f, 0.26f}) Box(b, {0, y, -0.075f}, {0.98f, 0.03f, 0.02f}, kWhite);
            WindowsFront(b, 0.15f, -0.075f, -0.4f, 0.4f, 9, 0.04f, 0.08f, kWhite);
            Gable(b, {0, 0.34f, 0.1f}, {0.98f, 0.1f, 0.36f}, kSlate, kBrick);
            for (float x : {-0.35f, 0.35f}) {
                Cyl(b, {x, 0, 0.02f}, 0.13f, 0.56f, kBrick, 8);
                Cyl(b, {x, 0.42f, 0.02f}, 0.135f, 0.03f, kWhite, 8);
                b.Dome({x, 0.56f, 0.02f}, 0.14f, 8, 3, kSlate);
                Cyl(b, {x, 0.7f, 0.02f}, 0.01f, 0.12f, kDark, 4);
            }
            Box(b, {0, 0, -0.1f}, {0.2f, 0.44f, 0.12f}, kBrick);
            Pyramid(b, {0, 0.44f, -0.1f}, 0.2f, 0.14f, kSlate);
            break;
        case 12:  // Tokyo Tower
            Box(b, {0, 0, 0}, {0.9f, 0.04f, 0.9f}, kStone);
            for (float x : {-1.0f, 1.0f}) {
                for (float z : {-1.0f, 1.0f}) {
                    b.PushTransform(
                        MeshBuilder::TRS({x * 0.3f, 0.04f, z * 0.3f}, {-z * 15.0f, 0, x * 15.0f}));
                    b.Box({0, 0.24f, 0}, {0.08f, 0.5f, 0.08f}, kOrange);
                    b.PopTransform();
                }
            }
            Box(b, {0, 0.48f, 0}, {0.36f, 0.1f, 0.36f}, kWhite);
            Frustum(b, {0, 0.58f, 0}, 0.2f, 0.12f, 0.4f, kOrange, 4);
            Box(b, {0, 0.98f, 0}, {0.2f, 0.07f, 0.2f}, kWhite);
            Frustum(b, {0, 1.05f, 0}, 0.1f, 0.04f, 0.4f, kOrange, 4);
            Box(b, {0, 1.3f, 0}, {0.07f, 0.05f, 0.07f}, kWhite);
            Cyl(b, {0, 1.45f, 0}, 0.012f, 0.28f, kWhite, 4);
            break;
        case 13:  // Tokyo Skytree
            Box(b, {0, 0, 0}, {0.8f, 0.05f, 0.8f}, kStone);
            Frustum(b, {0, 0.05f, 0}, 0.24f, 0.1f, 0.8f, kSteel, 3);
            Cyl(b, {0, 0.85f, 0}, 0.09f, 0.55f, kSteel, 8);
            Cyl(b, {0, 1.0f, 0}, 0.17f, 0.1f, kWater, 10);
            Cyl(b, {0, 1.38f, 0}, 0.12f, 0.06f, kWater, 10);
            Frustum(b, {0, 1.4f, 0}, 0.06f, 0.02f, 0.2f, kSteel, 6);
            Cyl(b, {0, 1.6f, 0}, 0.015f, 0.3f, kSteel, 4);
            break;
        case 14:  // Himeji Castle (landmark)
            Frustum(b, {0, 0, 0}, 0.7f, 0.55f, 0.34f, kStone, 4);
            Box(b, {0.24f, 0.34f, 0.22f}, {0.2f, 0.22f, 0.2f}, kWhite);
            Hip(b, {0.24f, 0.56f, 0.22f}, 0.28f, 0.28f, 0.12f, 0.2f, kRoofGrey);
            Box(b, {-0.26f, 0.34f, 0.2f}, {0.16f, 0.18f, 0.16f}, kWhite);
            Hip(b, {-0.26f, 0.52f, 0.2f}, 0.24f, 0.24f, 0.1f, 0.2f, kRoofGrey);
            for (int i = 0; i < 5; ++i) {
                const float s = 0.5f - 0.06f * static_cast<float>(i),
                            y = 0.34f + 0.24f * static_cast<float>(i);
                Box(b, {-0.02f, y, -0.04f}, {s, 0.16f, s * 0.8f}, kWhite);
                Hip(b, {-0.02f, y + 0.16f, -0.04f}, s + 0.16f, s * 0.8f + 0.16f, 0.08f, 0.7f, kRoofGrey);
                GableAlongZ(b, {-0.02f, y + 0.16f, -0.04f - s * 0.4f}, {0.12f, 0.1f, 0.08f}, kRoofGrey,
                            kWhite);
            }
            Hip(b, {-0.02f, 1.54f, -0.04f}, 0.3f, 0.24f, 0.16f, 0.2f, kRoofGrey);
            for (float x : {-0.1f, 0.06f}) Cone(b, {x, 1.62f, -0.04f}, 0.02f, 0.1f, kGold, 4);
            break;
        default:
            break;
    }
}
