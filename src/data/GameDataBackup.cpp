// The backup of the progress record on the game's server: the store and fetch requests of GameData.
// Each request is a routine of its own on a hidden node kept across scenes; it waits on its web
// request frame by frame and ends with exactly one of its two callbacks.

#include <ctime>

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

// Owns the running requests; lives across scene loads until the run ends.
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
    }
    void Run(Routine routine) { StartRoutine(std::move(routine), "GameDataRequest"); }

    static inline int _pending = 0;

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
    ISocialAccount& social = Services::Social();
    if (social.isAuthenticated() && !social.userId().empty()) return social.userId();
    return GetUserId();
}

std::string GameData::FetchAccountName() {
    ISocialAccount& social = Services::Social();
    return social.isAuthenticated() ? social.userId() : std::string();
}

int GameData::PendingRequestCount() {
    return GameDataRequests::_pending;
}

void GameData::BackupGameData(const std::string& data) {
    const std::string name = StoreAccountName();
    if (name.empty()) return;
    // The server takes a store only with the account's session; without one (signed out, or the
    // session ended earlier in this run) it would refuse every save, so none is sent.
    if (Services::Social().accessToken().empty()) {
        Debug::Log("GameData: no signed-in session; the backup waits for the next sign-in");
        return;
    }
    PostGameData(Constants::_gameDataServerUrl(), Constants::_gameDataServerAppKey(), name, data);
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
    Debug::Log(text);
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
