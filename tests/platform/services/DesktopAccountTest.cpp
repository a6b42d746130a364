// The desktop's game account on the real backup server: the sign-in window, the kept session and
// the server's refusals.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <httplib.h>
#include <mutex>
#include <optional>
#include <thread>

#include "harness/BackupServer.h"
#include "harness/GameHarness.h"
#include "platform/Settings.h"
#include "platform/services/Services.h"
#include "platform/services/desktop/DesktopSignInWindow.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace {

class DesktopAccount : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_server.running()) << "rovaro-server did not start";
        Boot();
    }
    void Boot() {
        _game.reset();
        HarnessOptions options = HarnessOptions::Bare();
        options.desktopServices = true;
        options.settings = _server.settings();
        options.dataDir = _dir.path();
        _game = std::make_unique<GameHarness>(options);
    }
    void TearDown() override { _game.reset(); }

    void Authenticate() {
        _answer.reset();
        Services::Social().Authenticate([this](bool ok) { _answer = ok; });
    }
    bool WindowOpen() {
        _game->RunUntil([] { return DesktopSignInWindow::current() != nullptr; }, 5);
        return DesktopSignInWindow::current() != nullptr;
    }
    void Type(const std::string& text) {
        Input::Event typed{Input::EventType::Text};
        typed.text = text;
        Input::Queue(typed);
        _game->Step();
    }
    // Fills the window as a player does: name, Tab, password.
    void Fill(const std::string& name, const std::string& password) {
        Type(name);
        _game->Key(KeyCode::Tab);
        Type(password);
    }
    // Steps until the window shows the server's answer; "closed" when the window has closed.
    std::string Answer() {
        _game->RunUntil([] {
            auto* window = DesktopSignInWindow::current();
            return !window || window->message() != "Please wait\u2026";
        }, 10);
        auto* window = DesktopSignInWindow::current();
        return window ? window->message() : "closed";
    }

    BackupServer _server;
    TempFolder _dir{"rovaro-account"};  // every start of one test boots on it
    std::unique_ptr<GameHarness> _game;
    std::optional<bool> _answer;
};

}  // namespace

TEST_F(DesktopAccount, ANewAccountIsKeptAndTheNextStartSignsInSilently) {
    Authenticate();
    ASSERT_TRUE(WindowOpen());
    EXPECT_TRUE(DesktopSignInWindow::current()->nameField().isFocused());
    Fill("ada.l", "analytical engine");
    ASSERT_TRUE(_game->Tap("SignInWindow/Window/CreateButton"));
    EXPECT_EQ(Answer(), "closed");
    ASSERT_EQ(_answer, std::optional<bool>(true));
    ISocialAccount& social = Services::Social();
    EXPECT_TRUE(social.isAuthenticated());
    EXPECT_EQ(social.userName(), "ada.l");
    EXPECT_FALSE(social.accessToken().empty());
    // The ID is the server's own.
    const auto [status, me] = _server.Send("GET", "/sessions/me", "", social.accessToken());
    ASSERT_EQ(status, 200);
    EXPECT_EQ(std::to_string(nlohmann::json::parse(me)["id"].get<long long>()), social.userId());

    const auto file = _dir / "account.json";
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::ifstream in(file);
    const auto kept = nlohmann::json::parse(in);
    EXPECT_EQ(kept["token"], social.accessToken());
    EXPECT_FALSE(_game->LogHas(social.accessToken(), true));  // never in the log
    EXPECT_FALSE(_game->LogHas("analytical engine", true));
    const std::string id = social.userId();

    Boot();
    Authenticate();
    ASSERT_TRUE(_game->RunUntil([&] { return _answer.has_value(); }, 5));
    EXPECT_EQ(_answer, std::optional<bool>(true));
    EXPECT_EQ(DesktopSignInWindow::current(), nullptr);
    EXPECT_EQ(Services::Social().userId(), id);
}

TEST_F(DesktopAccount, TabGoesRoundFieldsAndButtonsAndEnterPressesTheFocusedOne) {
    Authenticate();
    ASSERT_TRUE(WindowOpen());
    auto* window = DesktopSignInWindow::current();
    using Stop = DesktopSignInWindow::Stop;
    Node* ring = _game->Find("SignInWindow/Window/FocusRing");
    ASSERT_NE(ring, nullptr);
    auto ringOn = [&](const char* button) {
        const Rect r = ring->GetComponent<RectTransform>()->canvasRect();
        const Rect b = _game->Find(std::string("SignInWindow/Window/") + button)->GetComponent<RectTransform>()->canvasRect();
        return ring->activeInHierarchy() && r.width > b.width && r.height > b.height &&
               std::abs(r.center().x - b.center().x) < 1 && std::abs(r.center().y - b.center().y) < 4;
    };
    auto shiftTab = [&] {
        Input::Event e{Input::EventType::Key};
        e.key = KeyCode::Tab;
        e.shift = true;
        Input::Queue(e);
        _game->Step();
    };
    struct StopCase {
        Stop stop;
        const char* button;  // nullptr: a field, no ring
    };
    const StopCase order[] = {{Stop::kPasswordStop, nullptr},
                              {Stop::kSignInStop, "SignInButton"},
                              {Stop::kCreateStop, "CreateButton"},
                              {Stop::kCancelStop, "CancelButton"},
                              {Stop::kNameStop, nullptr}};
    EXPECT_EQ(window->focusStop(), Stop::kNameStop);
    for (const auto& c : order) {
        _game->Key(KeyCode::Tab);
        EXPECT_EQ(window->focusStop(), c.stop);
        if (c.button) {
            EXPECT_TRUE(ringOn(c.button)) << c.button;
            EXPECT_FALSE(window->nameField().isFocused() || window->passwordField().isFocused());
            EXPECT_TRUE(Input::keyboardCaptured()) << "the game behind gets no keys";
        } else {
            EXPECT_FALSE(ring->activeInHierarchy());
        }
    }
    EXPECT_TRUE(window->nameField().isFocused());
    // Shift+Tab goes back round: from the name to Cancel, then Create.
    shiftTab();
    EXPECT_EQ(window->focusStop(), Stop::kCancelStop);
    EXPECT_TRUE(ringOn("CancelButton"));
    shiftTab();
    EXPECT_EQ(window->focusStop(), Stop::kCreateStop);

    // A new account from the keyboard alone: name, password, Tab twice to Create, Enter.
    window->nameField().Focus();
    Fill("grace.h", "compiler first");
    _game->Key(KeyCode::Tab);
    _game->Key(KeyCode::Tab);
    ASSERT_EQ(window->focusStop(), Stop::kCreateStop);
    _game->Key(KeyCode::Return);
    EXPECT_EQ(Answer(), "closed");
    ASSERT_EQ(_answer, std::optional<bool>(true));
    EXPECT_EQ(Services::Social().userName(), "grace.h");
    EXPECT_FALSE(Input::keyboardCaptured()) << "the keyboard goes back to the game";

    // Enter in a field signs in; on Cancel it cancels.
    std::optional<std::optional<AccountSession>> got;
    DesktopSignInWindow::Open([&](std::optional<AccountSession> session) { got = std::move(session); });
    Fill("grace.h", "compiler first");
    _game->Key(KeyCode::Return);
    EXPECT_EQ(Answer(), "closed");
    ASSERT_TRUE(got.has_value() && got->has_value());
    EXPECT_EQ((*got)->name, "grace.h") << "signed in with the new account";

    got.reset();
    DesktopSignInWindow::Open([&](std::optional<AccountSession> session) { got = std::move(session); });
    shiftTab();
    ASSERT_EQ(DesktopSignInWindow::current()->focusStop(), Stop::kCancelStop);
    _game->Key(KeyCode::Return);
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->has_value());
    EXPECT_EQ(DesktopSignInWindow::current(), nullptr);
    EXPECT_FALSE(Input::keyboardCaptured());
}

TEST_F(DesktopAccount, TheWindowTellsWhatTheServerAnswered) {
    ASSERT_FALSE(_server.CreateAccount("taken").token.empty());
    struct Case {
        const char* what;
        std::string name, password;
        const char* button;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"wrong password", "taken", "not the password", "SignInButton", "Wrong account name or password."},
        {"unknown account", "nobody-here", "whatever123", "SignInButton", "Wrong account name or password."},
        {"name taken", "taken", "another password", "CreateButton", "That account name is already taken."},
        {"bad name", "a b", "long enough", "CreateButton", "Account names have 3 to 32 letters, digits, _ - or ."},
        {"short password", "shorty", "1234567", "SignInButton", "Passwords have at least 8 characters."},
        {"overlong password", "shorty", std::string(1025, 'p'), "SignInButton",
         "Passwords have at most 1,024 characters."},
    };
    Authenticate();
    ASSERT_TRUE(WindowOpen());
    auto* window = DesktopSignInWindow::current();
    for (const Case& c : cases) {
        window->nameField().Focus();
        Fill(c.name, c.password);
        ASSERT_TRUE(_game->Tap(std::string("SignInWindow/Window/") + c.button)) << c.what;
        EXPECT_EQ(Answer(), c.message) << c.what;
    }
    // Five failed sign-ins of "taken" a minute are allowed, the next is refused outright.
    for (int i = 0; i < 4; ++i) {
        window->nameField().Focus();
        Fill("taken", "still wrong!");
        _game->Key(KeyCode::Return);
        Answer();
    }
    window->nameField().Focus();
    Fill("taken", "correct horse");
    _game->Key(KeyCode::Return);
    EXPECT_EQ(Answer(), "Too many tries. Please wait a minute and try again.");
    EXPECT_FALSE(_answer.has_value());

    ASSERT_TRUE(_game->Tap("SignInWindow/Window/CancelButton"));
    _game->Step();
    EXPECT_EQ(_answer, std::optional<bool>(false));
    EXPECT_FALSE(Services::Social().isAuthenticated());
    EXPECT_EQ(DesktopSignInWindow::current(), nullptr);
    EXPECT_FALSE(Input::keyboardCaptured());
}

TEST_F(DesktopAccount, AnUnreachableServerAndAnEndedSessionAskAgain) {
    const BackupAccount account = _server.CreateAccount("grace.h");
    {
        std::ofstream(_dir / "account.json") << nlohmann::json{{"id", account.id}, {"name", account.name},
                                                                {"token", account.token}}.dump();
    }
    ASSERT_EQ(_server.Send("DELETE", "/sessions/me", "", account.token).first, 204);
    Authenticate();
    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(DesktopSignInWindow::current()->message(), "Your session has ended. Please sign in again.");
    EXPECT_FALSE(std::filesystem::exists(_dir / "account.json"));

    Settings::Set("gameDataServerUrl", "https://127.0.0.1:1/gamedata");
    Fill("grace.h", "correct horse");
    _game->Key(KeyCode::Return);
    EXPECT_EQ(Answer(), "Cannot reach the server. Please check your connection.");
    // Escape in a field is Cancel: a refused sign-in.
    _game->Key(KeyCode::Escape);
    EXPECT_EQ(_answer, std::optional<bool>(false));
}

TEST_F(DesktopAccount, TheBackupServerEndingTheSessionSignsTheAccountOut) {
    Authenticate();
    ASSERT_TRUE(WindowOpen());
    Fill("linus.t", "penguins!");
    _game->Key(KeyCode::Return);
    ASSERT_TRUE(WindowOpen());
    // A first sign-in of an unknown name fails; the account is created then.
    EXPECT_EQ(Answer(), "Wrong account name or password.");
    ASSERT_TRUE(_game->Tap("SignInWindow/Window/CreateButton"));
    EXPECT_EQ(Answer(), "closed");
    ASSERT_TRUE(Services::Social().isAuthenticated());
    Services::Social().SessionRefused();
    EXPECT_FALSE(Services::Social().isAuthenticated());
    EXPECT_EQ(Services::Social().accessToken(), "");
    EXPECT_FALSE(std::filesystem::exists(_dir / "account.json"));
}

TEST_F(DesktopAccount, SigningOutEndsTheSessionOnTheServerAndOnTheDevice) {
    const BackupAccount account = _server.CreateAccount("barbara.l");
    {
        std::ofstream(_dir / "account.json") << nlohmann::json{{"id", account.id}, {"name", account.name},
                                                                {"token", account.token}}.dump();
    }
    Authenticate();
    ASSERT_TRUE(_game->RunUntil([&] { return _answer.has_value(); }, 10));
    ASSERT_EQ(_answer, std::optional<bool>(true));
    Services::Social().SignOut();
    EXPECT_FALSE(Services::Social().isAuthenticated());
    EXPECT_FALSE(std::filesystem::exists(_dir / "account.json"));
    // The server hears of it: the token no longer opens the session.
    ASSERT_TRUE(_game->RunUntil([&] { return _server.Send("GET", "/sessions/me", "", account.token).first == 401; },
                                10));
}

namespace {

// The account server's deletion as a stand-in answers it, keeping what it was sent.
class DeletionServer {
public:
    DeletionServer() {
        _server.Get("/sessions/me", [](const httplib::Request& req, httplib::Response& res) {
            if (req.get_header_value("Authorization") != "Bearer tok-7") {
                res.status = 401;
                return;
            }
            res.set_content(R"({"id":7,"name":"ada"})", "application/json");
        });
        _server.Delete("/accounts/me", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(_mutex);
            _authorization = req.get_header_value("Authorization");
            _body = req.body;
            res.status = _status;
            if (_status == 429 || _status == 503) res.set_header("Retry-After", "30");
        });
        _server.set_keep_alive_max_count(1);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::yield();
    }
    ~DeletionServer() {
        _server.stop();
        _thread.join();
    }
    void Answer(int status) {
        std::lock_guard lock(_mutex);
        _status = status;
    }
    std::pair<std::string, std::string> received() {
        std::lock_guard lock(_mutex);
        return {_authorization, _body};
    }
    std::string root() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _mutex;
    int _status = 204;
    std::string _authorization, _body;
};

}  // namespace

TEST_F(DesktopAccount, DeletingTheAccountSendsThePasswordWithTheSessionAndEndsItOnlyWhenDone) {
    using Deletion = ISocialAccount::Deletion;
    DeletionServer stub;
    struct Case {
        int status;
        Deletion result;
        int retryAfter;
        bool sessionKept;
    };
    for (const Case& c : {Case{403, Deletion::WrongPassword, 0, true}, Case{429, Deletion::Limited, 30, true},
                          Case{503, Deletion::Limited, 30, true}, Case{500, Deletion::Failed, 0, true},
                          Case{401, Deletion::SessionEnded, 0, false}, Case{204, Deletion::Deleted, 0, false}}) {
        SCOPED_TRACE(c.status);
        {
            std::ofstream(_dir / "account.json") << nlohmann::json{{"id", "7"}, {"name", "ada"}, {"token", "tok-7"}}.dump();
        }
        Boot();
        Settings::Set("accountServerUrl", stub.root());
        stub.Answer(c.status);
        Authenticate();
        ASSERT_TRUE(_game->RunUntil([&] { return _answer.has_value(); }, 10));
        auto& social = Services::Social();
        ASSERT_TRUE(social.isAuthenticated());
        std::optional<std::pair<Deletion, int>> answer;
        social.DeleteAccount("a pass with \"quotes\"", [&](Deletion result, int retryAfter) {
            answer = std::make_pair(result, retryAfter);
        });
        ASSERT_TRUE(_game->RunUntil([&] { return answer.has_value(); }, 10));
        EXPECT_EQ(answer->first, c.result);
        EXPECT_EQ(answer->second, c.retryAfter);
        EXPECT_EQ(social.isAuthenticated(), c.sessionKept);
        EXPECT_EQ(std::filesystem::exists(_dir / "account.json"), c.sessionKept);
        const auto [authorization, body] = stub.received();
        EXPECT_EQ(authorization, "Bearer tok-7");
        EXPECT_EQ(nlohmann::json::parse(body, nullptr, false), (nlohmann::json{{"password", "a pass with \"quotes\""}}));
    }
}
