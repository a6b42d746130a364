#include "art/SpriteManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "harness/GameHarness.h"
#include "platform/Debug.h"
#include "platform/SpriteLoader.h"

namespace {

using Ex = Enums::ExpressionType;

constexpr Ex kAll[] = {Ex::Less,    Ex::Smile, Ex::Sneer, Ex::Courage, Ex::Curious, Ex::Normal,
                       Ex::Wow,     Ex::Shock, Ex::Sad,   Ex::Pathetic, Ex::Regent};

SpriteManager& MakeManager() {
    return Node::Create("SpriteManager").AddComponent<SpriteManager>();
}

// Every picture the manager hands out loads, with no log line along the way.
void ExpectLoads(const SpritePtr& sprite, const std::string& what) {
    ASSERT_TRUE(sprite) << what;
    EXPECT_FALSE(sprite->empty()) << what;
    EXPECT_GT(sprite->width, 0) << what;
}

}  // namespace

TEST(SpriteManager, EveryPictureItHandsOutLoads) {
    GameHarness game;
    SpriteManager& manager = MakeManager();
    EXPECT_EQ(SpriteManager::_instance.Get(), &manager);
    Debug::ClearCaptured();
    std::set<std::string> portraits;
    for (Ex ex : kAll) {
        SpritePtr agnes = manager.GetSprite(Enums::CharacterType::Agnes, ex);
        SpritePtr albert = manager.GetSprite(Enums::CharacterType::Albert, ex);
        ExpectLoads(agnes, std::string("Agnes ") + SpriteManager::ExpressionName(ex));
        ExpectLoads(albert, std::string("Albert ") + SpriteManager::ExpressionName(ex));
        // Portraits share one frame so they swap in place.
        EXPECT_EQ(agnes->width, albert->width);
        EXPECT_EQ(agnes->height, albert->height);
        portraits.insert(agnes->path);
        portraits.insert(albert->path);
        for (int costume = 0; costume < SpriteManager::COSTUME_COUNT; ++costume) {
            SpritePtr dress = manager.GetAgnesCostumeSprite(costume, ex);
            ExpectLoads(dress, "costume " + std::to_string(costume));
            EXPECT_EQ(dress->width, agnes->width);
        }
    }
    EXPECT_EQ(portraits.size(), 22u);  // no expression falls back onto another's file
    for (int i = 0; i < Constants::COUNTRY_COUNT * Constants::QUIZ_PER_COUNTRY; ++i) {
        ExpectLoads(manager.GetCollectionRewardItemSprite(i), "collectible " + std::to_string(i));
    }
    for (int i = 0; i < 4; ++i) ExpectLoads(manager.GetItemSprite(i), "item " + std::to_string(i));
    EXPECT_TRUE(Debug::Captured().empty()) << Debug::Captured().front().text;
}

TEST(SpriteManager, EachOfTheEightDressesShowsPicturesOfItsOwn) {
    GameHarness game;
    SpriteManager& manager = MakeManager();
    std::set<std::string> smiles;
    for (int dress = 0; dress < 8; ++dress) {
        const auto picture = manager.GetAgnesCostumeSprite(dress, Ex::Smile);
        ASSERT_TRUE(picture && !picture->empty()) << "dress " << dress;
        smiles.insert(picture->path);
    }
    EXPECT_EQ(smiles.size(), 8u) << "two dresses share a picture";
}

TEST(SpriteManager, CostumePictureFollowsTheExpression) {
    GameHarness game;
    SpriteManager& manager = MakeManager();
    const struct {
        Ex ex;
        int picture;
    } cases[] = {{Ex::Smile, 0},   {Ex::Normal, 1},  {Ex::Wow, 2},    {Ex::Less, 3},     {Ex::Sneer, 3}, {Ex::Courage, 3},
                 {Ex::Curious, 3}, {Ex::Shock, 3},   {Ex::Sad, 3},    {Ex::Pathetic, 3}, {Ex::Regent, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(SpriteManager::CostumePictureIndex(c.ex), c.picture) << SpriteManager::ExpressionName(c.ex);
        for (int costume : {0, 4, 7}) {
            EXPECT_EQ(manager.GetAgnesCostumeSprite(costume, c.ex)->path,
                      LoadSprite(manager._agnesCostumeList[costume][c.picture])->path);
        }
    }
}

TEST(SpriteManager, CollectibleIconsFollowTheQuizRowsAndItemsTheirType) {
    GameHarness game;
    SpriteManager& manager = MakeManager();
    ASSERT_EQ(manager._collectionRewardItemSpriteList.size(), 40u);
    EXPECT_EQ(manager._collectionRewardItemSpriteList[0], "Sprites/Collection/Collect_Music1");
    EXPECT_EQ(manager._collectionRewardItemSpriteList[2 * 5 + 3], "Sprites/Collection/Collect_Egypt2");
    EXPECT_EQ(manager._collectionRewardItemSpriteList[6 * 5 + 4], "Sprites/Collection/Collect_USA3");
    // A costume row pictures the dress it gives (dress c + 1), the return to the UK the UK's.
    EXPECT_EQ(manager._collectionRewardItemSpriteList[0 * 5 + 1], "Sprites/Collection/Collect_Costume2");
    EXPECT_EQ(manager._collectionRewardItemSpriteList[6 * 5 + 1], "Sprites/Collection/Collect_Costume8");
    EXPECT_EQ(manager._collectionRewardItemSpriteList[7 * 5 + 1], "Sprites/Collection/Collect_Costume2");
    // The second visit to the UK wins the UK's collectibles.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(manager._collectionRewardItemSpriteList[35 + k], manager._collectionRewardItemSpriteList[k]);
    }
    EXPECT_EQ(manager._itemSpriteList[static_cast<int>(Enums::ItemType::Undo)], "Sprites/Items/Item_Undo");
    EXPECT_EQ(manager._itemSpriteList[static_cast<int>(Enums::ItemType::ClearLowTier)], "Sprites/Items/Item_Cleaner");
    EXPECT_EQ(manager._itemSpriteList[static_cast<int>(Enums::ItemType::TierUp)], "Sprites/Items/Item_MagicWand");
    EXPECT_EQ(manager._itemSpriteList[static_cast<int>(Enums::ItemType::StartBoost)], "Sprites/Items/Item_StartBoost");
}

TEST(SpriteManager, IndexesOutsideTheListsLogAndFallBack) {
    GameHarness game;
    SpriteManager& manager = MakeManager();
    Debug::ClearCaptured();
    EXPECT_TRUE(manager.GetCollectionRewardItemSprite(40)->empty());
    EXPECT_TRUE(manager.GetItemSprite(-1)->empty());
    EXPECT_TRUE(manager.GetSprite(Enums::CharacterType::Agnes, static_cast<Ex>(11))->empty());
    // A dress index from a damaged save shows her default dress.
    SpritePtr dress = manager.GetAgnesCostumeSprite(12, Ex::Normal);
    EXPECT_FALSE(dress->empty());
    EXPECT_EQ(dress->path, manager.GetAgnesCostumeSprite(0, Ex::Normal)->path);
    EXPECT_EQ(Debug::Captured().size(), 4u);
}
