#include <gtest/gtest.h>

#include <memory>

#include "harness/GameHarness.h"
#include "fakes/FakeServices.h"
#include "platform/ui/RectTransform.h"
#include "ui/ColorController.h"
#include "ui/iPhoneXUIAlignController.h"

TEST(iPhoneXUIAlignController, ShiftsOnlyOnTheTwoNotchedModels) {
    struct Case {
        PlatformKind platform;
        const char* model;
        float expectedY;
    };
    const Case cases[] = {{PlatformKind::IPhone, "iPhone10,3", 130}, {PlatformKind::IPhone, "iPhone10,6", 130},
                          {PlatformKind::IPhone, "iPhone11,2", 100},  {PlatformKind::Android, "iPhone10,3", 100},
                          {PlatformKind::Desktop, "Desktop", 100}};
    GameHarness game;
    for (const Case& c : cases) {
        game.services().device.info.platform = c.platform;
        game.services().device.info.model = c.model;
        Node& node = Node::Create("Aligned");
        auto& rect = node.AddComponent<RectTransform>();
        rect.anchoredPosition = {10, 100};
        node.AddComponent<iPhoneXUIAlignController>()._offsetY = 30;
        game.Step();
        EXPECT_EQ(rect.anchoredPosition, Vector2(10, c.expectedY)) << c.model;
        game.Step();
        EXPECT_EQ(rect.anchoredPosition, Vector2(10, c.expectedY)) << "moves once only";
        Node::Destroy(node);
    }
}

TEST(ColorController, KeepsTheTintAgainstOtherChanges) {
    GameHarness game;
    Node& node = Node::Create("Tinted");
    auto& tint = node.AddComponent<ColorController>();
    tint._material = std::make_shared<Material>();
    tint._baseColor = Color(1, 0.5f, 0.25f, 1);
    game.Step();
    EXPECT_EQ(tint._material->GetColor("_TintColor"), tint._baseColor);
    tint._material->SetColor("_TintColor", Color(0, 0, 0, 1));
    game.Step();
    EXPECT_EQ(tint._material->GetColor("_TintColor"), tint._baseColor);
}
