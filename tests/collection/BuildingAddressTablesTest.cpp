// Every article and video address the building detail can open exists in every language file and
// is a real address: an encyclopedia article or a video search.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <string>

#include "collection/CollectionLayout.h"
#include "data/Constants.h"

namespace {

const char* const kLanguages[] = {"en", "ko", "ja", "zh-Hans", "zh-Hant", "de", "es", "fr"};

}  // namespace

TEST(BuildingAddressTables, EveryFormableIdHoldsARealAddressInEveryLanguage) {
    for (const char* code : kLanguages) {
        const auto path = std::filesystem::path(ROVARO_SOURCE_ASSETS_DIR) / "Language" /
                          (std::string("Rovaro_") + code + ".xml");
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(path.c_str())) << path;
        const pugi::xml_node table = doc.child("text").child("Rovaro");
        ASSERT_TRUE(table) << path;
        for (int slot = 0; slot < Constants::COUNTRY_COUNT; ++slot) {
            for (int b = 0; b < Constants::GetCountryLandmarkTier(slot); ++b) {
                const std::string wikiId = CollectionLayout::WikiId(slot, b);
                const std::string wiki = table.child(wikiId.c_str()).text().as_string();
                EXPECT_EQ(wiki.rfind("https://", 0), 0u) << code << " " << wikiId << ": " << wiki;
                EXPECT_NE(wiki.find(".wikipedia.org/"), std::string::npos) << code << " " << wikiId;
                EXPECT_GT(wiki.size(), wiki.find(".wikipedia.org/") + 20) << code << " " << wikiId;
                const std::string videoId = CollectionLayout::YoutubeId(slot, b);
                const std::string video = table.child(videoId.c_str()).text().as_string();
                EXPECT_EQ(video.rfind("https://www.youtube.com/results?search_query=", 0), 0u)
                    << code << " " << videoId << ": " << video;
                EXPECT_GT(video.size(), std::string("https://www.youtube.com/results?search_query=").size())
                    << code << " " << videoId;
                for (const std::string* address : {&wiki, &video})
                    EXPECT_EQ(address->find_first_of(" \t\r\n"), std::string::npos) << code << " " << *address;
            }
        }
    }
}
