// The encyclopedia's prefab:
//
//   BuildingInfoUI (BuildingInfoController)
//     Window                  the cream box with the title
//       Tabs/Button_<n>       eight country tabs in two rows, each with "Selected" and "Text"
//       ScrollView/Viewport   the clipped list; one Content_<n> grid per country inside
//     Button_Close            top-left, as the other full screens have it
#include <string>

#include "board/PlayUiKit.h"
#include "collection/BuildingInfoController.h"
#include "collection/CollectionKit.h"
#include "collection/TabRowFit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

namespace {

constexpr Vector2 kWindow{716, 1160};
constexpr Vector2 kTab{156, 60};
constexpr Vector2 kTabLabelInset{24, 16};

}  // namespace

BuildingInfoController& BuildingInfoController::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "BuildingInfoUI");
    Node& window = PlayUiKit::Window(root, kWindow, "World_Buildings", -40);

    auto& controller = root.AddComponent<BuildingInfoController>();

    Node& tabs = UiKit::Child(window, "Tabs", {0, 392}, {700, 140});
    // A long country name (German) widens its tab into the room its row's short names leave.
    TabRowFit* rows[2] = {&tabs.AddComponent<TabRowFit>(), &tabs.AddComponent<TabRowFit>()};
    for (TabRowFit* row : rows) {
        row->_builtWidth = kTab.x;
        row->_inset = kTabLabelInset.x;
        row->_gap = 166.0f - kTab.x;
        row->_rowWidth = 664;  // inside the window's cream face
    }
    for (int n = 0; n < Constants::COUNTRY_COUNT; ++n) {
        const Vector2 at{-249.0f + 166.0f * static_cast<float>(n % 4), n < 4 ? 36.0f : -36.0f};
        Node* look = nullptr;
        Button& button = CollectionKit::TabButton(tabs, "Button_" + std::to_string(n), "Country_" + std::to_string(n),
                                                  at, kTab, kTabLabelInset, 26, look);
        rows[n < 4 ? 0 : 1]->Add(*button.node().GetComponent<RectTransform>(),
                                 *button.node().Find("Text")->GetComponent<Text>());
        controller._buttonObject.push_back(&button);
        controller._butteonSelectedObject.push_back(look);
    }

    Node& list = UiKit::Child(window, "ScrollView", {0, -110}, {680, 820});
    UiKit::Picture(list, "Shelf", "Sprites/CollectionUI/Shelf", {0, 0}, {680, 820}, true).raycastTarget = false;
    ScrollRect& scroll = CollectionKit::ClippedList(list, {668, 804});
    for (int n = 0; n < Constants::COUNTRY_COUNT; ++n)
        controller._contentObjectList.push_back(
            &CollectionKit::TopContent(scroll.viewport->node(), "Content_" + std::to_string(n)));
    controller._scrollView = &scroll;

    controller._closeButton = &CollectionKit::CloseCross(root, controller._closeButtonRect);

    controller._buildingItemList.resize(controller._contentObjectList.size());
    PanelController::AddPanelClips(root, &window);
    return controller;
}
