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
#include "localization/TextLocalizationController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

namespace {

constexpr Vector2 kWindow{716, 1160};
constexpr Vector2 kTab{156, 60};

}  // namespace

BuildingInfoController& BuildingInfoController::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "BuildingInfoUI");
    Node& window = PlayUiKit::Window(root, kWindow, "World_Buildings", -40);

    auto& controller = root.AddComponent<BuildingInfoController>();

    Node& tabs = UiKit::Child(window, "Tabs", {0, 392}, {700, 140});
    for (int n = 0; n < Constants::COUNTRY_COUNT; ++n) {
        const Vector2 at{-249.0f + 166.0f * static_cast<float>(n % 4), n < 4 ? 36.0f : -36.0f};
        Image& face = UiKit::Picture(tabs, "Button_" + std::to_string(n), "Sprites/CollectionUI/Tab_Idle", at, kTab,
                                     true);
        face.raycastTarget = true;
        Button& button = face.node().AddComponent<Button>();
        Image& selected =
            UiKit::Picture(face.node(), "Selected", "Sprites/CollectionUI/Tab_On", {0, 0}, kTab, true);
        selected.raycastTarget = false;
        Text& label = UiKit::Label(face.node(), "Text", {0, 2}, {kTab.x - 24, kTab.y - 16}, 26, Color::White());
        label.bold = true;
        label.bestFit = true;
        label.bestFitMin = 14;
        label.node().AddComponent<TextLocalizationController>()._localizationId = "Country_" + std::to_string(n);
        controller._buttonObject.push_back(&button);
        controller._butteonSelectedObject.push_back(&selected.node());
    }

    Node& list = UiKit::Child(window, "ScrollView", {0, -110}, {680, 820});
    UiKit::Picture(list, "Shelf", "Sprites/CollectionUI/Shelf", {0, 0}, {680, 820}, true).raycastTarget = false;
    Node& viewport = UiKit::Child(list, "Viewport", {0, 0}, {668, 804});
    viewport.AddComponent<RectMask>();
    viewport.AddComponent<Image>().color = {1, 1, 1, 0};
    auto& scroll = list.AddComponent<ScrollRect>();
    scroll.viewport = viewport.GetComponent<RectTransform>();
    for (int n = 0; n < Constants::COUNTRY_COUNT; ++n) {
        Node& grid = UiKit::Child(viewport, "Content_" + std::to_string(n), {0, 0}, {0, 0});
        auto* rect = grid.GetComponent<RectTransform>();
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
        rect->pivot = {0.5f, 1};
        controller._contentObjectList.push_back(rect);
    }
    controller._scrollView = &scroll;

    Image& crossFace = UiKit::Picture(root, "Button_Close", "Sprites/UI/Button_Close", {70, -67}, {96, 96});
    auto* crossRect = crossFace.node().GetComponent<RectTransform>();
    crossRect->anchorMin = crossRect->anchorMax = {0, 1};
    crossFace.raycastTarget = true;
    controller._closeButton = &crossFace.node().AddComponent<Button>();
    controller._closeButtonRect = crossRect;

    PanelController::AddPanelClips(root, &window);
    controller.BuildGrids();
    return controller;
}
