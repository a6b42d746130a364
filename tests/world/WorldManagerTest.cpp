#include "world/WorldManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/GameData.h"
#include "platform/Camera.h"
#include "platform/Time.h"
#include "world/CreditUIController.h"
#include "world/WorldMainUIController.h"
#include "world/WorldSceneFixture.h"

namespace {

constexpr const char* kContents = "Canvas/WorldUI/WorldMainUI/Contents";

class WorldManagerTest : public WorldSceneFixture {
protected:
    bool StoneRaised(int i) const {
        const auto& stone = world()._steppingStones[static_cast<size_t>(i)];
        return world()._activeObject[static_cast<size_t>(i)]->activeSelf() &&
               std::fabs(stone->transform.localPosition().z) < 1e-5f;
    }
    bool StoneLowered(int i) const {
        const auto& stone = world()._steppingStones[static_cast<size_t>(i)];
        return !world()._activeObject[static_cast<size_t>(i)]->activeSelf() &&
               std::fabs(stone->transform.localPosition().z + 0.2f) < 1e-5f;
    }
    int RaisedCount() const {
        int n = 0;
        for (int i = 0; i < 35; ++i) n += StoneRaised(i) ? 1 : 0;
        return n;
    }
    bool LockShown(int i) const { return world()._lockCountryList[static_cast<size_t>(i)]->activeSelf(); }
    bool OpenShown(int i) const { return world()._openCountryList[static_cast<size_t>(i)]->activeSelf(); }
    // How far (degrees) the globe is from facing `slot`.
    float Off(int slot) const {
        const Quaternion a = world()._worldAnchor->transform.rotation();
        const Quaternion b = world()._countryTransform[static_cast<size_t>(slot)]->transform.rotation();
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(a, b)))));
    }
    bool UiShown() const { return Shown(kContents); }
};

}  // namespace

TEST_F(WorldManagerTest, ANewPlayerSeesTheUkAndNothingRaised) {
    Open([] { Progress(-1); });
    EXPECT_EQ(RaisedCount(), 0);
    for (int i = 0; i < 35; ++i) EXPECT_TRUE(StoneLowered(i)) << i;
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(LockShown(i)) << i;
    EXPECT_TRUE(OpenShown(0));
    for (int i = 1; i < 8; ++i) EXPECT_FALSE(OpenShown(i)) << i;
    EXPECT_LT(Off(0), 0.01f);
    EXPECT_EQ(world().GetNearestCountry(), 0);
    EXPECT_EQ(world()._whaleBalloon->parent(), world()._earthObject.Get()) << "the balloon rests on the globe";
    EXPECT_FALSE(game.LogHas("ClearActionCoroutine"));
    game.RunFor(1.0);
    EXPECT_FALSE(Shown("Canvas/PopupUI")) << "no saved board, no question";
}

TEST_F(WorldManagerTest, TheFirstStartAfterClearingTheUkPlaysTheClearSequence) {
    Open([] {
        Progress(0, true);
        GameData::SetIsRatingPopup(false);
    });
    const int logged = game.LogIndex("ClearActionCoroutine");
    ASSERT_GE(logged, 0);
    EXPECT_FALSE(GameData::GetIsClearAction()) << "cleared at the first step";
    EXPECT_FALSE(UiShown());
    EXPECT_LT(Off(0), 0.01f) << "starts facing the UK";
    EXPECT_EQ(RaisedCount(), 0) << "the leg just earned waits";

    // The sequence began in the frame before `openedAt`.
    const double t0 = openedAt - Time::deltaTime();
    std::vector<double> risen(5, -1);
    double interfaceBack = -1, turnStarted = -1;
    while (Time::time() < t0 + 3.0) {
        game.Step();
        const double t = Time::time() - t0;
        if (turnStarted < 0 && world().IsNewCountryRotation()) turnStarted = t;
        for (int k = 0; k < 5; ++k) {
            if (risen[static_cast<size_t>(k)] < 0 && world()._activeObject[static_cast<size_t>(k)]->activeSelf()) {
                risen[static_cast<size_t>(k)] = t;
            }
        }
        if (interfaceBack < 0 && UiShown()) {
            interfaceBack = t;
            EXPECT_FALSE(LockShown(0)) << "France's lock goes with the interface's return";
            EXPECT_TRUE(OpenShown(1));
            EXPECT_TRUE(world()._openEffectObject->activeSelf());
            EXPECT_TRUE(GameData::GetIsRatingPopup());
        }
    }
    const double frame = 1.0 / 60 + 1e-6;
    EXPECT_NEAR(turnStarted, 0.5, frame);
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(risen[static_cast<size_t>(k)], 1.2 + 0.2 * k, frame) << "stone " << k;
    EXPECT_NEAR(interfaceBack, 2.2, frame);
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(StoneRaised(k)) << k;
    for (int i = 5; i < 35; ++i) EXPECT_TRUE(StoneLowered(i)) << i;
    for (int i = 1; i < 6; ++i) EXPECT_TRUE(LockShown(i)) << i;
    EXPECT_EQ(world()._whaleBalloon->parent(), world()._earthObject.Get()) << "landed after its 1 s flight";

    // The turn arrives at France and hands over to following it.
    ASSERT_TRUE(game.RunUntil([&] { return !world().IsNewCountryRotation(); }, 10));
    EXPECT_TRUE(game.LogHas("SetFocusingCountry : France"));
    EXPECT_TRUE(world().IsRotate());
    game.RunFor(2);
    EXPECT_LT(Off(1), 0.5f);
    EXPECT_EQ(world().GetNearestCountry(), 1);
    EXPECT_EQ(screen().GetSelectedCountryIndex(), 1);
}

TEST_F(WorldManagerTest, AfterTheUsaTheLastLegRisesAndTheReturnOpens) {
    Open([] {
        Progress(6, true);
        GameData::SetIsRatingPopup(false);
    });
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(LockShown(i)) << i;
    EXPECT_EQ(RaisedCount(), 30);
    game.RunFor(2.4);
    EXPECT_EQ(RaisedCount(), 35);
    EXPECT_TRUE(OpenShown(7));
    EXPECT_FALSE(GameData::GetIsRatingPopup()) << "only the clears of the UK to Japan";
    EXPECT_FALSE(TutorialPhase()) << "the treasure tutorial is done";

    // The next start faces the return to the UK.
    Open(nullptr);
    EXPECT_FALSE(game.LogIndex("ClearActionCoroutine", game.LogIndex("ClearActionCoroutine") + 1) >= 0);
    EXPECT_LT(Off(7), 0.01f);
    EXPECT_EQ(screen().GetSelectedCountryIndex(), 7);
}

TEST_F(WorldManagerTest, AfterTheWholeJourneyEverythingStandsAndTheLastCountryPlayedIsFaced) {
    Open([] { Progress(7, true); });
    EXPECT_FALSE(game.LogHas("ClearActionCoroutine"));
    EXPECT_FALSE(GameData::GetIsClearAction());
    EXPECT_EQ(RaisedCount(), 35);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(LockShown(i));
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(OpenShown(i));
    EXPECT_LT(Off(7), 0.01f);

    Open([] { GameData::SetSelectedCountry(3); });
    EXPECT_EQ(RaisedCount(), 35);
    EXPECT_LT(Off(3), 0.01f);
    EXPECT_EQ(screen().GetSelectedCountryIndex(), 3);
}

TEST_F(WorldManagerTest, TheClearSequenceStartsTheTreasureTutorialOnlyPastEgypt) {
    struct Case {
        int clear;
        bool tutorialDone;
        bool expectTutorial;
    };
    for (const Case& c : {Case{1, false, false}, Case{2, false, true}, Case{2, true, false}}) {
        Open([&] {
            Progress(c.clear, true);
            GameData::SetIsTreasureTutorialClear(c.tutorialDone);
        });
        game.RunFor(1.0);
        EXPECT_EQ(TutorialPhase().has_value(), c.expectTutorial) << "clear " << c.clear;
        if (c.expectTutorial) {
            EXPECT_EQ(TutorialPhase(), Enums::TreasureTutorialType::MainWorld);
            EXPECT_FALSE(Shown(std::string(kContents) + "/BottomUI/Button_Play"));
        }
    }
}

TEST_F(WorldManagerTest, CreditsMoveTheCameraAndBack) {
    Open([] { Progress(1); });
    game.RunFor(0.3);
    ASSERT_NE(CreditUIController::_instance.Get(), nullptr);
    CreditUIController::_instance->SetOnUI();
    EXPECT_FALSE(UiShown());
    game.RunFor(1.05);
    EXPECT_LT(glm::distance(world().GetMainCamera()->transform().position(),
                            world()._mainCamCreditTransform->transform.position()),
              1e-3f);
    CreditUIController::_instance->CloseUI();
    EXPECT_TRUE(UiShown());
    game.RunFor(1.05);

    Node& cam = world().GetMainCamera()->node();
    const Vector3 idle = world()._mainCamIdleTransform->transform.position();
    world().WorldCreditCameraAction();
    game.RunFor(1.05);
    EXPECT_LT(glm::distance(cam.transform.position(), world()._mainCamCreditTransform->transform.position()), 1e-3f);
    world().WorldStartCameraAction(1.0f, Ease::InOutQuad);
    game.RunFor(1.05);
    EXPECT_LT(glm::distance(cam.transform.position(), idle), 1e-3f);
}
