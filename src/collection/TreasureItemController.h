#pragma once
// One entry of the Treasure tab: a country's food, art or souvenir with its picture, name,
// country and story once won, or its locked face that tells where to look for it. Made from the
// entry template (Create) by the Treasure tab and kept for the scene.

#include "platform/Behaviour.h"
#include "platform/Sprite.h"

class Image;
class Text;

class TreasureItemController : public Behaviour {
  public:
    // The entry template, "Prefabs/Treasure_Item".
    static TreasureItemController& Create(Node& parent);

    void SetTreasureItemUI(int tabIndex, int treasureAndCountryIndex, const SpritePtr& picture);
    // true: the unlocked face shows; false: the locked one.
    void SetOnOff(bool isOn);
    bool IsUnlockedShown() const;

    Node* _unlockedObject = nullptr;
    Node* _lockedObject = nullptr;
    Image* _image = nullptr;
    Image* _lockedImage = nullptr;
    Text* _name = nullptr;
    Text* _countryName = nullptr;
    Text* _description = nullptr;
    Text* _lockedCountryName = nullptr;
    Text* _lockedDescription = nullptr;
};
