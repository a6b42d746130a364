#include "story/ConversationScenePrefab.h"

#include "platform/Tween.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "story/ConversationSceneUIController.h"
#include "ui/FloatingMotion.h"
#include "ui/UiKit.h"

namespace {

// Portraits stand at their natural size, feet on the bottom edge, Agnes on the left and Albert on
// the right.
constexpr Vector2 kPortraitSize{480, 576};
constexpr float kPortraitY = -667 + 288;
constexpr float kPortraitX = 150;
constexpr Vector2 kBubbleSize{660, 300};
constexpr Vector2 kBubblePos{0, 70};
constexpr Vector2 kBookPos{0, 400};

Node& Bubble(Node& root, const char* name, const char* sprite, Text*& text) {
    Image& bubble = UiKit::Picture(root, name, sprite, kBubblePos, kBubbleSize);
    // The text sits in the body of the bubble, above its tail.
    text = &UiKit::Label(bubble.node(), "Text", {0, 28}, {570, 180}, 34, UiKit::Ink());
    text->bestFit = true;
    text->bestFitMin = 20;
    text->lineSpacing = 1.15f;
    return bubble.node();
}

void AddBookClips(Node& book, Node& closed, Node& open) {
    auto& animation = book.AddComponent<Animation>();
    Ref<Node> closedRef(closed), openRef(open);
    animation.AddClip("Book_Rest", {[closedRef, openRef](Node&) {
                                        if (Node* c = closedRef.Get()) {
                                            Tween::Kill(*c);
                                            c->SetActive(true);
                                            c->transform.SetLocalScale(Vector3(1.0f));
                                        }
                                        if (Node* o = openRef.Get()) {
                                            Tween::Kill(*o);
                                            o->SetActive(false);
                                        }
                                    },
                                    0.0f});
    animation.AddClip("Book_Open", {[closedRef, openRef](Node&) {
                                        if (Node* c = closedRef.Get()) {
                                            Tween::Scale(*c, Vector3(0.0f), 0.25f, Ease::InQuad).OnComplete([closedRef] {
                                                if (Node* n = closedRef.Get()) n->SetActive(false);
                                            });
                                        }
                                        if (Node* o = openRef.Get()) {
                                            o->SetActive(true);
                                            o->transform.SetLocalScale(Vector3(0.3f));
                                            Tween::Scale(*o, Vector3(1.0f), 0.5f, Ease::OutBack).Delay(0.2f);
                                        }
                                    },
                                    0.7f});
}

}  // namespace

ConversationSceneUIController& ConversationScenePrefab::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "ConversationSceneUI");
    // The talk is a scene of its own: its place covers the play screen behind it.
    Image& backdrop = UiKit::Picture(root, "Background", ConversationSceneUIController::BackdropOf(
                                                             Enums::ConversationType::Opening),
                                     {0, 0}, ConversationSceneUIController::kBackdropSize);
    backdrop.node().GetComponent<RectTransform>()->Stretch();
    backdrop.raycastTarget = true;

    Image& whale = UiKit::Picture(root, "WhaleBalloon", "Sprites/Story/WhaleBalloon", {60, 430}, {340, 391});
    whale.node().AddComponent<FloatingMotion>();

    Node& book = UiKit::Child(root, "Book", kBookPos, {440, 300});
    Image& closed = UiKit::Picture(book, "Closed", "Sprites/Story/Book_Closed", {0, 0}, {360, 300});
    Image& open = UiKit::Picture(book, "Open", "Sprites/Story/Book_Open", {0, 0}, {440, 300});
    AddBookClips(book, closed.node(), open.node());

    Node& albert = UiKit::Child(root, "Albert", {kPortraitX, kPortraitY}, kPortraitSize);
    Image& albertImage = UiKit::Picture(albert, "Image", "Sprites/Characters/Albert_Normal", {0, 0}, kPortraitSize);
    Node& agnes = UiKit::Child(root, "Agnes", {-kPortraitX, kPortraitY}, kPortraitSize);
    Image& agnesImage = UiKit::Picture(agnes, "Image", "Sprites/Characters/Agnes_Normal", {0, 0}, kPortraitSize);

    Text* albertText = nullptr;
    Text* agnesText = nullptr;
    Node& albertBubble = Bubble(root, "Bubble_Albert", "Sprites/Story/Bubble_Albert", albertText);
    Node& agnesBubble = Bubble(root, "Bubble_Agnes", "Sprites/Story/Bubble_Agnes", agnesText);

    Image& touch = UiKit::Picture(root, "Touch", "Sprites/Tutorial/Guide_Touch", {290, -90}, {110, 110});
    touch.node().AddComponent<FloatingMotion>().amplitude = 8.0f;

    // The whole screen is the tap area, on top of everything.
    Node& nextNode = UiKit::Fill(root, "NextButton");
    Image& nextFace = nextNode.AddComponent<Image>();
    nextFace.color = {1, 1, 1, 0};
    nextFace.raycastTarget = true;
    Button& next = nextNode.AddComponent<Button>();

    auto& controller = root.AddComponent<ConversationSceneUIController>();
    PanelController::AddPanelClips(root, nullptr);
    controller._background = &backdrop;
    controller._whaleBalloon = &whale.node();
    controller._book = &book;
    controller._agnesObject = &agnes;
    controller._albertObject = &albert;
    controller._agnesCostumeImage = &agnesImage;
    controller._albertCostumeImage = &albertImage;
    controller._agnesBubbleObject = &agnesBubble;
    controller._albertBubbleObject = &albertBubble;
    controller._agnesText = agnesText;
    controller._albertText = albertText;
    controller._touchObject = &touch.node();
    controller._nextButton = &next;
    return controller;
}
