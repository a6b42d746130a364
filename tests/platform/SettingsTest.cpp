#include <gtest/gtest.h>

#include "harness/TempFolder.h"
#include "platform/Settings.h"

TEST(Settings, LayersOverrideInOrderAndKeepTypes) {
    const TempFolder dir("rovaro-settings");
    auto assets = dir.Write("assets.json", R"({"server":"https://a","port":1,"mail":"m"})");
    auto data = dir.Write("settings.json", R"({"server":"https://b"})");
    Settings::Load(assets, data, {{"port", "8080"}, {"name", "not json"}});
    EXPECT_EQ(Settings::GetString("server"), "https://b");
    EXPECT_EQ(Settings::GetInt("port"), 8080);
    EXPECT_EQ(Settings::GetString("mail"), "m");
    EXPECT_EQ(Settings::GetString("name"), "not json");
    EXPECT_EQ(Settings::GetInt("server", 7), 7);  // wrong type reads as the default
}

TEST(Settings, BrokenDataLayerIsIgnored) {
    const TempFolder dir("rovaro-settings");
    auto assets = dir.Write("assets.json", R"({"server":"https://a"})");
    auto data = dir.Write("settings.json", "{not json");
    Settings::Load(assets, data);
    EXPECT_EQ(Settings::GetString("server"), "https://a");
}
