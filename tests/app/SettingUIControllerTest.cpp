// The settings panel on the world screen and over the pause panel: its tabs, the switches, the
// support mail, the sign-in with the backup's restore, and the credits.
#include "app/SettingUIController.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/LanguageSelectUIController.h"
#include "audio/AudioManager.h"
#include "board/InGamePauseUIController.h"
#include "board/PlayTestKit.h"
#include "data/GameData.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "fakes/FakeServices.h"
#include "platform/ui/Text.h"
#include "ui/PopupUIController.h"
#include "ui/SystemLoadingUIController.h"
#include "world/CreditUIController.h"
#include "world/WorldSceneFixture.h"

namespace {

const std::string kPanel = "Canvas/SettingUI";
const std::string kWindow = kPanel + "/Window";
const std::string kOpen = "Canvas/WorldUI/WorldMainUI/Contents/TopUI/Button_Setting";

std::string Tab(int i) { return kWindow + "/Button_Tab" + std::to_string(i); }

// A percent-decoder written apart from the game's encoder, as a mail program reads the address.
std::string Decode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() + 1) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

class SettingTest : public WorldSceneFixture {
  protected:
    void OpenSettings(const std::function<void()>& profile = {}) {
        Open([&] {
            Progress(2);
            if (profile) profile();
        });
        settings = SettingUIController::_instance.Get();
        ASSERT_NE(settings, nullptr);
        ASSERT_TRUE(game.Tap(kOpen));
        game.RunFor(0.5);
        ASSERT_TRUE(settings->IsPanelShown());
    }
    bool SwitchOn(const std::string& row) const {
        const std::string path = kWindow + "/Tap_Setting/" + row + "/Switch";
        EXPECT_NE(Shown(path + "/On"), Shown(path + "/Off")) << "exactly one face of " << row;
        return Shown(path + "/On");
    }
    float LabelAlpha(int tab) const {
        return game.Find(Tab(tab) + "/Text")->GetComponent<Text>()->color.a;
    }
    // Opens the Social tab and signs in; the fetch answers with `answer`.
    void SignIn(std::function<void(SettingUIController::OnRecord, SettingUIController::OnFailure)> answer) {
        settings->_loadGameDataFromServer = std::move(answer);
        ASSERT_TRUE(game.Tap(Tab(2)));
        ASSERT_TRUE(game.Tap(kWindow + "/Tap_Social/Button_LogIn"));
        game.RunFor(0.3);
    }
    FakeServices& services() { return game.services(); }

    SettingUIController* settings = nullptr;
};

std::vector<std::uint8_t> Backup(Enums::Country cleared, int foundTierInUk) {
    PlayerStatistics record;
    record._clearCountry = cleared;
    record._countryFoundTier.at(0) = foundTierInUk;
    return GameData::ObjectToByteArray(record);
}

}  // namespace

TEST_F(SettingTest, OpensOverTheBlurredWorldWithTheSettingTabAndGivesItBack) {
    OpenSettings();
    EXPECT_FALSE(Shown("Canvas/WorldUI/WorldMainUI/Contents"));
    EXPECT_TRUE(Shown(kWindow + "/Tap_Setting"));
    EXPECT_EQ(TextAt(kWindow + "/Tap_Setting/Text_Version"), "Ver " + services().device.info.version);
    EXPECT_FLOAT_EQ(LabelAlpha(0), 1.0f);
    EXPECT_FLOAT_EQ(LabelAlpha(3), 0.4f);
    game.Key(KeyCode::Escape);
    game.RunFor(0.5);
    EXPECT_FALSE(settings->IsPanelShown());
    EXPECT_TRUE(Shown("Canvas/WorldUI/WorldMainUI/Contents"));
}

TEST_F(SettingTest, EachTabShowsItsContentMarkerAndBrightLabelAlone) {
    OpenSettings();
    const char* contents[4] = {"Tap_Setting", "Tap_Language/LanguageSelect", "Tap_Social", "Tap_Creator"};
    for (int i : {2, 3, 1, 0}) {
        ASSERT_TRUE(game.Tap(Tab(i)));
        EXPECT_EQ(static_cast<int>(settings->type()), i);
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(Shown(kWindow + "/" + contents[j]), i == j) << "tab " << i << ", content " << j;
            EXPECT_EQ(Shown(Tab(j) + "/Select"), i == j) << "tab " << i << ", marker " << j;
            EXPECT_FLOAT_EQ(LabelAlpha(j), i == j ? 1.0f : 0.4f) << "tab " << i << ", label " << j;
        }
    }
    EXPECT_TRUE(game.LogHas("LanguageSelectUIController SetOnUI"));
    EXPECT_TRUE(game.LogHas("Setting SetTapUI : 2"));
}

TEST_F(SettingTest, TheSocialTabOffersTheSignInUnlessASocialPlayerIsSignedIn) {
    struct Case {
        Enums::LogInType type;
        bool authenticated;
        bool offered;
    };
    for (const Case c : {Case{Enums::LogInType::SocialLogIn, true, false}, Case{Enums::LogInType::Guest, false, true},
                         Case{Enums::LogInType::SocialLogIn, false, true}, Case{Enums::LogInType::Guest, true, true},
                         Case{Enums::LogInType::None, false, true}}) {
        GameData::SetLogInType(c.type);
        services().social.SetAuthenticated(c.authenticated);
        if (!settings) OpenSettings();
        ASSERT_TRUE(game.Tap(Tab(2)));
        EXPECT_EQ(Shown(kWindow + "/Tap_Social/Button_LogIn"), c.offered) << static_cast<int>(c.type);
        EXPECT_EQ(Shown(kWindow + "/Tap_Social/SignedIn"), !c.offered) << static_cast<int>(c.type);
        EXPECT_EQ(Shown(kWindow + "/Tap_Social/Button_DeleteAccount"), !c.offered) << static_cast<int>(c.type);
        ASSERT_TRUE(game.Tap(Tab(0)));
    }
}

TEST_F(SettingTest, MusicAndEffectsSwitchesComeBackAfterTwoPresses) {
    OpenSettings();
    AudioManager& audio = AudioManager::GetSharedInstance();
    struct Case {
        const char* row;
        std::function<bool()> muted;
    };
    for (const Case& c : {Case{"Row_Music", [&] { return audio.IsBgmMute(); }},
                          Case{"Row_Sound", [&] { return audio.IsSfxMute(); }}}) {
        const bool before = c.muted();
        EXPECT_EQ(SwitchOn(c.row), !before) << c.row;
        ASSERT_TRUE(game.Tap(kWindow + "/Tap_Setting/" + c.row + "/Switch"));
        EXPECT_EQ(c.muted(), !before) << c.row;
        EXPECT_EQ(SwitchOn(c.row), before) << c.row;
        ASSERT_TRUE(game.Tap(kWindow + "/Tap_Setting/" + c.row + "/Switch"));
        EXPECT_EQ(c.muted(), before) << c.row;
        EXPECT_EQ(SwitchOn(c.row), !before) << c.row;
    }
    EXPECT_EQ(game.PrefInt("IsBgmMute", -1), 0);
    EXPECT_EQ(game.PrefInt("IsSfxMute", -1), 0);
}

TEST_F(SettingTest, TheSwitchesShowTheStoredChoiceWhenTheSceneStarts) {
    OpenSettings([] {
        AudioManager::GetSharedInstance().SetMute(true);
        GameData::SetIsHaptick(false);
    });
    EXPECT_FALSE(SwitchOn("Row_Music"));
    EXPECT_TRUE(SwitchOn("Row_Sound"));
    EXPECT_FALSE(SwitchOn("Row_Haptic"));
}

TEST_F(SettingTest, HapticsPulseOnceOnlyWhenTurnedOn) {
    OpenSettings([] { GameData::SetIsHaptick(false); });
    services().haptics.Clear();
    const std::string button = kWindow + "/Tap_Setting/Row_Haptic/Switch";
    ASSERT_TRUE(game.Tap(button));
    EXPECT_TRUE(GameData::GetIsHaptick());
    EXPECT_TRUE(SwitchOn("Row_Haptic"));
    EXPECT_EQ(services().haptics.impacts(), std::vector<HapticImpact>{HapticImpact::Heavy});
    ASSERT_TRUE(game.Tap(button));
    EXPECT_FALSE(GameData::GetIsHaptick());
    EXPECT_FALSE(SwitchOn("Row_Haptic"));
    EXPECT_EQ(services().haptics.impacts().size(), 1u) << "turning it off gives no pulse";
}

TEST_F(SettingTest, TheHelpButtonWritesToSupportWithTheDeviceBlock) {
    services().device.info.model = "Pixel 7 Pro";
    services().device.info.os = "Android OS 14 / API-34";
    services().device.info.version = "1.2.3";
    OpenSettings();
    ASSERT_TRUE(game.Tap(kWindow + "/Tap_Setting/Button_Help"));
    ASSERT_EQ(services().device.openedUrls().size(), 1u);
    const std::string url = services().device.openedUrls()[0];
    const std::string head = "mailto:" + Settings::GetString("supportMail") + "?subject=Rovaro%202019&body=";
    ASSERT_EQ(url.substr(0, head.size()), head);
    EXPECT_EQ(url.find('+'), std::string::npos) << "a blank is %20, never +";
    EXPECT_EQ(url.find(' '), std::string::npos);
    EXPECT_EQ(Decode(url.substr(head.size())),
              "\n\n\n\n==========\nDevice Model : Pixel 7 Pro\n\nDevice OS : Android OS 14 / API-34"
              "\n\nApp Version : Ver 1.2.3\n==========");
    EXPECT_FALSE(Settings::GetString("supportMail").empty());
}

TEST(EscapeURL, EveryLanguageAndEveryMarkComesBackWhenDecoded) {
    for (const std::string text : {"Rovaro 2019", "a&b?c#d%e+f=g/h", "여행을 떠나요 100%", "世界一周パズル",
                                   "Ça coûte 5 € — où?", "Größe & Maß", "¿Qué tal?", "简体中文 + 繁體中文",
                                   "line\nbreak\ttab", "", "~-._ unreserved"}) {
        const std::string escaped = SettingUIController::EscapeURL(text);
        EXPECT_EQ(Decode(escaped), text) << escaped;
        for (char c : escaped) {
            const bool safe = std::isalnum(static_cast<unsigned char>(c)) || std::string("%-._~").find(c) != std::string::npos;
            EXPECT_TRUE(safe) << "'" << c << "' left raw in " << escaped;
        }
    }
    EXPECT_EQ(SettingUIController::EscapeURL("a b+c"), "a%20b%2Bc");
    EXPECT_EQ(SettingUIController::EscapeURL("한"), "%ED%95%9C");
}

TEST_F(SettingTest, DecliningTheRestoreKeepsTheProgressAndClearsTheSnapshots) {
    OpenSettings([] { GameData::SetLogInType(Enums::LogInType::Guest); });
    GameData::AddPrevData(std::vector<int>(16, 1));
    const auto backup = Backup(Enums::Country::Japan, 9);
    GameData::SetCountryFoundTier(0, 4);
    SignIn([&](auto onRecord, auto) { onRecord(backup); });
    EXPECT_TRUE(game.LogHas("LogInButtonEvent"));
    EXPECT_TRUE(game.LogHas("LoadGameDataFromServer Success"));
    EXPECT_EQ(GameData::GetLogInType(), Enums::LogInType::SocialLogIn);
    EXPECT_FALSE(Shown(kWindow + "/Tap_Social/Button_LogIn"));
    ASSERT_TRUE(PopupUIController::_instance->IsPanelShown());
    EXPECT_NE(TextAt("Canvas/PopupUI/Script").find(Localized("Country_5")), std::string::npos)
        << TextAt("Canvas/PopupUI/Script");
    ASSERT_TRUE(game.Tap("Canvas/PopupUI/CancelButton"));
    game.RunFor(0.5);
    EXPECT_TRUE(game.LogHas("No OverwriteData"));
    EXPECT_FALSE(settings->IsPanelShown());
    EXPECT_EQ(GameData::GetCountryFoundTier(0), 4) << "the device's progress stays";
    EXPECT_EQ(GameData::GetClearCountryIndex(), 2);
    EXPECT_EQ(GameData::GetPrevDataCount(), 0);
    EXPECT_FALSE(settings->hasLoadBytes());
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "WorldScene");
}

TEST_F(SettingTest, AcceptingTheRestoreOpensTheWorldWithTheBackup) {
    OpenSettings();
    GameData::AddPrevData(std::vector<int>(16, 1));
    const auto backup = Backup(Enums::Country::Japan, 9);
    GameData::SetCountryFoundTier(0, 4);
    SignIn([&](auto onRecord, auto) { onRecord(backup); });
    ASSERT_TRUE(game.Tap("Canvas/PopupUI/OkButton"));
    EXPECT_EQ(GameData::GetClearCountry(), Enums::Country::Japan);
    EXPECT_EQ(GameData::GetCountryFoundTier(0), 9);
    EXPECT_EQ(GameData::GetPrevDataCount(), 0);
    EXPECT_EQ(GameData::GetNextScene(), Enums::SceneType::WORLD_SCENE);
    ASSERT_TRUE(game.RunUntil([] { return SceneManager::GetActiveSceneName() == "WorldScene"; }, 5));
    EXPECT_TRUE(game.LogHas("LoadingScene", true));
}

TEST_F(SettingTest, AFailedSignInOrFetchLeavesThePlayerAsTheyCanGoOn) {
    struct Case {
        const char* name;
        bool signIn;
        int fetch;  // 0 a failed request, 1 no backup, 2 an unreadable record
        Enums::LogInType after;
        bool buttonOffered, notice;
        const char* log;
    };
    OpenSettings();
    const int found = GameData::GetCountryFoundTier(1);
    std::ptrdiff_t signOuts = 0;
    for (const Case c : {Case{"sign-in refused", false, 0, Enums::LogInType::Guest, true, true, "Fail"},
                         Case{"request failed", true, 0, Enums::LogInType::None, true, true, "Data Error : False"},
                         Case{"unreadable backup", true, 2, Enums::LogInType::None, true, true, "Data Error : False"},
                         Case{"no backup", true, 1, Enums::LogInType::SocialLogIn, false, false,
                              "Data Error : True"}}) {
        SCOPED_TRACE(c.name);
        GameData::SetLogInType(Enums::LogInType::None);
        services().social.SetSignInResult(c.signIn);
        SignIn([&](auto onRecord, auto onFailure) {
            if (c.fetch == 2) {
                onRecord({1, 2, 3, 4});
            } else {
                onFailure(c.fetch == 1);
            }
        });
        int attempt = -1;
        for (int i; (i = game.LogIndex("LogInButtonEvent", attempt + 1)) >= 0;) attempt = i;
        EXPECT_GE(game.LogIndex(c.log, attempt), 0);
        if (c.fetch == 1) {
            EXPECT_GE(game.LogIndex("============= Save Data =============", attempt), 0)
                << "the device's progress becomes the account's backup";
        }
        EXPECT_EQ(GameData::GetLogInType(), c.after);
        // A sign-in whose backup was not read ends its session, so no save can store over it.
        const auto& calls = services().social.calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "SignOut") > signOuts, c.signIn && c.fetch != 1);
        signOuts = std::count(calls.begin(), calls.end(), "SignOut");
        EXPECT_EQ(Shown(kWindow + "/Tap_Social/Button_LogIn"), c.buttonOffered);
        EXPECT_EQ(PopupUIController::_instance->IsPanelShown(), c.notice);
        if (c.notice) {
            EXPECT_EQ(TextAt("Canvas/PopupUI/Title"), Localized("Pop_Notice_Title"));
            ASSERT_TRUE(game.Tap("Canvas/PopupUI/OkButton"));
            game.RunFor(0.4);
        }
        EXPECT_FALSE(SystemLoadingUIController::_instance->IsPanelShown());
        EXPECT_EQ(GameData::GetCountryFoundTier(1), found);
        EXPECT_TRUE(settings->IsPanelShown());
    }
}

TEST_F(SettingTest, TheCreditsTakeTheSettingsPlaceAndGiveItBack) {
    OpenSettings();
    ASSERT_TRUE(game.Tap(Tab(3)));
    ASSERT_TRUE(game.Tap(kWindow + "/Tap_Creator/Button_Credit"));
    game.RunFor(0.5);
    CreditUIController* credits = CreditUIController::_instance.Get();
    ASSERT_NE(credits, nullptr);
    EXPECT_TRUE(credits->IsPanelShown());
    EXPECT_FALSE(settings->IsPanelShown());
    game.Key(KeyCode::Escape);
    game.RunFor(0.5);
    EXPECT_FALSE(credits->IsPanelShown());
    EXPECT_TRUE(settings->IsPanelShown());
    EXPECT_EQ(static_cast<int>(settings->type()), 3);
}

TEST(SettingInGame, ThePausePanelStepsAsideWhileTheSettingsAreOpen) {
    PlayFixture play;
    ASSERT_TRUE(play.WaitForBoard());
    play.game.Key(KeyCode::Escape);
    play.game.RunFor(0.5);
    ASSERT_TRUE(play.Shown("Canvas/Panels/InGamePauseUI"));
    ASSERT_TRUE(play.game.Tap("Canvas/Panels/InGamePauseUI/Window/Button_Setting"));
    SettingUIController* settings = SettingUIController::_instance.Get();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsPanelShown());
    EXPECT_FALSE(play.game.Find("Canvas/Panels/InGamePauseUI")->activeSelf());
    play.game.RunFor(0.5);
    play.game.Key(KeyCode::Escape);
    play.game.RunFor(0.5);
    EXPECT_FALSE(settings->IsPanelShown());
    EXPECT_TRUE(play.Shown("Canvas/Panels/InGamePauseUI"));
}

TEST(SettingInGame, TheCreditsRunOverTheBoardAndHandBackToTheSettings) {
    PlayFixture play;
    ASSERT_TRUE(play.WaitForBoard());
    play.game.Key(KeyCode::Escape);
    play.game.RunFor(0.5);
    ASSERT_TRUE(play.game.Tap("Canvas/Panels/InGamePauseUI/Window/Button_Setting"));
    play.game.RunFor(0.5);
    ASSERT_TRUE(play.game.Tap("Canvas/Panels/SettingUI/Window/Button_Tab3"));
    ASSERT_TRUE(play.game.Tap("Canvas/Panels/SettingUI/Window/Tap_Creator/Button_Credit"));
    play.game.RunFor(0.5);
    CreditUIController* credits = CreditUIController::_instance.Get();
    SettingUIController* settings = SettingUIController::_instance.Get();
    ASSERT_NE(credits, nullptr);
    EXPECT_TRUE(credits->IsPanelShown());
    EXPECT_FALSE(settings->IsPanelShown());
    EXPECT_FALSE(play.game.Find("Canvas/Panels/InGamePauseUI")->activeSelf());
    EXPECT_TRUE(play.game.LogHas("SetOnOffMainUI : False"));
    play.game.Key(KeyCode::Escape);
    play.game.RunFor(0.5);
    EXPECT_FALSE(credits->IsPanelShown());
    EXPECT_TRUE(settings->IsPanelShown());
    play.game.Key(KeyCode::Escape);
    play.game.RunFor(0.5);
    EXPECT_FALSE(settings->IsPanelShown());
    EXPECT_TRUE(play.Shown("Canvas/Panels/InGamePauseUI"));
}

TEST_F(SettingTest, ASignInWhoseFetchFailsStoresNothingLaterAndEndsTheSession) {
    // A backup server that fails every request, counting the stores.
    httplib::Server failing;
    std::atomic<int> stores{0}, fetches{0};
    failing.Post("/gamedata", [&](const httplib::Request& req, httplib::Response& res) {
        (req.body.find("\"order\":0") != std::string::npos ? stores : fetches) += 1;
        res.status = 503;
    });
    failing.set_keep_alive_max_count(1);
    const int port = failing.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { failing.listen_after_bind(); });
    struct Stop {
        httplib::Server& server;
        std::thread& thread;
        ~Stop() {
            server.stop();
            thread.join();
        }
    } stop{failing, serving};
    while (!failing.is_running()) std::this_thread::yield();
    Settings::Set("gameDataServerUrl", "http://127.0.0.1:" + std::to_string(port) + "/gamedata");

    OpenSettings([] { GameData::SetLogInType(Enums::LogInType::Guest); });
    auto& social = services().social;
    social.SetAccount("42", "ada");
    social.SetAccessToken("session-of-42");
    ASSERT_TRUE(game.Tap(Tab(2)));
    ASSERT_TRUE(game.Tap(kWindow + "/Tap_Social/Button_LogIn"));
    ASSERT_TRUE(game.RunUntil([&] { return game.LogHas("Data Error : False"); }, 10));
    EXPECT_EQ(fetches.load(), 1);
    EXPECT_FALSE(social.isAuthenticated());
    EXPECT_EQ(GameData::GetLogInType(), Enums::LogInType::Guest);
    game.RunFor(0.5);
    ASSERT_TRUE(game.Tap("Canvas/PopupUI/OkButton"));
    game.RunFor(0.4);
    // The free gift's save, and any other save with the backup, stays on the device.
    GameData::GetItem(Enums::ItemType::TierUp, 1);
    GameData::SaveData(true);
    game.RunFor(1);
    EXPECT_EQ(stores.load(), 0);
    EXPECT_FALSE(GameData::IsBackupStoring());
}

TEST_F(SettingTest, DeletingTheAccountAsksForThePasswordAndConfirmsFirst) {
    using Deletion = ISocialAccount::Deletion;
    const std::string social = kWindow + "/Tap_Social";
    const std::string card = social + "/DeleteAccount";
    struct Case {
        Deletion result;
        const char* told;  // the card's message, or the popup's text when the card closed
        bool signedIn;
    };
    OpenSettings();
    for (const Case c : {Case{Deletion::WrongPassword, "Account_Delete_WrongPassword", true},
                         Case{Deletion::Limited, "Account_Delete_Limited", true},
                         Case{Deletion::Failed, "Account_Delete_Failed", true},
                         Case{Deletion::Deleted, "Account_Delete_Done", false}}) {
        SCOPED_TRACE(c.told);
        GameData::SetLogInType(Enums::LogInType::SocialLogIn);
        GameData::SetUserId("fake-account-id");
        services().social.SetAuthenticated(true);
        services().social.SetDeletionResult(c.result);
        ASSERT_TRUE(game.Tap(Tab(0)));
        ASSERT_TRUE(game.Tap(Tab(2)));
        ASSERT_TRUE(game.Tap(social + "/Button_DeleteAccount"));
        ASSERT_TRUE(Shown(card));
        Input::Event typed{Input::EventType::Text};
        typed.text = "my secret";
        Input::Queue(typed);
        game.Step();
        const auto& calls = services().social.calls();
        const auto sent = std::count(calls.begin(), calls.end(), "DeleteAccount");
        ASSERT_TRUE(game.Tap(card + "/Button_Delete"));
        game.RunFor(0.4);
        // Nothing is sent before the confirmation.
        EXPECT_EQ(TextAt("Canvas/PopupUI/Title"), Localized("Account_Delete"));
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "DeleteAccount"), sent);
        ASSERT_TRUE(game.Tap("Canvas/PopupUI/OkButton"));
        game.RunFor(0.4);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "DeleteAccount"), sent + 1);
        EXPECT_EQ(services().social.deletionPassword(), "my secret");
        EXPECT_EQ(services().social.isAuthenticated(), c.signedIn);
        if (c.signedIn) {
            EXPECT_TRUE(Shown(card));
            EXPECT_EQ(TextAt(card + "/Message"), Localized(c.told));
            EXPECT_EQ(GameData::GetLogInType(), Enums::LogInType::SocialLogIn);
            ASSERT_TRUE(game.Tap(card + "/Button_Cancel"));
            EXPECT_FALSE(Shown(card));
        } else {
            EXPECT_FALSE(Shown(card));
            EXPECT_EQ(TextAt("Canvas/PopupUI/Script"), Localized(c.told));
            EXPECT_EQ(GameData::GetLogInType(), Enums::LogInType::Guest);
            EXPECT_TRUE(Shown(social + "/Button_LogIn"));
            EXPECT_FALSE(Shown(social + "/Button_DeleteAccount"));
        }
    }
}
