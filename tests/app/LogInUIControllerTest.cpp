// The title's login step and the login panel, with the platform account faked and the backup on
// the real server.

#include "app/LogInUIController.h"

#include <gtest/gtest.h>

#include "app/RestoreConfirmation.h"
#include "data/GameData.h"
#include "harness/BackupServer.h"
#include "harness/GameHarness.h"
#include "localization/LocalizationManager.h"
#include "platform/Preferences.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "fakes/FakeServices.h"
#include "fakes/FakeSocialAccount.h"
#include "platform/ui/Text.h"
#include "ui/PopupUIController.h"
#include "ui/SystemLoadingUIController.h"

namespace {

void BuildStandIns() {
    SceneManager::AddScene(1, "WorldScene", [] { Node::Create("WorldStandIn"); });
    SceneManager::AddScene(2, "InGameScene", [] { Node::Create("BoardStandIn"); });
}

std::string Say(std::string_view id) {
    return LocalizationManager::GetSharedInstance().GetLocalizedString(id).value_or("?");
}

class LogIn : public ::testing::Test {
protected:
    // A start of the game: on the data folder of the last start, or on a new one.
    void Boot(bool again = false) {
        _game.reset();
        HarnessOptions options;
        options.firstStart = true;
        options.settings = _server.settings();
        if (!again) _dirs.emplace_back("rovaro-login");
        options.dataDir = _dirs.back().path();
        _game = std::make_unique<GameHarness>(options);
        if (!again) {
            GameData::ResetData();  // the record of an earlier start in this process is not this one's
            GameData::SetIsTermAgree(true);
        }
        BuildStandIns();
    }
    void SetUp() override { ASSERT_TRUE(_server.running()) << "rovaro-server did not start"; }
    void TearDown() override { _game.reset(); }

    // The platform account answers sign-ins as this account of the server.
    void UseAccount(const BackupAccount& account) {
        auto& social = _game->services().social;
        social.SetAccount(account.id, account.name);
        social.SetAccessToken(account.token);
    }
    bool PanelShown() {
        auto* login = LogInUIController::_instance.Get();
        return login && login->IsPanelShown();
    }
    bool PopupShown() {
        auto* popup = PopupUIController::_instance.Get();
        return popup && popup->IsPanelShown();
    }
    std::string PopupText() { return _game->Find("Canvas/PopupUI/Script")->GetComponent<Text>()->text; }
    bool Left() {
        return _game->RunUntil([] { return SceneManager::GetActiveSceneName() == "LoadingScene"; }, 3);
    }
    // Opens the panel (the title's 1 s) and taps its sign-in.
    void SignInFromThePanel() {
        ASSERT_TRUE(_game->RunUntil([&] { return PanelShown(); }, 2));
        _game->RunFor(0.3);
        ASSERT_TRUE(_game->Tap("Canvas/LogInUI/Window/GoogleButton"));
    }
    bool WaitForPopup() {
        return _game->RunUntil([&] { return PopupShown(); }, 8) && (_game->RunFor(0.3), true);
    }
    // A progress record whose journey has got as far as `clear`.
    static std::string RecordOf(Enums::Country clear, int ukTier) {
        PlayerStatistics record;
        record._clearCountry = clear;
        record._countryFoundTier[0] = ukTier;
        return GameData::EncodeRecord(record);
    }

    BackupServer _server;
    std::vector<TempFolder> _dirs;  // a data folder per first start
    std::unique_ptr<GameHarness> _game;
};

}  // namespace

TEST_F(LogIn, AGuestIsAskedOnceAndGoesOn) {
    Boot();
    ASSERT_TRUE(_game->RunUntil([&] { return PanelShown(); }, 2));
    EXPECT_TRUE(_game->LogHas("LoginUI : None"));
    EXPECT_FALSE(_game->Find("Canvas/LogInUI/Window/Logo")->activeSelf());  // the title shows its own
    EXPECT_FALSE(_game->Find("Canvas/LogInUI/Window/AppleButton")->activeSelf());
    _game->RunFor(0.3);
    ASSERT_TRUE(_game->Tap("Canvas/LogInUI/Window/GuestButton"));
    ASSERT_TRUE(WaitForPopup());
    EXPECT_EQ(PopupText(), Say("Login_Text"));
    ASSERT_TRUE(_game->Tap("Canvas/PopupUI/OkButton"));
    EXPECT_TRUE(_game->LogHas("Login Guest"));
    EXPECT_EQ(GameData::GetLogInType(), Enums::LogInType::Guest);
    ASSERT_TRUE(Left());
    EXPECT_TRUE(_game->services().social.calls().empty());
    Boot(true);
    ASSERT_TRUE(Left());
    EXPECT_TRUE(_game->LogHas("LoginUI : Guest"));
    EXPECT_FALSE(PanelShown());
}

TEST_F(LogIn, AFirstSignInMakesTheDevicesProgressTheBackup) {
    Boot();
    const BackupAccount account = _server.CreateAccount("marie");
    UseAccount(account);
    GameData::SetCountryFoundTier(0, 4);
    GameData::SaveData(false);
    SignInFromThePanel();
    EXPECT_TRUE(SystemLoadingUIController::_instance->IsPanelShown());
    ASSERT_TRUE(Left());
    EXPECT_TRUE(_game->LogHas("Authenticate success"));
    EXPECT_TRUE(_game->LogHas("Data Error : True"));
    EXPECT_EQ(GameData::GetLogInType(), Enums::LogInType::SocialLogIn);
    ASSERT_TRUE(_game->RunUntil([] { return GameData::PendingRequestCount() == 0; }, 8));
    EXPECT_EQ(_server.Fetch(account), Preferences::GetString(GameData::kGameDataKey));
    EXPECT_FALSE(SystemLoadingUIController::_instance.Get() &&
                 SystemLoadingUIController::_instance->IsPanelShown());
}

TEST_F(LogIn, TheRestoreQuestionNamesTheBackupsCountry) {
    struct Case {
        Enums::Country clear;
        std::string country;  // an ID, or the literal word
    };
    for (const Case& c : {Case{Enums::Country::France, "Country_1"}, Case{Enums::Country::UK_2, "Country_7"},
                          Case{Enums::Country::None, "None"}}) {
        Boot();
        const BackupAccount account = _server.CreateAccount("country" + std::to_string(static_cast<int>(c.clear) + 1));
        ASSERT_EQ(_server.Store(account, RecordOf(c.clear, 8)), 200);
        UseAccount(account);
        SignInFromThePanel();
        ASSERT_TRUE(WaitForPopup());
        const std::string country = c.country == "None" ? "None" : Say(c.country);
        EXPECT_EQ(PopupText(), Say("Pop_Caution_Data") + "\n" + Say("Pop_Restore_Data_Info") + "\n" + country);
        EXPECT_EQ(PopupText(), RestoreConfirmation::Text(static_cast<int>(c.clear)));
        _game.reset();
    }
    EXPECT_EQ(RestoreConfirmation::CountryName(9), RestoreConfirmation::CountryName(7));
}

TEST_F(LogIn, YesRestoresTheBackupAndNoKeepsTheDevicesProgress) {
    for (const bool yes : {true, false}) {
        Boot();
        const BackupAccount account = _server.CreateAccount(yes ? "restorer" : "keeper");
        const std::string backup = RecordOf(Enums::Country::Egypt, 8);
        ASSERT_EQ(_server.Store(account, backup), 200);
        UseAccount(account);
        GameData::SetCountryFoundTier(0, 2);
        GameData::SaveData(false);
        const std::string device = Preferences::GetString(GameData::kGameDataKey);
        SignInFromThePanel();
        ASSERT_TRUE(WaitForPopup());
        ASSERT_TRUE(_game->Tap(yes ? "Canvas/PopupUI/OkButton" : "Canvas/PopupUI/CancelButton"));
        ASSERT_TRUE(Left());
        if (yes) {
            EXPECT_EQ(GameData::GetClearCountry(), Enums::Country::Egypt);
            EXPECT_EQ(GameData::GetCountryFoundTier(0), 8);
            // The restored record is stored again as the newest backup.
            ASSERT_TRUE(_game->RunUntil([] { return GameData::PendingRequestCount() == 0; }, 8));
            EXPECT_EQ(_server.Fetch(account), Preferences::GetString(GameData::kGameDataKey));
        } else {
            EXPECT_EQ(Preferences::GetString(GameData::kGameDataKey), device);
            EXPECT_EQ(GameData::GetClearCountry(), Enums::Country::None);
            EXPECT_EQ(_server.Fetch(account), backup);
        }
        EXPECT_EQ(GameData::GetLogInType(), Enums::LogInType::SocialLogIn);
        _game.reset();
    }
}

TEST_F(LogIn, FailuresShowTheNoticeAndKeepThePanel) {
    struct Case {
        const char* what;
        bool signInFails;
        const char* log;
    };
    for (const Case& c : {Case{"sign-in refused", true, "SocialLoginButtonCallback"},
                          Case{"backup unreachable", false, "Data Error : False"}}) {
        Boot();
        UseAccount(_server.CreateAccount(c.signInFails ? "refused" : "unreachable"));
        _game->services().social.SetSignInResult(!c.signInFails);
        if (!c.signInFails) Settings::Set("gameDataServerUrl", "https://127.0.0.1:1/gamedata");
        SignInFromThePanel();
        ASSERT_TRUE(WaitForPopup()) << c.what;
        EXPECT_TRUE(_game->LogHas(c.log)) << c.what;
        EXPECT_EQ(PopupText(), Say("Pop_Notice_Text2")) << c.what;
        EXPECT_EQ(GameData::GetLogInType(), Enums::LogInType::None) << c.what;
        ASSERT_TRUE(_game->Tap("Canvas/PopupUI/OkButton"));
        _game->RunFor(1);
        EXPECT_TRUE(PanelShown()) << c.what;
        EXPECT_EQ(SceneManager::GetActiveSceneName(), "TitleScene") << c.what;
        _game.reset();
    }
}

TEST_F(LogIn, ALaterStartSignsInSilentlyOrAsksAgain) {
    for (const bool signInWorks : {true, false}) {
        Boot();
        GameData::SetLogInType(Enums::LogInType::SocialLogIn);
        const BackupAccount account = _server.CreateAccount(signInWorks ? "silent" : "failing");
        UseAccount(account);
        _game->services().social.SetSignInResult(signInWorks);
        if (signInWorks) {
            ASSERT_TRUE(Left());
            EXPECT_TRUE(_game->LogHas("Authentication successful"));
            EXPECT_EQ(GameData::GetUserId(), account.id);
            EXPECT_FALSE(PanelShown());
        } else {
            ASSERT_TRUE(WaitForPopup());
            EXPECT_TRUE(_game->LogHas("Authentication fail"));
            EXPECT_EQ(GameData::GetLogInType(), Enums::LogInType::None);
            EXPECT_FALSE(PanelShown());
            ASSERT_TRUE(_game->Tap("Canvas/PopupUI/OkButton"));
            ASSERT_TRUE(_game->RunUntil([&] { return PanelShown(); }, 1));
            EXPECT_EQ(SceneManager::GetActiveSceneName(), "TitleScene");
        }
        _game.reset();
    }
}
