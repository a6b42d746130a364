#include "collection/CollectionKit.h"

#include "data/GameData.h"
#include "localization/TextLocalizationController.h"
#include "platform/Screen.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "story/AgnesUIController.h"
#include "ui/UiKit.h"
#include "world/SceneScreens.h"

Button& CollectionKit::TabButton(Node& parent, const std::string& name, std::string_view id, Vector2 at,
                                 Vector2 size, Vector2 labelInset, int fontSize, Node*& selectedLook) {
    Image& face = UiKit::Picture(parent, name, "Sprites/CollectionUI/Tab_Idle", at, size, true);
    face.raycastTarget = true;
    Button& button = face.node().AddComponent<Button>();
    Image& selected = UiKit::Picture(face.node(), "Selected", "Sprites/CollectionUI/Tab_On", {0, 0}, size, true);
    selected.raycastTarget = false;
    selectedLook = &selected.node();
    Text& label = UiKit::Label(face.node(), "Text", {0, 2}, size - labelInset, fontSize, Color::White());
    label.bold = true;
    label.bestFit = true;
    label.bestFitMin = 14;
    label.node().AddComponent<TextLocalizationController>()._localizationId = std::string(id);
    return button;
}

ScrollRect& CollectionKit::ClippedList(Node& list, Vector2 viewportSize) {
    Node& viewport = UiKit::Child(list, "Viewport", {0, 0}, viewportSize);
    viewport.AddComponent<RectMask>();
    viewport.AddComponent<Image>().color = {1, 1, 1, 0};
    auto& scroll = list.AddComponent<ScrollRect>();
    scroll.viewport = viewport.GetComponent<RectTransform>();
    return scroll;
}

RectTransform& CollectionKit::TopContent(Node& viewport, const std::string& name) {
    Node& content = UiKit::Child(viewport, name, {0, 0}, {0, 0});
    auto* rect = content.GetComponent<RectTransform>();
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    return *rect;
}

Button& CollectionKit::CloseCross(Node& root, RectTransform*& rect) {
    Image& crossFace = UiKit::Picture(root, "Button_Close", "Sprites/UI/Button_Close", {70, -67}, {96, 96});
    rect = crossFace.node().GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 1};
    crossFace.raycastTarget = true;
    return crossFace.node().AddComponent<Button>();
}

void CollectionKit::FitCloseCross(RectTransform* rect) {
    if (!rect || Services::Device().platform() != PlatformKind::IPhone) return;
    const bool tall = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) < 0.47f;
    rect->anchoredPosition = tall ? Vector2{70, -108} : Vector2{70, -67};
    if (tall) {
        Services::StatusBar().SetVisible(true);
        Services::StatusBar().SetBarStyle(1);
    }
}

namespace {

void SetTabLabel(Button& tab, Color color) {
    if (Node* label = tab.node().Find("Text")) {
        if (auto* text = label->GetComponent<Text>()) text->SetColor(color);
    }
}

}  // namespace

void CollectionKit::HighlightTab(const std::vector<Button*>& tabs, const std::vector<Node*>& looks, int index) {
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (i < looks.size()) looks[i]->SetActive(false);
        SetTabLabel(*tabs[i], kTabIdle);
    }
    if (index < 0) return;
    const auto chosen = static_cast<size_t>(index);
    if (chosen < looks.size()) looks[chosen]->SetActive(true);
    if (chosen < tabs.size()) SetTabLabel(*tabs[chosen], Color::White());
}

void CollectionKit::AgnesNotice(const SceneScreens& screens, bool isOn, std::string_view text) {
    auto* agnes = screens.agnes.Get();
    if (!agnes) return;
    // Hidden through her own close, which also takes her back handler off the list.
    if (isOn)
        agnes->SetAgensUI(true, GameData::GetSeletedDress(), text);
    else if (agnes->node().activeSelf())
        agnes->CloseUI();
}
