// The United Kingdom: cottages, brick and Tudor streets, churches and castles, Big Ben at the
// first visit's end and Buckingham Palace at the return's.
#include "art/BuildingKit.h"
#include "art/Buildings.h"

using namespace Kit;

namespace {
const Color kWhite = C("#FBF6EE"), kStraw = C("#D9B56E"), kDoorGreen = C("#4F7B5A"), kBrick = C("#C9735E");
const Color kSlate = C("#7D8799"), kGlass = C("#8FB8D8"), kStone = C("#D8CFC0"), kPale = C("#ECE4D4");
const Color kHoney = C("#E2C48E"), kGold = C("#F0C75A"), kLead = C("#8E98A3"), kDark = C("#5A5E6B");
const Color kLawn = C("#9ED39A"), kCream = C("#F3E9D2"), kRed = C("#D9574F"), kBlue = C("#5B7FC4");
const Color kTerracotta = C("#D98B6C"), kBuff = C("#E8C9A0"), kRock = C("#A58B74"), kWater = C("#8CC6E6");
}  // namespace

void Buildings::UK(int tier, MeshBuilder& b) {
    switch (tier) {
        case 1:  // Thatched cottage
            Box(b, {0, 0, 0}, {0.6f, 0.28f, 0.42f}, kWhite);
            Gable(b, {0, 0.28f, 0}, {0.72f, 0.26f, 0.56f}, kStraw, kWhite);
            Box(b, {0.2f, 0.34f, 0.05f}, {0.08f, 0.2f, 0.08f}, kBrick);
            Box(b, {0, 0, -0.215f}, {0.1f, 0.16f, 0.02f}, kDoorGreen);
            WindowsFront(b, 0.12f, -0.21f, -0.2f, 0.2f, 2, 0.08f, 0.08f, kGlass);
            break;
        case 2:  // Terraced houses
            for (int i = 0; i < 3; ++i) {
                const float x = -0.24f + 0.24f * static_cast<float>(i);
                Box(b, {x, 0, 0}, {0.23f, 0.42f, 0.44f}, kBrick);
                WindowsFront(b, 0.24f, -0.22f, x, x, 1, 0.09f, 0.1f, kWhite);
                Box(b, {x + 0.05f, 0, -0.225f}, {0.07f, 0.15f, 0.02f}, kDark);
                Box(b, {x + 0.07f, 0.55f, 0}, {0.05f, 0.12f, 0.06f}, kBrick);
            }
            Gable(b, {0, 0.42f, 0}, {0.74f, 0.2f, 0.5f}, kSlate, kBrick);
            break;
        case 3:  // Pub
            Box(b, {0, 0, 0}, {0.64f, 0.24f, 0.5f}, kDoorGreen);
            Box(b, {0, 0.24f, 0}, {0.64f, 0.24f, 0.5f}, kCream);
            Gable(b, {0, 0.48f, 0}, {0.72f, 0.22f, 0.56f}, kRock, kCream);
            WindowsFront(b, 0.06f, -0.25f, -0.2f, 0.2f, 2, 0.14f, 0.12f, kGold);
            WindowsFront(b, 0.3f, -0.25f, -0.2f, 0.2f, 3, 0.08f, 0.1f, kGlass);
            Box(b, {-0.38f, 0, -0.3f}, {0.03f, 0.42f, 0.03f}, kDark);
            Box(b, {-0.33f, 0.3f, -0.3f}, {0.1f, 0.1f, 0.02f}, kGold);
            break;
        case 4:  // Tudor house
            Box(b, {0, 0, 0}, {0.56f, 0.26f, 0.46f}, kWhite);
            Box(b, {0, 0.26f, -0.02f}, {0.64f, 0.26f, 0.54f}, kWhite);
            for (float x : {-0.3f, -0.1f, 0.1f, 0.3f})
                Box(b, {x, 0.26f, -0.29f}, {0.03f, 0.26f, 0.02f}, kDark);
            for (float x : {-0.26f, 0.0f, 0.26f}) Box(b, {x, 0, -0.23f}, {0.03f, 0.26f, 0.02f}, kDark);
            Box(b, {0, 0.25f, -0.29f}, {0.64f, 0.03f, 0.02f}, kDark);
            Gable(b, {0, 0.52f, -0.02f}, {0.72f, 0.32f, 0.6f}, kDark, kWhite);
            Box(b, {0.24f, 0.5f, 0.1f}, {0.09f, 0.42f, 0.09f}, kBrick);
            WindowsFront(b, 0.33f, -0.3f, -0.2f, 0.2f, 2, 0.1f, 0.1f, kGlass);
            break;
        case 5:  // Parish church
            Box(b, {0.08f, 0, 0.05f}, {0.5f, 0.36f, 0.36f}, kStone);
            Gable(b, {0.08f, 0.36f, 0.05f}, {0.54f, 0.22f, 0.4f}, kSlate, kStone);
            Box(b, {-0.28f, 0, 0.05f}, {0.26f, 0.72f, 0.26f}, kStone);
            Battlements(b, {-0.28f, 0, 0.05f}, 0.26f, 0.26f, 0.72f, kStone, 3);
            WindowsFront(b, 0.12f, -0.13f, -0.02f, 0.24f, 3, 0.06f, 0.16f, kGlass);
            WindowsFront(b, 0.5f, -0.085f, -0.28f, -0.28f, 1, 0.08f, 0.12f, kBlue);
            break;
        case 6:  // Royal Albert Hall
            Cyl(b, {0, 0, 0}, 0.42f, 0.44f, kTerracotta, 12);
            Cyl(b, {0, 0.36f, 0}, 0.43f, 0.06f, kCream, 12);
            b.Dome({0, 0.44f, 0}, 0.38f, 12, 2, kGlass);
            Box(b, {0, 0, -0.42f}, {0.26f, 0.3f, 0.14f}, kTerracotta);
            Gable(b, {0, 0.3f, -0.42f}, {0.3f, 0.1f, 0.16f}, kCream, kCream);
            break;
        case 7:  // Tower of London
            Box(b, {0, 0, 0}, {0.9f, 0.14f, 0.9f}, kStone);
            Battlements(b, {0, 0, 0}, 0.9f, 0.9f, 0.14f, kStone, 5);
            Box(b, {0, 0, 0}, {0.5f, 0.7f, 0.5f}, kPale);
            for (float x : {-0.22f, 0.22f}) {
                for (float z : {-0.22f, 0.22f}) {
                    Box(b, {x, 0.7f, z}, {0.1f, 0.12f, 0.1f}, kPale);
                    Dome(b, {x, 0.82f, z}, 0.07f, kLead, 6);
                }
            }
            WindowsFront(b, 0.25f, -0.25f, -0.15f, 0.15f, 3, 0.06f, 0.1f, kDark);
            WindowsFront(b, 0.48f, -0.25f, -0.15f, 0.15f, 3, 0.06f, 0.1f, kDark);
            break;
        case 8:  // Big Ben (landmark)
            Box(b, {0, 0, 0}, {0.5f, 0.12f, 0.5f}, kStone);
            Box(b, {0, 0.12f, 0}, {0.32f, 1.1f, 0.32f}, kHoney);
            for (float x : {-0.16f, 0.16f}) Box(b, {x, 0.12f, -0.16f}, {0.04f, 1.1f, 0.04f}, kGold);
            Box(b, {0, 1.22f, 0}, {0.36f, 0.3f, 0.36f}, kHoney);
            b.Cylinder({0, 1.37f, -0.181f}, 0.11f, 0.01f, 12, kWhite);
            b.PushTransform(MeshBuilder::TRS({0, 1.37f, -0.185f}, {-90, 0, 0}));
            b.Cylinder({0, 0, 0}, 0.12f, 0.01f, 12, kWhite);
            b.Box({0, 0.012f, 0.03f}, {0.015f, 0.01f, 0.08f}, kDark);
            b.PopTransform();
            b.PushTransform(MeshBuilder::TRS({-0.185f, 1.37f, 0}, {0, 0, 90}));
            b.Cylinder({0, 0, 0}, 0.12f, 0.01f, 12, kWhite);
            b.PopTransform();
            Box(b, {0, 1.52f, 0}, {0.3f, 0.12f, 0.3f}, kGold);
            Pyramid(b, {0, 1.64f, 0}, 0.3f, 0.42f, kLead);
            Cone(b, {0, 2.02f, 0}, 0.03f, 0.14f, kGold, 4);
            for (float x : {-0.15f, 0.15f}) {
                for (float z : {-0.15f, 0.15f}) Cone(b, {x, 1.64f, z}, 0.03f, 0.16f, kGold, 4);
            }
            break;
        case 9:  // Westminster Abbey
            Box(b, {0.1f, 0, 0.05f}, {0.6f, 0.46f, 0.4f}, kPale);
            Gable(b, {0.1f, 0.46f, 0.05f}, {0.64f, 0.3f, 0.44f}, kDark, kPale);
            for (float z : {-0.22f, 0.22f}) {
                Box(b, {-0.32f, 0, z}, {0.2f, 0.95f, 0.2f}, kPale);
                for (float dx : {-0.08f, 0.08f})
                    Cone(b, {-0.32f + dx, 0.95f, z - 0.08f}, 0.025f, 0.14f, kPale, 4);
            }
            b.PushTransform(MeshBuilder::TRS({-0.43f, 0.6f, 0}, {0, 0, 90}));
            b.Cylinder({0, 0, 0}, 0.1f, 0.01f, 10, kGlass);
            b.PopTransform();
            WindowsFront(b, 0.14f, -0.15f, -0.05f, 0.32f, 4, 0.05f, 0.2f, kGlass);
            break;
        case 10:  // Natural History Museum
            Box(b, {0, 0, 0.05f}, {0.92f, 0.5f, 0.5f}, kBuff);
            for (float y : {0.12f, 0.3f}) Box(b, {0, y, -0.205f}, {0.92f, 0.04f, 0.02f}, kBlue);
            Gable(b, {0, 0.5f, 0.05f}, {0.94f, 0.16f, 0.52f}, kSlate, kBuff);
            for (float x : {-0.12f, 0.12f}) {
                Box(b, {x, 0, -0.1f}, {0.16f, 1.1f, 0.16f}, kBuff);
                Pyramid(b, {x, 1.1f, -0.1f}, 0.16f, 0.28f, kSlate);
            }
            Box(b, {0, 0, -0.205f}, {0.12f, 0.24f, 0.02f}, kDark);
            WindowsFront(b, 0.2f, -0.205f, -0.38f, 0.38f, 6, 0.05f, 0.12f, kGlass);
            break;
        case 11:  // St Paul's Cathedral
            Box(b, {0, 0, 0}, {0.9f, 0.42f, 0.36f}, kPale);
            Box(b, {0, 0, 0}, {0.36f, 0.42f, 0.9f}, kPale);
            Columns(b, 0.42f, {-0.2f, -0.2f}, {0.2f, -0.2f}, 5, 0.025f, 0.22f, kWhite);
            Cyl(b, {0, 0.42f, 0}, 0.24f, 0.26f, kPale, 10);
            b.Dome({0, 0.68f, 0}, 0.28f, 10, 3, kLead);
            Cyl(b, {0, 0.94f, 0}, 0.05f, 0.14f, kPale, 6);
            Cone(b, {0, 1.08f, 0}, 0.05f, 0.1f, kGold, 6);
            Box(b, {0, 1.18f, 0}, {0.01f, 0.1f, 0.01f}, kGold);
            for (float x : {-0.34f, 0.34f}) {
                Box(b, {x, 0.42f, -0.12f}, {0.12f, 0.3f, 0.12f}, kPale);
                Dome(b, {x, 0.72f, -0.12f}, 0.06f, kLead, 6);
            }
            break;
        case 12:  // Edinburgh Castle
            Frustum(b, {0, 0, 0}, 0.48f, 0.4f, 0.42f, kRock, 7);
            Box(b, {-0.1f, 0.4f, 0.05f}, {0.5f, 0.38f, 0.4f}, kStone);
            Battlements(b, {-0.1f, 0, 0.05f}, 0.5f, 0.4f, 0.78f, kStone, 4);
            Cyl(b, {0.22f, 0.4f, -0.12f}, 0.12f, 0.55f, kStone, 8);
            Battlements(b, {0.22f, 0, -0.12f}, 0.22f, 0.22f, 0.95f, kStone, 2);
            Box(b, {-0.2f, 0.78f, 0.1f}, {0.18f, 0.22f, 0.18f}, kStone);
            Gable(b, {-0.2f, 1.0f, 0.1f}, {0.2f, 0.1f, 0.2f}, kSlate, kStone);
            Flag(b, {0.22f, 0.99f, -0.12f}, 0.3f, kBlue);
            WindowsFront(b, 0.55f, -0.155f, -0.3f, 0.05f, 3, 0.05f, 0.08f, kDark);
            break;
        case 13:  // Windsor Castle
            Ground(b, 0.96f, 0.96f, kLawn);
            Box(b, {0, 0.04f, 0.33f}, {0.92f, 0.3f, 0.2f}, kStone);
            Box(b, {0, 0.04f, -0.38f}, {0.92f, 0.22f, 0.12f}, kStone);
            Box(b, {-0.4f, 0.04f, 0}, {0.12f, 0.22f, 0.66f}, kStone);
            Box(b, {0.4f, 0.04f, 0}, {0.12f, 0.22f, 0.66f}, kStone);
            Battlements(b, {0, 0, 0}, 0.92f, 0.92f, 0.26f, kStone, 6);
            Frustum(b, {0, 0.04f, 0}, 0.3f, 0.22f, 0.24f, kLawn, 10);
            Cyl(b, {0, 0.28f, 0}, 0.2f, 0.6f, kStone, 10);
            Battlements(b, {0, 0, 0}, 0.34f, 0.34f, 0.88f, kStone, 3);
            Flag(b, {0, 0.88f, 0}, 0.42f, kRed);
            WindowsFront(b, 0.55f, -0.2f, -0.08f, 0.08f, 2, 0.04f, 0.08f, kDark);
            break;
        case 14:  // Hampton Court Palace
            Ground(b, 0.98f, 0.98f, kLawn);
            Box(b, {0, 0.04f, 0.15f}, {0.94f, 0.44f, 0.5f}, kBrick);
            Box(b, {0, 0.48f, 0.15f}, {0.94f, 0.04f, 0.5f}, kStone);
            Battlements(b, {0, 0, 0.15f}, 0.94f, 0.5f, 0.52f, kBrick, 5);
            Box(b, {0, 0.04f, -0.14f}, {0.26f, 0.62f, 0.16f}, kBrick);
            for (float x : {-0.15f, 0.15f}) {
                Cyl(b, {x, 0.04f, -0.2f}, 0.07f, 0.78f, kBrick, 8);
                Dome(b, {x, 0.82f, -0.2f}, 0.07f, kLead, 8);
            }
            for (float x : {-0.4f, -0.3f, 0.3f, 0.4f}) Cyl(b, {x, 0.52f, 0.3f}, 0.025f, 0.22f, kBrick, 5);
            Box(b, {0, 0.04f, -0.225f}, {0.12f, 0.22f, 0.02f}, kDark);
            WindowsFront(b, 0.2f, -0.105f, -0.4f, 0.4f, 6, 0.06f, 0.12f, kGlass);
            break;
        case 15:  // Tower Bridge
            Box(b, {0, 0, 0}, {0.98f, 0.04f, 0.5f}, kWater);
            Box(b, {0, 0.2f, 0}, {0.98f, 0.05f, 0.2f}, kBlue);
            for (float x : {-0.24f, 0.24f}) {
                Box(b, {x, 0.04f, 0}, {0.2f, 1.2f, 0.24f}, kBuff);
                Pyramid(b, {x, 1.24f, 0}, 0.2f, 0.26f, kSlate);
                for (float dx : {-0.09f, 0.09f}) {
                    for (float dz : {-0.1f, 0.1f}) Cone(b, {x + dx, 1.24f, dz}, 0.025f, 0.14f, kWhite, 4);
                }
                WindowsFront(b, 0.45f, -0.12f, x, x, 1, 0.07f, 0.16f, kDark);
            }
            for (float y : {0.92f, 1.04f}) Box(b, {0, y, 0}, {0.3f, 0.07f, 0.12f}, kBlue);
            for (float x : {-0.42f, 0.42f}) b.Box({x, 0.5f, 0}, {0.02f, 0.02f, 0.18f}, kBlue);
            break;
        case 16:  // Buckingham Palace (landmark of the return)
            Ground(b, 1.0f, 1.0f, kLawn);
            Box(b, {0, 0.04f, 0.15f}, {0.96f, 0.56f, 0.44f}, kCream);
            Box(b, {0, 0.6f, 0.15f}, {0.96f, 0.05f, 0.44f}, kPale);
            Box(b, {0, 0.04f, -0.1f}, {0.36f, 0.64f, 0.1f}, kCream);
            Columns(b, 0.3f, {-0.14f, -0.16f}, {0.14f, -0.16f}, 6, 0.02f, 0.34f, kWhite);
            Gable(b, {0, 0.68f, -0.1f}, {0.36f, 0.12f, 0.1f}, kPale, kPale);
            Box(b, {0, 0.28f, -0.17f}, {0.24f, 0.02f, 0.06f}, kRed);
            Flag(b, {0, 0.8f, 0.15f}, 0.38f, kRed);
            WindowsFront(b, 0.14f, -0.075f, -0.42f, 0.42f, 8, 0.04f, 0.08f, kSlate);
            WindowsFront(b, 0.36f, -0.075f, -0.42f, 0.42f, 8, 0.04f, 0.08f, kSlate);
            Box(b, {0, 0.04f, -0.42f}, {0.8f, 0.08f, 0.02f}, kGold);
            Cyl(b, {0, 0.04f, -0.34f}, 0.09f, 0.08f, kWhite, 8);
            Cyl(b, {0, 0.12f, -0.34f}, 0.035f, 0.3f, kWhite, 6);
            Ball(b, {0, 0.46f, -0.34f}, 0.045f, kGold);
            break;
        default:
            break;
    }
}
