#include "art/SpriteManager.h"

#include "platform/Debug.h"
#include "platform/SpriteLoader.h"

namespace {

constexpr const char* kExpressionNames[SpriteManager::EXPRESSION_COUNT] = {
    "Less", "Smile", "Sneer", "Courage", "Curious", "Normal", "Wow", "Shock", "Sad", "Pathetic", "Regent"};

constexpr const char* kItemFiles[] = {"Item_Undo", "Item_Cleaner", "Item_MagicWand", "Item_StartBoost"};

std::vector<std::string> Portraits(const char* character) {
    std::vector<std::string> list;
    for (const char* name : kExpressionNames) list.push_back(std::string("Sprites/Characters/") + character + "_" + name);
    return list;
}

std::vector<std::string> CostumePictures(int costume) {
    std::vector<std::string> list;
    for (int k = 0; k < SpriteManager::PICTURES_PER_COSTUME; ++k) {
        list.push_back("Sprites/Characters/Agnes_Costume" + std::to_string(costume) + "_" + std::to_string(k));
    }
    return list;
}

}  // namespace

SpriteManager::SpriteManager()
    : _agnesSpriteList(Portraits("Agnes")),
      _albertSpriteList(Portraits("Albert")),
      _agnesDefalutList(CostumePictures(0)),
      _agnesUkList(CostumePictures(1)),
      _agnesFranceList(CostumePictures(2)),
      _agnesEgyptList(CostumePictures(3)),
      _agnesIndiaList(CostumePictures(4)),
      _agnesChinaList(CostumePictures(5)),
      _agnesJapanList(CostumePictures(6)),
      _agnesUSAList(CostumePictures(7)) {
    // Collectible icons carry the localisation ID of the collectible's name, so the picture and
    // the name shown beside it always agree. A country's costume row shows the dress it gives,
    // dress c + 1, whose card is Collect_Costume(c + 2); the return to the UK repeats the UK's.
    for (int row = 0; row < Constants::COUNTRY_COUNT * Constants::QUIZ_PER_COUNTRY; ++row) {
        const int country = row / Constants::QUIZ_PER_COUNTRY;
        const bool costume = row % Constants::QUIZ_PER_COUNTRY == 1;
        const int dressCard = (country == static_cast<int>(Enums::Country::UK_2) ? 0 : country) + 2;
        _collectionRewardItemSpriteList.push_back(
            "Sprites/Collection/" +
            (costume ? "Collect_Costume" + std::to_string(dressCard) : Constants::QUIZ_REWARD_NAME[row]));
    }
    for (const char* file : kItemFiles) _itemSpriteList.push_back(std::string("Sprites/Items/") + file);
}

void SpriteManager::Awake() {
    _agnesCostumeList = {_agnesDefalutList, _agnesUkList,    _agnesFranceList, _agnesEgyptList,
                         _agnesIndiaList,   _agnesChinaList, _agnesJapanList,  _agnesUSAList};
}

const char* SpriteManager::ExpressionName(Enums::ExpressionType exType) {
    int i = static_cast<int>(exType);
    return i >= 0 && i < EXPRESSION_COUNT ? kExpressionNames[i] : "";
}

int SpriteManager::CostumePictureIndex(Enums::ExpressionType exType) {
    switch (exType) {
        case Enums::ExpressionType::Smile:
            return 0;
        case Enums::ExpressionType::Normal:
            return 1;
        case Enums::ExpressionType::Wow:
            return 2;
        default:
            return 3;
    }
}

SpritePtr SpriteManager::LoadOrEmpty(const std::vector<std::string>& list, int index, const char* what) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        Debug::LogWarning(std::string("SpriteManager: no ") + what + " picture " + std::to_string(index));
        return SpriteLoader::FromSurface(nullptr, what);
    }
    return LoadSprite(list[index]);
}

SpritePtr SpriteManager::GetSprite(Enums::CharacterType charType, Enums::ExpressionType exType) const {
    const auto& list = charType == Enums::CharacterType::Agnes ? _agnesSpriteList : _albertSpriteList;
    return LoadOrEmpty(list, static_cast<int>(exType), "portrait");
}

SpritePtr SpriteManager::GetAgnesCostumeSprite(int costume, Enums::ExpressionType exType) const {
    if (costume < 0 || costume >= static_cast<int>(_agnesCostumeList.size())) {
        // A dress index from a damaged save: she wears her own dress rather than vanishing.
        Debug::LogWarning("SpriteManager: no costume " + std::to_string(costume) + ", showing the default dress");
        costume = 0;
    }
    if (_agnesCostumeList.empty()) return LoadOrEmpty(_agnesDefalutList, CostumePictureIndex(exType), "costume");
    return LoadOrEmpty(_agnesCostumeList[costume], CostumePictureIndex(exType), "costume");
}

SpritePtr SpriteManager::GetCollectionRewardItemSprite(int index) const {
    return LoadOrEmpty(_collectionRewardItemSpriteList, index, "collectible");
}

SpritePtr SpriteManager::GetItemSprite(int index) const {
    return LoadOrEmpty(_itemSpriteList, index, "item");
}
