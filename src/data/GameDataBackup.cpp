// The backup of the progress record on the game's server: the store and fetch requests of GameData.
// Each request is a routine of its own on a hidden node kept across scenes; it waits on its web
// request frame by frame and ends with exactly one of its two callbacks.

#include <algorithm>
#include <charconv>
#include <ctime>
#include <optional>

#include <nlohmann/json.hpp>

#include "data/Constants.h"
#include "data/GameData.h"
#include "platform/Base64.h"
#include "platform/Behaviour.h"
#include "platform/Debug.h"
#include "platform/Http.h"
#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/services/Services.h"

namespace {

constexpr const char* kContentType = "application/x-www-form-urlencoded";
// curl's own limit only backs up the game-time limit, which is the one that counts.
constexpr double kTransportTimeoutSeconds = GameData::kRequestTimeoutSeconds * 4;

// Owns the running requests and the store queue; lives across scene loads until the run ends.
class GameDataRequests : public Behaviour {
public:
    static GameDataRequests& Get() {
        if (!_host) {
            Node& node = Node::Create("GameDataRequests");
            Node::DontDestroyOnLoad(node);
            _host = &node.AddComponent<GameDataRequests>();
        }
        return *_host;
    }
    void OnDestroy() override {
        if (_host == this) _host = nullptr;
        _pending = 0;
        _waiting.reset();
        _storing = false;
    }
    void Run(Routine routine) { StartRoutine(std::move(routine), "GameDataRequest"); }

    static inline int _pending = 0;
    // The record the next store sends: a save while one is out replaces it, so the newest wins.
    static inline std::optional<std::string> _waiting;
    // The store loop runs (a request out, or a back-off before a retry).
    static inline bool _storing = false;

private:
    static inline GameDataRequests* _host = nullptr;
};

HttpHeaders AuthorizationHeader() {
    const std::string token = Services::Social().accessToken();
    if (token.empty()) return {};
    return {{"Authorization", "Bearer " + token}};
}

// Waits until the request ends or the time limit runs out; a request still running then is
// cancelled. True when it answered in time.
Routine AwaitAnswer(std::shared_ptr<HttpRequest> request, bool& inTime) {
    double elapsed = 0;
    while (!request->isDone() && elapsed < GameData::kRequestTimeoutSeconds) {
        elapsed += Time::deltaTime();
        co_await NextFrame();
    }
    inTime = request->isDone();
    if (!inTime) request->Abort();
}

// What a refusal of the server means for the account. 401: the session is over, so the player
// signs in again; 403: the server will refuse the same request again, so it is only logged.
void HandleRefusal(const HttpRequest& request) {
    if (request.statusCode() == 401) {
        Debug::LogWarning("GameData: the backup server ended the session; the player is asked to sign in again");
        GameData::SetLogInType(Enums::LogInType::None);
        Services::Social().SessionRefused();
    } else if (request.statusCode() == 403) {
        Debug::LogError("GameData: the backup server refused the request for this account (403)");
    }
}

// The backup takes a store only for the session whose sign-in ended with its fetch: the player
// chose the account ("LogInType" SocialLogIn), its session is live, and it is the account recorded
// under "UserId" when that sign-in completed. Anything else (a guest, a failed sign-in, another
// account signed in since) would write this device's progress over someone's backup.
bool MayStore() {
    ISocialAccount& social = Services::Social();
    return GameData::GetLogInType() == Enums::LogInType::SocialLogIn && social.isAuthenticated() &&
           !social.accessToken().empty() && !social.userId().empty() && social.userId() == GameData::GetUserId();
}

// A store refused for good (the session, the account, the request): a retry would be refused too.
bool IsFinalRefusal(long status) {
    return status >= 400 && status < 500 && status != 408 && status != 429;
}

// The wait the server asks for in Retry-After (seconds), or 0.
double RetryAfterSeconds(const HttpRequest& request) {
    const std::string value = request.GetResponseHeader("Retry-After");
    int seconds = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    return ec == std::errc() && end == value.data() + value.size() && seconds > 0 ? seconds : 0;
}

// The answer as the log quotes it: its first characters and its length, never a whole record.
std::string Quoted(const std::string& text) {
    if (text.size() <= GameData::kLoggedAnswerCharacters) return text;
    std::size_t cut = GameData::kLoggedAnswerCharacters;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 only
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " characters)";
}

struct PendingCount {
    PendingCount() { ++GameDataRequests::_pending; }
    ~PendingCount() {
        if (GameDataRequests::_pending > 0) --GameDataRequests::_pending;
    }
};

}  // namespace

std::string GameData::GameDataUrl(std::string_view base, int seconds) {
    return std::string(base) + "?dnl=" + std::to_string(seconds);
}

std::string GameData::GameDataUrl(std::string_view base) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return GameDataUrl(base, local.tm_sec % 60);
}

std::string GameData::StoreBody(std::string_view appKey, std::string_view userName, std::string_view data) {
    // ordered_json keeps the members in the order the server reads them.
    nlohmann::ordered_json body;
    body["appkey"] = appKey;
    body["username"] = userName;
    body["order"] = 0;
    body["data"] = data;
    return body.dump();
}

std::string GameData::FetchBody(std::string_view appKey, std::string_view userName) {
    nlohmann::ordered_json body;
    body["appkey"] = appKey;
    body["username"] = userName;
    body["order"] = 1;
    return body.dump();
}

// The desktop's account is an account on the backup server, so it takes the phone's rule: the
// account's ID follows the player to another computer, where the device's ID would not.
std::string GameData::StoreAccountName() {
    return MayStore() ? Services::Social().userId() : std::string();
}

std::string GameData::FetchAccountName() {
    ISocialAccount& social = Services::Social();
    return social.isAuthenticated() ? social.userId() : std::string();
}

int GameData::PendingRequestCount() {
    return GameDataRequests::_pending;
}

void GameData::BackupGameData(const std::string& data) {
    if (GetLogInType() != Enums::LogInType::SocialLogIn) return;
    if (!MayStore()) {
        Debug::Log("GameData: no signed-in session; the backup waits for the next sign-in");
        return;
    }
    GameDataRequests::_waiting = data;
    if (GameDataRequests::_storing) return;  // the running loop sends it once the store out ends
    GameDataRequests::_storing = true;
    GameDataRequests::Get().Run(StoreQueue());
}

bool GameData::IsBackupStoring() {
    return GameDataRequests::_storing;
}

Routine GameData::StoreQueue() {
    double backOff = kStoreRetryFirstSeconds;
    while (GameDataRequests::_waiting) {
        if (!MayStore()) {
            Debug::LogWarning("GameData: the session ended; the waiting backup is kept on the device only");
            GameDataRequests::_waiting.reset();
            break;
        }
        std::string record = std::move(*GameDataRequests::_waiting);
        GameDataRequests::_waiting.reset();
        std::shared_ptr<HttpRequest> request;
        bool inTime = false;
        {
            PendingCount pending;
            request = Http::Post(GameDataUrl(Constants::_gameDataServerUrl()),
                                 StoreBody(Constants::_gameDataServerAppKey(), Services::Social().userId(), record),
                                 kContentType, AuthorizationHeader(), kTransportTimeoutSeconds);
            co_await AwaitAnswer(request, inTime);
        }
        if (inTime && !request->hasError()) {
            Debug::Log("Save Success");
            backOff = kStoreRetryFirstSeconds;
            continue;
        }
        Debug::LogError(inTime ? request->error() : "GameData: the backup server did not answer in time");
        if (inTime) HandleRefusal(*request);
        if (inTime && IsFinalRefusal(request->statusCode())) continue;  // a newer record may still go
        // Not lost: the newest record goes with the retry.
        if (!GameDataRequests::_waiting) GameDataRequests::_waiting = std::move(record);
        const double wait = std::min(std::max(backOff, RetryAfterSeconds(*request)), kStoreRetryLongestSeconds);
        Debug::Log("GameData: the backup is tried again in " + std::to_string(static_cast<int>(wait)) + " s");
        co_await Wait(wait);
        backOff = std::min(backOff * 2, kStoreRetryLongestSeconds);
    }
    GameDataRequests::_storing = false;
}

void GameData::PostGameData(std::string_view url, std::string_view appKey, std::string_view userName,
                            std::string_view data, Callback success, Callback failure) {
    GameDataRequests::Get().Run(
        AsyncProtocol(GameDataUrl(url), StoreBody(appKey, userName, data), std::move(success), std::move(failure)));
}

Routine GameData::AsyncProtocol(std::string url, std::string body, Callback success, Callback failure) {
    PendingCount pending;
    auto request = Http::Post(url, std::move(body), kContentType, AuthorizationHeader(), kTransportTimeoutSeconds);
    bool inTime = false;
    co_await AwaitAnswer(request, inTime);
    if (!inTime || request->hasError()) {
        Debug::LogError(inTime ? request->error() : "GameData: the backup server did not answer in time");
        if (inTime) HandleRefusal(*request);
        if (failure) failure();
        co_return;
    }
    Debug::Log("Save Success");
    if (success) success();
}

void GameData::LoadGameDataFromServer(std::string_view url, std::string_view appKey, BytesCallback success,
                                      FetchFailure failure) {
    GameDataRequests::Get().Run(LoadAsyncProtocol(GameDataUrl(url), FetchBody(appKey, FetchAccountName()),
                                                  std::move(success), std::move(failure)));
}

Routine GameData::LoadAsyncProtocol(std::string url, std::string body, BytesCallback success,
                                    FetchFailure failure) {
    PendingCount pending;
    auto request = Http::Post(url, std::move(body), kContentType, AuthorizationHeader(), kTransportTimeoutSeconds);
    bool inTime = false;
    co_await AwaitAnswer(request, inTime);
    auto failed = [&](const std::string& why) {
        Debug::LogError("Load Failed : " + why);
        if (failure) failure(false);
    };
    if (!inTime) co_return failed("the backup server did not answer in time");
    if (request->hasError()) {
        HandleRefusal(*request);
        co_return failed(request->error());
    }
    std::string text = request->text();
    std::erase(text, '"');
    Debug::Log(Quoted(text));
    if (text == "error") {
        Debug::Log("Not Found Data");
        if (failure) failure(true);
        co_return;
    }
    // Only a readable progress record reaches the caller: a garbled answer must never replace
    // the progress on the device.
    auto bytes = Base64::Decode(text);
    if (!bytes) co_return failed("the answer is not Base64");
    PlayerStatistics record;
    std::string error;
    if (!ByteArrayToObject(*bytes, record, error)) co_return failed("the answer is not a progress record: " + error);
    if (success) success(std::move(*bytes));
    Debug::Log("Data Load Success");
}
