// Checks the eight language files against each other, against the building catalog in
// docs/buildings.md and against the IDs the game builds at run time. A text the game asks for and
// a file lacks shows as a logged miss on a phone; these tests catch it before that.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kLanguageDir = std::filesystem::path(ROVARO_SOURCE_ASSETS_DIR) / "Language";
const std::filesystem::path kCatalog =
    std::filesystem::path(ROVARO_TESTS_DIR) / ".." / "docs" / "buildings.md";

// Resource codes in language-index order: Korean, English, Japanese, Simplified Chinese,
// Traditional Chinese, German, Spanish, French.
const std::vector<std::string> kCodes = {"ko", "en", "ja", "zh-Hans", "zh-Hant", "de", "es", "fr"};

// One country of the journey as its texts are keyed. UK_2 shares the UK's keys, so the UK
// carries all sixteen tiers.
struct CountryKeys {
    std::string catalogName;  // first column of docs/buildings.md
    std::string building;     // "Bd_" key
    std::string link;         // middle of "Wiki_<link>_nn" / "YouTube_<link>_nn"
    std::string quiz;         // "Quiz_<quiz>k"
    std::string collect;      // "Collect_<collect>n"
    int tiers;
};

const std::vector<CountryKeys> kCountries = {
    {"UK", "Bd_Uk", "UK", "Uk", "UK", 16},
    {"France", "Bd_France", "France", "France", "France", 10},
    {"Egypt", "Bd_Egypt", "Egypt", "Egypt", "Egypt", 11},
    {"India", "Bd_India", "India", "India", "India", 12},
    {"China", "Bd_China", "China", "China", "China", 13},
    {"Japan", "Bd_Japan", "Japan", "Japan", "Japan", 14},
    {"USA", "Bd_Usa", "USA", "Usa", "USA", 15},
};

// IDs the game looks up by a fixed name, with the markers its code replaces in them.
struct FixedId {
    const char* id;
    const char* markers;  // "*", "@", "*@" or ""
};

const std::vector<FixedId> kFixedIds = {
    {"Language_Kor", ""},        {"Language_Eng", ""},
    {"Language_Jpn", ""},        {"Language_Chi_Sim", ""},
    {"Language_Chi_Tra", ""},    {"Language_Deut", ""},
    {"Language_Esp", ""},        {"Language_Fra", ""},
    {"Language_Title_Kor", "*"}, {"Loading_Text", ""},
    {"Button_Yes", ""},          {"Button_No", ""},
    {"Button_Ok", ""},           {"Pop_Quit_Title", ""},
    {"Pop_Quit_Text", ""},       {"Pop_Exit_Title", ""},
    {"Pop_Exit_Text", ""},       {"Pop_Caution_Title", ""},
    {"Pop_Caution_Restart", ""}, {"Pop_Caution_Continue", ""},
    {"Pop_Caution_Data", ""},    {"Pop_Restore_Data_Info", ""},
    {"Pop_Notice_Title", ""},    {"Pop_Notice_Text1", ""},
    {"Pop_Notice_Text2", ""},    {"Pop_Error_Title", ""},
    {"Pop_Error_Ads", ""},       {"Pop_Review_Title", ""},
    {"Pop_Review_Text", ""},     {"Login_Title", ""},
    {"Login_Text", ""},          {"Login_Guest", ""},
    {"Login_Google", ""},        {"Tuto_Skip_Title", ""},
    {"Tuto_Skip_Info", ""},      {"Main_Treasure", "*@"},
    {"Game_Start", "*@"},        {"Game_Start_Hold", "*"},
    {"Game_Finish1", ""},        {"Game_Finish1_Text", "*"},
    {"Game_Finish2", ""},        {"Game_Finish2_Text", "*"},
    {"Game_Finish3", ""},        {"Game_Finish3_Text", "*"},
    {"Game_Last_Text", "*"},     {"Game_Finish_Treasure", ""},
    {"Quiz_Wrong", ""},          {"Item_Cleaner", ""},
    {"Item_Magic", ""},          {"Item_StartBoost", ""},
    {"Collect_None", ""},        {"Collect_None_Info", "*"},
    {"Collect_Notice1", "*"},    {"Collect_Notice2", "*"},
    {"Collect_Notice3", "*@"},   {"Collection_Lv", "*"},
};

std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Every ID built from a counted family: countries, landmark lines, tutorials, quiz, collection
// and story. Building IDs come from the catalog instead.
std::vector<std::string> FamilyIds() {
    std::vector<std::string> ids;
    auto range = [&](const std::string& prefix, int last, const std::string& suffix = "") {
        for (int i = 1; i <= last; ++i) ids.push_back(prefix + std::to_string(i) + suffix);
    };
    for (int slot = 0; slot < 8; ++slot) ids.push_back("Country_" + std::to_string(slot));
    range("Game_Last_Bd", 8);
    range("Tuto_Play", 12);
    range("Tuto_Treasure", 12);
    for (const auto& c : kCountries) {
        range("Quiz_" + c.quiz, 5);
        range("Quiz_" + c.quiz, 5, "_Explain");
        range("Collect_" + c.collect, 3);
        range("Collect_" + c.collect, 3, "_Info");
    }
    range("Collect_Music", 7);
    range("Collect_Music", 7, "_Info");
    range("Collect_Costume", 8);
    range("Collect_Costume", 8, "_Info");
    const int lines[] = {9, 19, 11};
    for (int scene = 1; scene <= 3; ++scene) {
        std::string prefix = "Script_Scene" + std::to_string(scene);
        ids.push_back(prefix + "_Title");
        range(prefix + "_Text", lines[scene - 1]);
    }
    return ids;
}

std::vector<std::string> Split(const std::string& line, char sep) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    while (std::getline(in, cell, sep)) {
        auto first = cell.find_first_not_of(' ');
        auto last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return cells;
}

struct CatalogRow {
    std::string country;
    int tier;
    std::string article;
};

// Table rows of docs/buildings.md: "| Country | Tier | Building | About | Wikipedia | Model notes |".
std::vector<CatalogRow> ReadCatalog() {
    std::vector<CatalogRow> rows;
    std::ifstream in(kCatalog);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("| ", 0) != 0) continue;
        auto cells = Split(line, '|');
        if (cells.size() < 7 || cells[2].empty() ||
            !std::all_of(cells[2].begin(), cells[2].end(),
                         [](unsigned char c) { return std::isdigit(c) != 0; }))
            continue;
        rows.push_back({cells[1], std::stoi(cells[2]), cells[5]});
    }
    return rows;
}

std::string InnerText(const pugi::xml_node& node) {
    std::string text;
    for (auto n : node.select_nodes(".//text()")) text += n.node().value();
    return text;
}

struct LanguageFile {
    bool loaded = false;
    std::string error;
    std::map<std::string, std::string> texts;
    std::vector<std::string> duplicates;
};

LanguageFile Load(const std::string& code) {
    LanguageFile file;
    pugi::xml_document doc;
    auto path = kLanguageDir / ("Rovaro_" + code + ".xml");
    auto result = doc.load_file(path.c_str());
    if (!result) {
        file.error = path.string() + ": " + result.description();
        return file;
    }
    auto table = doc.child("text").child("Rovaro");
    if (!table) {
        file.error = path.string() + ": no text/Rovaro element";
        return file;
    }
    file.loaded = true;
    for (auto entry : table.children()) {
        if (entry.type() != pugi::node_element) continue;
        if (!file.texts.emplace(entry.name(), InnerText(entry)).second)
            file.duplicates.push_back(entry.name());
    }
    return file;
}

const std::map<std::string, LanguageFile>& Files() {
    static const std::map<std::string, LanguageFile> files = [] {
        std::map<std::string, LanguageFile> all;
        for (const auto& code : kCodes) all[code] = Load(code);
        return all;
    }();
    return files;
}

const LanguageFile& English() {
    return Files().at("en");
}

std::string Markers(const std::string& text) {
    std::string markers;
    if (text.find('*') != std::string::npos) markers += '*';
    if (text.find('@') != std::string::npos) markers += '@';
    return markers;
}

size_t CodePoints(const std::string& text) {
    return std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

TEST(LanguageFiles, EveryFileParsesWithUniqueIds) {
    for (const auto& [code, file] : Files()) {
        EXPECT_TRUE(file.loaded) << file.error;
        EXPECT_TRUE(file.duplicates.empty()) << code << " repeats " << file.duplicates.front();
        EXPECT_GT(file.texts.size(), 0u) << code;
    }
}

TEST(LanguageFiles, EveryFileHasTheEnglishIdsAndNoOthers) {
    const auto& english = English().texts;
    for (const auto& [code, file] : Files()) {
        for (const auto& [id, text] : english)
            EXPECT_TRUE(file.texts.count(id)) << "Rovaro_" << code << " lacks " << id;
        for (const auto& [id, text] : file.texts)
            EXPECT_TRUE(english.count(id)) << "Rovaro_" << code << " has " << id << ", which English lacks";
    }
}

TEST(LanguageFiles, NoTextIsEmpty) {
    for (const auto& [code, file] : Files())
        for (const auto& [id, text] : file.texts)
            EXPECT_NE(text.find_first_not_of(" \t\r\n"), std::string::npos)
                << code << " " << id << " is empty";
}

TEST(LanguageFiles, FixedIdsExistWithTheMarkersTheGameReplaces) {
    const auto& english = English().texts;
    for (const auto& fixed : kFixedIds) {
        auto it = english.find(fixed.id);
        ASSERT_NE(it, english.end()) << "missing " << fixed.id;
        EXPECT_EQ(Markers(it->second), fixed.markers) << fixed.id << ": " << it->second;
    }
}

TEST(LanguageFiles, FamiliesAreCompleteAndCarryNoMarkers) {
    const auto& english = English().texts;
    for (const auto& id : FamilyIds()) {
        auto it = english.find(id);
        ASSERT_NE(it, english.end()) << "missing " << id;
        EXPECT_EQ(Markers(it->second), "") << id << " has a marker nothing replaces";
    }
    // Past the last line of each story scene there is nothing: the conversation script ends there.
    EXPECT_FALSE(english.count("Script_Scene1_Text10"));
    EXPECT_FALSE(english.count("Script_Scene2_Text20"));
    EXPECT_FALSE(english.count("Script_Scene3_Text12"));
}

TEST(LanguageFiles, MarkersMatchEnglishInEveryLanguage) {
    for (const auto& [code, file] : Files())
        for (const auto& [id, text] : file.texts) {
            auto it = English().texts.find(id);
            if (it == English().texts.end()) continue;
            EXPECT_EQ(Markers(text), Markers(it->second)) << code << " " << id << ": " << text;
        }
}

TEST(LanguageFiles, CatalogCoversEveryTierOfEveryCountry) {
    auto rows = ReadCatalog();
    for (const auto& country : kCountries) {
        std::vector<int> tiers;
        for (const auto& row : rows)
            if (row.country == country.catalogName) tiers.push_back(row.tier);
        std::sort(tiers.begin(), tiers.end());
        std::vector<int> expected(country.tiers);
        for (int t = 0; t < country.tiers; ++t) expected[t] = t + 1;
        EXPECT_EQ(tiers, expected) << country.catalogName;
    }
    for (const auto& row : rows)
        EXPECT_TRUE(StartsWith(row.article, "https://en.wikipedia.org/wiki/"))
            << row.country << " " << row.tier << ": " << row.article;
}

TEST(LanguageFiles, EveryCatalogBuildingHasNameDescriptionAndLinks) {
    auto rows = ReadCatalog();
    ASSERT_FALSE(rows.empty()) << "no rows read from " << kCatalog;
    std::map<std::string, const CountryKeys*> byName;
    for (const auto& c : kCountries) byName[c.catalogName] = &c;
    for (const auto& row : rows) {
        auto it = byName.find(row.country);
        ASSERT_NE(it, byName.end()) << "unknown country " << row.country;
        const auto& keys = *it->second;
        std::string name = keys.building + std::to_string(row.tier);
        std::string number = TwoDigits(row.tier);
        std::string wiki = "Wiki_" + keys.link + "_" + number;
        std::string video = "YouTube_" + keys.link + "_" + number;
        for (const auto& [code, file] : Files()) {
            for (const auto& id : {name, name + "_Info", wiki, video})
                EXPECT_TRUE(file.texts.count(id)) << code << " lacks " << id;
            if (file.texts.count(name)) {
                EXPECT_LE(CodePoints(file.texts.at(name)), 28u)
                    << code << " " << name << " is too long for a card";
            }
        }
        EXPECT_EQ(English().texts.count(wiki) ? English().texts.at(wiki) : "", row.article)
            << "English article of " << row.country << " " << row.tier << " differs from the catalog";
    }
}

TEST(LanguageFiles, LinksAreHttpsAddressesOfTheirSite) {
    for (const auto& [code, file] : Files())
        for (const auto& [id, text] : file.texts) {
            bool wiki = StartsWith(id, "Wiki_");
            bool video = StartsWith(id, "YouTube_");
            if (!wiki && !video) continue;
            EXPECT_EQ(text.find_first_of(" \t\r\n"), std::string::npos) << code << " " << id;
            auto host = text.substr(0, text.find('/', 8));
            if (wiki) {
                EXPECT_TRUE(StartsWith(text, "https://")) << code << " " << id << ": " << text;
                EXPECT_TRUE(host.ends_with(".wikipedia.org")) << code << " " << id << ": " << text;
            } else {
                EXPECT_TRUE(StartsWith(text, "https://www.youtube.com/results?search_query="))
                    << code << " " << id << ": " << text;
            }
        }
}

TEST(LanguageFiles, ShortLabelsFitTheirButtons) {
    const char* labels[] = {"Button_Yes",   "Button_No",  "Button_Ok",       "Login_Guest", "Login_Google",
                            "Item_Cleaner", "Item_Magic", "Item_StartBoost", "Quiz_Wrong",  "Collection_Lv"};
    for (const auto& [code, file] : Files())
        for (const char* id : labels)
            if (file.texts.count(id)) {
                EXPECT_LE(CodePoints(file.texts.at(id)), 16u)
                    << code << " " << id << ": " << file.texts.at(id);
            }
}
