// The quiz panel's prefab:
//
//   QuizUI (QuizUIController)
//     Window                      the panel's box, popped in and out
//       QuizObject                ribbon "True or false?", the statement on a card, Button_O, Button_X
//       IncorrectObject           blue ribbon with the X mark, the right answer's mark, the explanation,
//                                 Albert and his line, Button
//       CorrectObject             green ribbon with the O mark, the explanation (or Albert's line when
//                                 the tutorial gives the prize anyway), the prize, Button
//         RewardObject            a collectible picture in its rays and its name
//         MusicObject             the country's record and the piece's name with its line
//       ItemRewardObject          a present that opens on the items, "x3", their name, Button
#include "localization/TextLocalizationController.h"
#include "platform/SpriteLoader.h"
#include "platform/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/GiftReveal.h"
#include "treasure/QuizUIController.h"
#include "treasure/TreasureMotion.h"
#include "ui/FloatingMotion.h"
#include "ui/UiKit.h"

namespace {

constexpr Vector2 kWindowSize{660, 940};
constexpr float kRibbonY = 440;
constexpr float kButtonY = -380;

// The coloured ribbon over the top of the window, with an optional mark at its left.
Text& Ribbon(Node& block, std::string_view sprite, std::string_view textId, Image** mark,
             std::string_view markSprite) {
    Node& ribbon = UiKit::Child(block, "Ribbon", {0, kRibbonY}, {520, 124});
    UiKit::Picture(ribbon, "Image", sprite, {0, 0}, {520, 124}, true);
    const bool withMark = mark != nullptr;
    // The ribbon's whole face but its folded ends, so a long title (German) keeps its size.
    Text& title = UiKit::LocalizedLabel(ribbon, "Text", textId, {withMark ? 50.0f : 0.0f, 9},
                                        {withMark ? 316.0f : 440.0f, 64}, 44, Color::White());
    title.bold = true;
    if (withMark) *mark = &UiKit::Picture(ribbon, "Mark", markSprite, {-138, 9}, {80, 80});
    return title;
}

// A text on a cream card.
Text& CardText(Node& block, std::string_view name, Vector2 position, Vector2 size, int fontSize) {
    Node& card = UiKit::Child(block, name, position, size);
    UiKit::Picture(card, "Card", "Sprites/Quiz/Card_Question", {0, 0}, size, true);
    Text& text = UiKit::Label(card, "Text", {0, 2}, {size.x - 70, size.y - 50}, fontSize, UiKit::Ink());
    text.bestFit = true;
    text.bestFitMin = 18;
    text.lineSpacing = 1.15f;
    return text;
}

// Slowly turning rays behind a prize.
void Rays(Node& parent, Vector2 position, float size) {
    Image& rays = UiKit::Picture(parent, "Rays", "Sprites/Quiz/Rays", position, {size, size});
    TreasureMotion::Spin(rays.node(), 16.0f);
}

Text& PrizeName(Node& parent, Vector2 position, Vector2 size, int fontSize) {
    Text& name = UiKit::Label(parent, "Name", position, size, fontSize, Color::FromHex("#D9705B"));
    name.bold = true;
    name.bestFit = true;
    name.bestFitMin = 18;
    name.lineSpacing = 1.1f;
    return name;
}

}  // namespace

QuizUIController& QuizUIController::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "QuizUI");
    // The controller wakes once its references are in place.
    root.SetActive(false);
    Image& windowImage = UiKit::Picture(root, "Window", "Sprites/UI/Popup", {0, 10}, kWindowSize, true);
    Node& window = windowImage.node();

    // The statement.
    Node& quiz = UiKit::Fill(window, "QuizObject");
    Ribbon(quiz, "Sprites/InGame/Banner", "Quiz_Title", nullptr, "");
    Image& chest = UiKit::Picture(quiz, "Chest", "Sprites/World/Treasure_Chest", {0, 300}, {150, 150});
    chest.node().AddComponent<FloatingMotion>().amplitude = 6.0f;
    Text& question = CardText(quiz, "Question", {0, 40}, {580, 380}, 40);
    Node& answers = UiKit::Child(quiz, "Answers", {0, -300}, {600, 220});
    auto answer = [&answers](const char* name, const char* sprite, float x) -> Button& {
        Image& face = UiKit::Picture(answers, name, sprite, {x, 0}, {210, 210});
        face.raycastTarget = true;
        Button& button = face.node().AddComponent<Button>();
        // Only the buttons move: a gentle bob that says "press me".
        TreasureMotion::Pulse(face.node(), 0.05f, 1.8f);
        return button;
    };
    Button& oButton = answer("Button_O", "Sprites/Quiz/Button_O", -150);
    Button& xButton = answer("Button_X", "Sprites/Quiz/Button_X", 150);

    // The wrong answer.
    Node& wrong = UiKit::Fill(window, "IncorrectObject");
    Image* wrongMark = nullptr;
    Ribbon(wrong, "Sprites/Quiz/Banner_Wrong", "Quiz_Wrong", &wrongMark, "Sprites/Quiz/Mark_X");
    // The right answer, named before its explanation.
    Node& answerRow = UiKit::Child(wrong, "Answer", {0, 326}, {580, 80});
    Text& answerText = UiKit::LocalizedLabel(answerRow, "Text", "Quiz_Answer", {-40, 0}, {400, 64}, 34,
                                             UiKit::Ink());
    answerText.bold = true;
    answerText.alignment = TextAnchor::MiddleRight;
    answerText.bestFit = true;
    answerText.bestFitMin = 18;
    Image& answerMark = UiKit::Picture(answerRow, "Mark", "Sprites/Quiz/Mark_O", {210, 0}, {72, 72});
    Text& wrongExplain = CardText(wrong, "Explain", {0, 146}, {580, 270}, 34);
    Image& albert =
        UiKit::Picture(wrong, "Albert", "Sprites/Characters/Albert_Sad", {-188, -170}, {230, 276});
    albert.preserveAspect = true;
    Node& albertBubble = UiKit::Child(wrong, "Bubble", {112, -150}, {380, 220});
    UiKit::Picture(albertBubble, "Image", "Sprites/UI/Panel", {0, 0}, {380, 220}, true);
    Text& albertLine = UiKit::Label(albertBubble, "Text", {0, 0}, {330, 180}, 28, UiKit::Ink());
    albertLine.bestFit = true;
    albertLine.bestFitMin = 16;
    albertLine.lineSpacing = 1.15f;
    Button& wrongButton =
        UiKit::LocalizedPill(wrong, "Button", "Button_Ok", true, {0, kButtonY}, {300, 110});

    // The right answer.
    Node& right = UiKit::Fill(window, "CorrectObject");
    Image* rightMark = nullptr;
    Text& markText =
        Ribbon(right, "Sprites/Quiz/Banner_Right", "Quiz_Correct", &rightMark, "Sprites/Quiz/Mark_O");
    Text& rightExplain = CardText(right, "Explain", {0, 252}, {580, 210}, 32);
    // In the explanation's place when the tutorial gives the prize for a wrong answer.
    Node& rightAlbert = UiKit::Child(right, "AlbertObject", {0, 252}, {580, 210});
    Image& smallAlbert =
        UiKit::Picture(rightAlbert, "Albert", "Sprites/Characters/Albert_Smile", {-200, -10}, {170, 204});
    smallAlbert.preserveAspect = true;
    Node& rightBubble = UiKit::Child(rightAlbert, "Bubble", {80, 0}, {410, 200});
    UiKit::Picture(rightBubble, "Image", "Sprites/UI/Panel", {0, 0}, {410, 200}, true);
    Text& rightAlbertLine = UiKit::Label(rightBubble, "Text", {0, 0}, {360, 160}, 30, UiKit::Ink());
    rightAlbertLine.bestFit = true;
    rightAlbertLine.bestFitMin = 16;
    rightAlbertLine.lineSpacing = 1.15f;
    rightAlbert.SetActive(false);
    Node& reward = UiKit::Child(right, "RewardObject", {0, -70}, {600, 400});
    Rays(reward, {0, 40}, 380);
    Node& rewardPicture = UiKit::Child(reward, "Image", {0, 40}, {230, 230});
    Image& rewardImage = rewardPicture.AddComponent<Image>();
    rewardImage.preserveAspect = true;
    Text& rewardName = PrizeName(reward, {0, -140}, {560, 70}, 40);
    Node& music = UiKit::Child(right, "MusicObject", {0, -60}, {600, 400});
    Rays(music, {0, 50}, 360);
    Node& record = UiKit::Child(music, "Image", {0, 50}, {210, 210});
    Image& recordImage = record.AddComponent<Image>();
    recordImage.preserveAspect = true;
    Text& musicName = PrizeName(music, {0, -130}, {560, 110}, 34);
    Button& rightButton =
        UiKit::LocalizedPill(right, "Button", "Button_Ok", true, {0, kButtonY}, {300, 110});

    // The items.
    Node& items = UiKit::Fill(window, "ItemRewardObject");
    // A tap anywhere on the card skips the present's opening.
    Node& skip = UiKit::Fill(items, "Skip");
    Image& skipArea = skip.AddComponent<Image>();
    skipArea.color = {0, 0, 0, 0};
    skipArea.raycastTarget = true;
    Button& skipButton = skip.AddComponent<Button>();
    Ribbon(items, "Sprites/InGame/Banner", "Item_Get", nullptr, "");
    GiftReveal gift = GiftReveal::Build(items, {0, -40}, 220);
    Node& itemPicture = UiKit::Child(items, "Image", {0, 70}, {240, 240});
    Image& itemImage = itemPicture.AddComponent<Image>();
    itemImage.preserveAspect = true;
    itemImage.raycastTarget = false;
    Text& count = UiKit::Label(items, "Count", {150, -30}, {200, 100}, 72, Color::FromHex("#D9705B"));
    count.bold = true;
    Text& itemNameText = PrizeName(items, {0, -200}, {540, 70}, 44);
    auto& itemName = itemNameText.node().AddComponent<TextLocalizationController>();
    Button& itemButton =
        UiKit::LocalizedPill(items, "Button", "Button_Ok", true, {0, kButtonY}, {300, 110});

    auto& controller = root.AddComponent<QuizUIController>();
    PanelController::AddPanelClips(root, &window);
    controller._quizObject = &quiz;
    controller._quizScript = &question;
    controller._oButton = &oButton;
    controller._xButton = &xButton;
    controller._incorrectObject = &wrong;
    controller._incorrectScript = &wrongExplain;
    controller._incorrectAlbertScript = &albertLine;
    controller._incorrectButton = &wrongButton;
    controller._incorrectAnswerImage = &answerMark;
    controller._correctObject = &right;
    controller._correctScript = &rightExplain;
    controller._correctButton = &rightButton;
    controller._correctRewardObject = &reward;
    controller._correctRewardImage = &rewardImage;
    controller._correctRewardName = &rewardName;
    controller._correctRewardMusciObject = &music;
    controller._correctRewardCountryImage = &recordImage;
    controller._correctRewardMusicName = &musicName;
    controller._tutorialRewardOText = &markText;
    controller._tutorialRewardOImage = rightMark;
    controller._correctAlbertObject = &rightAlbert;
    controller._correctAlbertScript = &rightAlbertLine;
    controller._itemRewardObject = &items;
    controller._itemName = &itemName;
    controller._itemRewardImage = &itemImage;
    controller._itemRewardCountText = &count;
    controller._itemRewardButton = &itemButton;
    controller._itemSkipButton = &skipButton;
    gift.item = &itemPicture;
    gift.itemAt = {0, 70};
    gift.name = &itemNameText;
    gift.count = &count;
    controller._itemGift = gift;
    controller._OXImageList = {LoadSprite("Sprites/Quiz/Mark_O"), LoadSprite("Sprites/Quiz/Mark_X")};
    (void)wrongMark;
    root.SetActive(true);
    return controller;
}
