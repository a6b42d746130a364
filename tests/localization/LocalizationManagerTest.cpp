#include "localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "harness/GameHarness.h"
#include "platform/Debug.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "platform/ui/Text.h"

namespace {

// Makes the desktop report `locale` as its language for one test.
class DeviceLocale {
  public:
    explicit DeviceLocale(const char* locale) {
        if (const char* old = std::getenv("LC_ALL")) _old = old;
        setenv("LC_ALL", locale, 1);
    }
    ~DeviceLocale() {
        if (_old.empty()) {
            unsetenv("LC_ALL");
        } else {
            setenv("LC_ALL", _old.c_str(), 1);
        }
    }

  private:
    std::string _old;
};

// A new manager as a new run of the app would create it, over the same preferences.
LocalizationManager& Restart(GameHarness& game) {
    if (LocalizationManager::HasInstance()) Node::Destroy(LocalizationManager::GetSharedInstance().node());
    game.Step();
    return LocalizationManager::GetSharedInstance();
}

struct StartCase {
    const char* name;
    const char* device;
    int stored;          // -1: nothing stored
    const char* option;  // the --lang option, "" for none
    SystemLanguage expected;
    const char* yes;  // the text of Button_Yes
    const char* font;
};

}  // namespace

TEST(LocalizationManager, StartUpPicksOptionThenStoredChoiceThenDevice) {
    const int french = static_cast<int>(SystemLanguage::French);
    const StartCase cases[] = {
        {"korean device", "ko_KR.UTF-8", -1, "", SystemLanguage::Korean, "예", "Fonts/BMDOHYEON_ttf"},
        {"italian device", "it_IT.UTF-8", -1, "", SystemLanguage::Italian, "Yes", "Arial.ttf"},
        {"stored French wins", "ko_KR.UTF-8", french, "", SystemLanguage::French, "Oui",
         "Fonts/Roboto-Medium"},
        {"option wins", "ko_KR.UTF-8", french, "ja", SystemLanguage::Japanese, "はい",
         "Fonts/NotoSansJP-Bold"},
        {"traditional Chinese", "zh_TW.UTF-8", -1, "", SystemLanguage::ChineseTraditional, "是", "Arial.ttf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceLocale locale(c.device);
        GameHarness game({.settings = {{"lang", c.option}}});
        if (c.stored >= 0) Preferences::SetInt("LocalizationIndex", c.stored);
        auto& manager = Restart(game);
        manager.LoadStartUpLanguage();
        EXPECT_EQ(manager.GetCurrentSystemLanguage(), c.expected);
        EXPECT_EQ(game.PrefInt("LocalizationIndex"), static_cast<int>(c.expected));
        EXPECT_EQ(manager.GetLocalizedString("Button_Yes").value_or("?"), c.yes);
        EXPECT_EQ(manager.GetCurrentFont(), c.font);
        EXPECT_TRUE(game.LogHas(std::string("LoadScript : ") + SystemLanguages::Name(c.expected)));
    }
}

TEST(LocalizationManager, UnofferedLanguageShowsEnglishAgainOnTheNextStart) {
    DeviceLocale locale("it_IT.UTF-8");
    GameHarness game;
    Restart(game).LoadStartUpLanguage();
    auto& manager = Restart(game);  // the next run: Italian is stored, still not offered
    EXPECT_EQ(manager.GetCurrentSystemLanguage(), SystemLanguage::Italian);
    manager.LoadStartUpLanguage();
    EXPECT_EQ(manager.LanguageToLocalIndex(manager.GetCurrentSystemLanguage()), 1);
    EXPECT_EQ(manager.LanguageToLocalCode(SystemLanguage::Italian), "en");
    EXPECT_EQ(manager.GetLocalizedString("Pop_Quit_Title").value_or(""), "Quit Game");
    EXPECT_EQ(game.PrefInt("LocalizationIndex"), static_cast<int>(SystemLanguage::Italian));
}

TEST(LocalizationManager, IdBuildersReadTheirFamilies) {
    GameHarness game;
    auto& manager = Restart(game);
    manager.LoadScript(SystemLanguage::English);
    EXPECT_EQ(manager.GetCountryName(Enums::Country::UK_2), "Britain");
    EXPECT_EQ(manager.GetBuildingName(Enums::Country::Egypt, 11), "Great Pyramid of Giza");
    EXPECT_EQ(manager.GetBuildingName(Enums::Country::UK_2, 16), "Buckingham Palace");
    EXPECT_FALSE(manager.GetBuildingDetail(Enums::Country::Japan, 14).empty());
    EXPECT_EQ(manager.GetTreasureName(Enums::Country::France, 2), "Mona Lisa");
    // The second UK visit shares the UK's collectibles.
    EXPECT_EQ(manager.GetTreasureName(Enums::Country::UK_2, 1),
              manager.GetTreasureName(Enums::Country::UK, 1));
    EXPECT_EQ(manager.GetTreasureDescription(Enums::Country::UK_2, 3),
              manager.GetTreasureDescription(Enums::Country::UK, 3));
    std::string locked = manager.GetLockedTreasureDescription(Enums::Country::Egypt);
    EXPECT_NE(locked.find("Egypt"), std::string::npos) << locked;
    EXPECT_EQ(locked.find('*'), std::string::npos) << locked;
    EXPECT_EQ(LocalizationManager::ReplaceAll("* in @, *", "*", "a*"), "a* in @, a*");  // no re-replacing
    EXPECT_EQ(LocalizationManager::ReplaceAll("Lv.*", "", "x"), "Lv.*");
}

TEST(LocalizationManager, MissingIdsAreLoggedAndGiveNothing) {
    GameHarness game;
    auto& manager = Restart(game);
    manager.LoadScript(SystemLanguage::English);
    EXPECT_EQ(manager.GetCountryName(Enums::Country::None), "");
    EXPECT_TRUE(game.LogHas("ID does not exist. : Country_-1"));
    EXPECT_FALSE(manager.GetLocalizedString("No_Such_Id").has_value());
    EXPECT_EQ(manager.GetBuildingName(Enums::Country::None, 3), "");  // no table to index
    EXPECT_EQ(manager.GetBuildingDetail(Enums::Country::France, 11), "");
    EXPECT_TRUE(game.LogHas("ID does not exist. : Bd_France11_Info"));
}

TEST(LocalizationManager, LabelSettersSetTextAndFontOrLeaveTheLabel) {
    GameHarness game;
    auto& manager = Restart(game);
    manager.LoadScript(SystemLanguage::Korean);
    Node& node = Node::Create("TitleLabel");
    auto& label = node.AddComponent<Text>();
    label.text = "before";

    manager.SetLabelLocalization("", &label, false);
    EXPECT_TRUE(game.LogHas("ID does not exist : strId Empty "));
    manager.SetLabelLocalization("No_Such_Id", &label, true);
    EXPECT_TRUE(game.LogHas("ID does not exist : No_Such_Id TitleLabel"));
    manager.SetLabelLocalizationWithReplace("", &label, "*", "x", false);
    EXPECT_TRUE(game.LogHas("ID does not exist :  TitleLabel"));
    EXPECT_EQ(label.text, "before");
    EXPECT_EQ(label.font, "Arial.ttf");

    manager.SetLabelLocalization("Button_No", &label, true);
    EXPECT_EQ(label.text, "아니요");
    EXPECT_EQ(label.font, "Fonts/BMDOHYEON_ttf");
    manager.SetLabelLocalizationWithReplace("Collection_Lv", &label, "*", "12", false);
    EXPECT_EQ(label.text, "Lv.12");
    manager.SetUIText("free text", &label, false);
    EXPECT_EQ(label.text, "free text");
    manager.SetLabelLocalization("Button_No", nullptr, false);  // logged, no crash
}

TEST(LocalizationManager, BrokenLanguageFileFallsBackToEnglishAndTablesAreReplacedWhole) {
    GameHarness game;
    auto dir = game.dataDir() / "assets";
    std::filesystem::create_directories(dir / "Language");
    auto write = [&](const char* code, const char* xml) {
        std::ofstream(dir / "Language" / (std::string("Rovaro_") + code + ".xml")) << xml;
    };
    write("en", "<text><Rovaro><A>english a</A><B>english <i>b</i></B><A>second a</A></Rovaro></text>");
    write("fr", "<text><Rovaro><A>a français</A></Rovaro></text>");
    write("de", "<text><Rovaro><A>kaputt</Rovaro></text>");
    write("ja", "<other><Rovaro><A>wrong root</A></Rovaro></other>");
    auto roots = Resources::Roots();
    Resources::SetRoots({dir});
    auto& manager = Restart(game);

    manager.LoadScript(SystemLanguage::English);
    EXPECT_EQ(manager.GetLocalizedString("A").value_or(""), "english a");  // the first of a repeated ID
    EXPECT_EQ(manager.GetLocalizedString("B").value_or(""), "english b");  // markup removed
    EXPECT_TRUE(game.LogHas("repeats the ID A", true));

    manager.LoadScript(SystemLanguage::French);
    EXPECT_EQ(manager.GetLocalizedString("A").value_or(""), "a français");
    EXPECT_FALSE(manager.GetLocalizedString("B").has_value());  // nothing of English is left

    // Malformed, wrong root, missing: English texts, the asked-for language's font.
    const std::pair<SystemLanguage, const char*> broken[] = {
        {SystemLanguage::German, "Fonts/Roboto-Medium"},
        {SystemLanguage::Japanese, "Fonts/NotoSansJP-Bold"},
        {SystemLanguage::Spanish, "Fonts/Roboto-Medium"}};
    for (const auto& [language, font] : broken) {
        manager.LoadScript(language);
        EXPECT_EQ(manager.GetLocalizedString("B").value_or(""), "english b")
            << SystemLanguages::Name(language);
        EXPECT_EQ(manager.GetCurrentSystemLanguage(), language);
        EXPECT_EQ(manager.GetCurrentFont(), font);
    }
    EXPECT_TRUE(game.LogHas("is not valid XML", true));
    EXPECT_TRUE(game.LogHas("has no text/Rovaro element", true));
    Resources::SetRoots(roots);
}

TEST(SystemLanguages, LocaleCodesAndStoredNumbers) {
    const std::pair<const char*, SystemLanguage> codes[] = {
        {"ko", SystemLanguage::Korean},
        {"en_GB.UTF-8", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"de_DE@euro", SystemLanguage::German},
        {"pt-BR", SystemLanguage::Portuguese},
        {"xx", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const auto& [code, language] : codes)
        EXPECT_EQ(SystemLanguages::FromLocaleCode(code), language) << code;
    EXPECT_EQ(SystemLanguages::FromNumber(23), SystemLanguage::Korean);
    EXPECT_EQ(SystemLanguages::FromNumber(-1), SystemLanguage::Unknown);
    EXPECT_EQ(SystemLanguages::FromNumber(999), SystemLanguage::Unknown);
    EXPECT_STREQ(SystemLanguages::Name(SystemLanguage::ChineseTraditional), "ChineseTraditional");
}
