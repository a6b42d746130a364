#pragma once
// The scene's store of story pictures: Agnes's and Albert's portraits by expression, Agnes in each
// of her eight dresses, and the icons of items and collectibles. The lists hold resource paths in
// the order the game indexes them; the pictures come from the sprite loader, which keeps each one
// after its first use. One per scene that shows characters or rewards, registered in `_instance`
// while that scene is loaded.

#include <array>
#include <string>
#include <vector>

#include "data/Constants.h"
#include "data/Enums.h"
#include "platform/Behaviour.h"
#include "platform/Sprite.h"
#include "platform/SceneInstance.h"

class SpriteManager : public RegisteredInstance<SpriteManager> {
  public:

    static constexpr int EXPRESSION_COUNT = 11;
    static constexpr int COSTUME_COUNT = 8;
    static constexpr int PICTURES_PER_COSTUME = 4;

    // One per Enums::ExpressionType value, indexed by it.
    std::vector<std::string> _agnesSpriteList;
    std::vector<std::string> _albertSpriteList;
    // Four pictures per dress, in the order CostumePictureIndex gives.
    std::vector<std::string> _agnesDefalutList, _agnesUkList, _agnesFranceList, _agnesEgyptList, _agnesIndiaList,
        _agnesChinaList, _agnesJapanList, _agnesUSAList;
    // Built on creation from the eight lists above: default, UK, France, Egypt, India, China,
    // Japan, USA; its index is the stored dress.
    std::vector<std::vector<std::string>> _agnesCostumeList;
    // By quiz row (country slot x 5 + kind - 1) and by Enums::ItemType.
    std::vector<std::string> _collectionRewardItemSpriteList;
    std::vector<std::string> _itemSpriteList;

    SpriteManager();

    void Awake() override;

    SpritePtr GetSprite(Enums::CharacterType charType, Enums::ExpressionType exType) const;
    SpritePtr GetAgnesCostumeSprite(int costume, Enums::ExpressionType exType) const;
    SpritePtr GetCollectionRewardItemSprite(int index) const;
    SpritePtr GetItemSprite(int index) const;

    // Which of a dress's four pictures an expression shows: Smile 0, Normal 1, Wow 2, any other 3.
    static int CostumePictureIndex(Enums::ExpressionType exType);
    static const char* ExpressionName(Enums::ExpressionType exType);

  private:
    // The picture at `path`, or an empty one with a log line naming what was asked for.
    static SpritePtr LoadOrEmpty(const std::vector<std::string>& list, int index, const char* what);
};
