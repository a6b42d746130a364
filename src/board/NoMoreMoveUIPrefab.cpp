// The game-over panel's prefab: the message at the top, a swipe hint over the board (the whole
// panel is its touch surface), and the two ways back to the board at the bottom. It leaves the
// board visible: no dimmer.
#include "board/NoMoreMoveUIController.h"
#include "platform/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragSurface.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PillFit.h"
#include "ui/UiKit.h"

NoMoreMoveUIController& NoMoreMoveUIController::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "NoMoreMoveUI", false);
    // The swipe surface: a faint veil that catches the pointer everywhere.
    Node& surface = UiKit::Fill(root, "SwipeArea");
    surface.GetComponent<RectTransform>()->sizeDelta = {900, 1600};
    surface.AddComponent<Image>().color = {0.23f, 0.15f, 0.12f, 0.18f};
    auto& drag = surface.AddComponent<DragSurface>();

    Node& top = UiKit::Child(root, "Message", {0, -250}, {640, 250}, {0.5f, 1.0f});
    UiKit::Picture(top, "Window", "Sprites/UI/Popup", {0, 0}, {640, 250}, true);
    Text& title = UiKit::LocalizedLabel(top, "Title", "Game_NoMove_Title", {0, 60}, {520, 64}, 46,
                                        Color::FromHex("#D9705B"));
    title.bold = true;
    UiKit::LocalizedLabel(top, "Text", "Game_NoMove_Text", {0, -30}, {540, 100}, 30, UiKit::Ink());

    Image& hint = UiKit::Picture(root, "SwipeHint", "Sprites/InGame/Swipe_Hint", {0, 20}, {220, 220});
    Tween::Scale(hint.node(), 1.12f, 0.6f, Ease::InOutQuad).Loops(-1);
    // The hint reads over any board: white on a dark pill.
    Image& pill = UiKit::Picture(root, "SwipeTextBackground", "Sprites/UI/Button_Pill_Cream", {0, -140},
                                 {420, 76}, true);
    pill.color = {0.25f, 0.17f, 0.14f, 0.7f};
    UiKit::LocalizedLabel(pill.node(), "SwipeText", "Game_NoMove_Swipe", {0, 2}, {380, 50}, 32,
                          Color::White())
        .bold = true;

    Node& bottom = UiKit::Child(root, "Buttons", {0, 150}, {700, 130}, {0.5f, 0.0f});
    Button& items =
        UiKit::LocalizedPill(bottom, "Button_Item", "Game_NoMove_Item", true, {-165, 0}, {300, 110});
    Button& back =
        UiKit::LocalizedPill(bottom, "Button_Return", "Game_NoMove_Return", false, {165, 0}, {300, 110});
    // A long label (German) widens the pill toward the row's free right end before its text shrinks.
    back.node().AddComponent<PillFit>().Setup(*back.node().Find("Text")->GetComponent<Text>(), 330, -1.0f);

    auto& controller = root.AddComponent<NoMoreMoveUIController>();
    PanelController::AddPanelClips(root, &top);
    controller._shopButton = &items;
    controller._returnToGameButton = &back;
    drag.onPointerDown = [&controller](const PointerEventData& e) { controller.PointerDown(e.position); };
    drag.onPointerUp = [&controller](const PointerEventData&) { controller.PointerUp(); };
    drag.onDrag = [&controller](const PointerEventData& e) { controller.OnDrag(e.position); };
    return controller;
}
