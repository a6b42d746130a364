#include <gtest/gtest.h>

#include <fstream>

#include "platform/Settings.h"

namespace {

std::filesystem::path WriteTemp(const std::string& name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(Settings, LayersOverrideInOrderAndKeepTypes) {
    auto assets = WriteTemp("rovaro_settings_assets.json", R"({"server":"https://a","port":1,"mail":"m"})");
    auto data = WriteTemp("rovaro_settings_data.json", R"({"server":"https://b"})");
    Settings::Load(assets, data, {{"port", "8080"}, {"name", "not json"}});
    EXPECT_EQ(Settings::GetString("server"), "https://b");
    EXPECT_EQ(Settings::GetInt("port"), 8080);
    EXPECT_EQ(Settings::GetString("mail"), "m");
    EXPECT_EQ(Settings::GetString("name"), "not json");
    EXPECT_EQ(Settings::GetInt("server", 7), 7);  // wrong type reads as the default
}

TEST(Settings, BrokenDataLayerIsIgnored) {
    auto assets = WriteTemp("rovaro_settings_assets2.json", R"({"server":"https://a"})");
    auto data = WriteTemp("rovaro_settings_data2.json", "{not json");
    Settings::Load(assets, data);
    EXPECT_EQ(Settings::GetString("server"), "https://a");
}
