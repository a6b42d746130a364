#pragma once
// The Treasure tab of the collection: three lists (food, art, souvenir) with one entry per
// country, each showing its won face or its locked one by the player's found flags. The entries
// are made the first time the tab starts and live with the scene.

#include <array>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/SceneInstance.h"
#include "platform/Sprite.h"

class Button;
class Image;
class RectTransform;
class ScrollRect;
class TreasureItemController;

class TreasureTabController : public RegisteredInstance<TreasureTabController> {
  public:
    static constexpr int kSubTabs = 3;

    void Start() override;

    void SetTreasureList(int t);
    void RefreshCollectionItem();
    int GetShownList() const { return _shownList; }
    const std::array<std::vector<TreasureItemController*>, kSubTabs>& GetItems() const { return _treasureItmeList; }

    std::vector<RectTransform*> _contents;
    std::vector<Button*> _treasureButtons;
    std::vector<Node*> _selectObject;
    std::vector<Image*> _notiImages;
    std::vector<SpritePtr> _treasure_0, _treasure_1, _treasure_2;
    std::vector<std::vector<SpritePtr>> _treasureSpriteList;
    // Where the first entry stands in its list and how far apart the entries are.
    int _yPosition = -14;
    int _heightCap = 276;
    ScrollRect* _scrollView = nullptr;

  private:
    void Build();
    std::array<std::vector<TreasureItemController*>, kSubTabs> _treasureItmeList;
    int _shownList = 0;
    bool _started = false;
};
