#include "collection/TreasureTabController.h"

#include "audio/AudioManager.h"
#include "collection/CollectionUIController.h"
#include "collection/TreasureItemController.h"
#include "data/GameData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

void TreasureTabController::Start() {
    Build();
}

void TreasureTabController::Build() {
    if (_started) return;
    _started = true;
    _treasureSpriteList = {_treasure_0, _treasure_1, _treasure_2};
    for (size_t t = 0; t < _treasureSpriteList.size() && t < _contents.size(); ++t) {
        RectTransform& list = *_contents[t];
        const auto& pictures = _treasureSpriteList[t];
        list.sizeDelta.y = static_cast<float>(pictures.size()) * static_cast<float>(_heightCap) + 30;
        for (size_t i = 0; i < pictures.size(); ++i) {
            TreasureItemController& item = TreasureItemController::Create(list.node());
            item.transform().SetLocalScale({1, 1, 1});
            item.SetTreasureItemUI(static_cast<int>(t), static_cast<int>(i), pictures[i]);
            auto* rect = item.node().GetComponent<RectTransform>();
            rect->anchoredPosition = {0, static_cast<float>(_yPosition)};
            rect->anchoredPosition.y -= static_cast<float>(i) * static_cast<float>(_heightCap);
            _treasureItmeList[t].push_back(&item);
        }
    }
    _notiImages.assign(_treasureButtons.size(), nullptr);
    for (size_t b = 0; b < _treasureButtons.size(); ++b) {
        if (b < _selectObject.size()) _selectObject[b]->SetActive(false);
        if (Node* noti = _treasureButtons[b]->node().Find("Image_Noti")) _notiImages[b] = noti->GetComponent<Image>();
        const int index = static_cast<int>(b);
        _treasureButtons[b]->AddListener([this, index] {
            AudioManager::GetSharedInstance().PlaySimpleSound("Sounds/New_Sound/UI_BUTTON_TOUCH");
            if (auto* screen = CollectionUIController::_instance.Get()) screen->SetOnAngnePopUp(false, "");
            for (Node* look : _selectObject) look->SetActive(false);
            if (static_cast<size_t>(index) < _selectObject.size()) _selectObject[static_cast<size_t>(index)]->SetActive(true);
            SetTreasureList(index);
        });
    }
    if (!_selectObject.empty()) _selectObject[0]->SetActive(true);
    SetTreasureList(0);
    RefreshCollectionItem();
}

void TreasureTabController::SetTreasureList(int t) {
    for (RectTransform* list : _contents) list->node().SetActive(false);
    if (t < 0 || static_cast<size_t>(t) >= _contents.size()) return;
    _shownList = t;
    RectTransform* list = _contents[static_cast<size_t>(t)];
    list->node().SetActive(true);
    list->anchoredPosition = {0, 0};
    if (_scrollView) {
        _scrollView->content = Ref<RectTransform>(list);
        _scrollView->StopMovement();
    }
}

void TreasureTabController::RefreshCollectionItem() {
    Build();
    const Enums::CollectionRewardType kinds[kSubTabs] = {Enums::CollectionRewardType::Food,
                                                         Enums::CollectionRewardType::Art,
                                                         Enums::CollectionRewardType::Souvenir};
    for (size_t t = 0; t < _treasureItmeList.size(); ++t) {
        const std::vector<int>& found = GameData::GetFoundList(kinds[t]);
        for (size_t i = 0; i < _treasureItmeList[t].size(); ++i)
            _treasureItmeList[t][i]->SetOnOff(i < found.size() && found[i] == 1);
    }
}
