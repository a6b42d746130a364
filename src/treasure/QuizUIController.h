#pragma once
// The treasure's quiz over the board: a true-or-false statement about the played country with an O
// and an X button, then the right card (the explanation and the collectible won, stored at once)
// or the wrong card (the explanation and Albert's line; the treasure stays live). A treasure of
// items opens it in item mode instead: the item card, where the items come out of a present that
// opens (a tap skips that), and whose button adds the items and claims the treasure. During the treasure tutorial a wrong answer still leads to the right card, marked red.
// One per in-game scene, hidden until the board or the found panel opens it, registered in
// `_instance` while the scene is loaded.

#include <vector>

#include "data/Enums.h"
#include "platform/SceneInstance.h"
#include "platform/Sprite.h"
#include "rewards/GiftReveal.h"
#include "treasure/TreasureScreenLinks.h"
#include "ui/PanelController.h"

class BlurController;
class Button;
class Image;
class Text;
class TextLocalizationController;

class QuizUIController : public RegisteredInstance<QuizUIController, PanelController> {
  public:

    static QuizUIController& Create(Node& parent);

    void Awake() override;

    // Quiz mode (true) for a collectible treasure, item mode (false) for a bundle of items.
    void SetOnUI(bool isQuiz);
    void OButton();
    void XButton();
    void IncorrectButton();
    void CorrectButton();
    void ItemRewardButton();
    void CloseUI();
    void OnDisable() override;
    // The quiz cannot be left by the back key: it puts itself back on the list.
    void BackButtonEvent();

    // The play tutorial is done, the treasure tutorial is not and the UK is played.
    static bool IsTutorialCase();
    // The quiz row of the played country and the stored collectible kind.
    static int QuizRow();
    // The collectible picture of a quiz row, from the scene's sprite store.
    static SpritePtr RewardPicture(int row);

    Node* _quizObject = nullptr;
    Text* _quizScript = nullptr;
    Button* _oButton = nullptr;
    Button* _xButton = nullptr;
    Node* _incorrectObject = nullptr;
    Text* _incorrectScript = nullptr;
    Text* _incorrectAlbertScript = nullptr;
    Button* _incorrectButton = nullptr;
    // The wrong card's "the answer is" mark: O or X as the statement is true or false.
    Image* _incorrectAnswerImage = nullptr;
    Node* _correctObject = nullptr;
    Text* _correctScript = nullptr;
    Button* _correctButton = nullptr;
    Node* _correctRewardObject = nullptr;
    Image* _correctRewardImage = nullptr;
    Text* _correctRewardName = nullptr;
    Node* _correctRewardMusciObject = nullptr;
    Image* _correctRewardCountryImage = nullptr;
    Text* _correctRewardMusicName = nullptr;
    Text* _tutorialRewardOText = nullptr;
    Image* _tutorialRewardOImage = nullptr;
    // Albert's line on the right card, in the explanation's place, when the tutorial's wrong
    // answer wins the prize anyway.
    Node* _correctAlbertObject = nullptr;
    Text* _correctAlbertScript = nullptr;
    Node* _itemRewardObject = nullptr;
    TextLocalizationController* _itemName = nullptr;
    Image* _itemRewardImage = nullptr;
    Text* _itemRewardCountText = nullptr;
    Button* _itemRewardButton = nullptr;
    // The present the items come out of, and the card-wide tap that skips its opening.
    GiftReveal _itemGift;
    Button* _itemSkipButton = nullptr;
    // Entry 0 the right (O) mark, entry 1 the wrong (X) mark.
    std::vector<SpritePtr> _OXImageList;
    bool _isTutorialFail = false;

    // Set by the scene that holds the panel, with the scene's blur.
    TreasureScreenLinks _links;
    Ref<BlurController> _blur;

    // The largest side a reward picture is shown at in its place on the card.
    float _rewardPictureSize = 230;

  private:
    void ShowOnly(Node* block);
    void WrongAnswer();
    void RightAnswer();
    void ShowRewardPicture(Image* image, int row);
    void ResetMark();
    // Albert's line in place of the right card's explanation, or the explanation back.
    void ShowTutorialGift(bool on);
    // Ends the present's opening at its last frame; nothing when it is not opening.
    void FinishItemGift();
    void PlayItemGift();
    Routine ItemGift();
    bool _itemGiftOpening = false;
    // The item reward read when item mode opened; false when the stored one is no item.
    bool _hasItemReward = false;
    Enums::ItemType _itemType = Enums::ItemType::ClearLowTier;
    int _itemCount = 0;
    bool _answered = false;
    Color _markTextColor;
};
