#include "localization/TextLocalizationController.h"

#include <gtest/gtest.h>

#include "harness/GameHarness.h"
#include "localization/LocalizationManager.h"
#include "platform/ui/Text.h"

namespace {

Text& MakeLabel(const char* name, const char* text) {
    Node& node = Node::Create(name);
    auto& label = node.AddComponent<Text>();
    label.text = text;
    return label;
}

}  // namespace

TEST(TextLocalizationController, StartShowsItsIdOnItsOwnLabel) {
    GameHarness game;
    LocalizationManager::GetSharedInstance().LoadScript(SystemLanguage::German);
    Text& label = MakeLabel("Loading", "layout text");
    auto& controller = label.node().AddComponent<TextLocalizationController>();
    controller._localizationId = "Loading_Text";
    game.Step();
    EXPECT_EQ(label.text, "Lädt");
    EXPECT_EQ(label.font, "Fonts/Roboto-Medium");
}

TEST(TextLocalizationController, ALabelSetUpWithTheScreenWaitsForCode) {
    GameHarness game;
    LocalizationManager::GetSharedInstance().LoadScript(SystemLanguage::English);
    Text& label = MakeLabel("Country", "layout text");
    auto& controller = Node::Create("Binder").AddComponent<TextLocalizationController>();
    controller._text = &label;
    controller._localizationId = "Loading_Text";
    game.Step();
    EXPECT_EQ(label.text, "layout text");
    controller.SetLocalizationString("Country_2");
    EXPECT_EQ(label.text, "Egypt");
    controller.SetLocalizationStringWithReplace("Collection_Lv", "*", "7");
    EXPECT_EQ(label.text, "Lv.7");
    controller.SetLocalizationString("No_Such_Id");  // logged; the label keeps its text
    EXPECT_EQ(label.text, "Lv.7");
    EXPECT_EQ(controller._localizationId, "No_Such_Id");
}

TEST(TextLocalizationController, AnIdSetBeforeStartWins) {
    GameHarness game;
    LocalizationManager::GetSharedInstance().LoadScript(SystemLanguage::English);
    Text& label = MakeLabel("Name", "layout text");
    auto& controller = label.node().AddComponent<TextLocalizationController>();
    controller._localizationId = "Loading_Text";
    controller.SetLocalizationString("Country_5");
    game.Step();
    EXPECT_EQ(label.text, "Japan");
}
