#include "app/GameManager.h"

#include "audio/AudioManager.h"
#include "data/Constants.h"
#include "data/Enums.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "platform/Debug.h"
#include "platform/Input.h"
#include "platform/services/Services.h"
#include "rewards/AdManager.h"
#include "treasure/TreasureManager.h"

namespace {

void CreateAdManager() { AdManager::GetSharedInstance(); }
void CreateTreasureManager() { TreasureManager::GetSharedInstance(); }

void Step(const char* name) { Debug::Log(std::string("GameManager start-up: ") + name); }

}  // namespace

GameManager& GameManager::GetSharedInstance() {
    if (!_instance) {
        Node& node = Node::Create("GameManager");
        Node::DontDestroyOnLoad(node);
        node.AddComponent<GameManager>();
    }
    return *_instance;
}

void GameManager::Awake() {
    if (_instance && _instance != this) {
        Debug::LogWarning("GameManager: a second instance was created; the first one stays");
        return;
    }
    _instance = this;
    StartUp();
}

void GameManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void GameManager::StartUp() {
    Step("ads");
    CreateAdManager();
    Step("data");
    GameData::GetSharedInstance();
    Step("analytics");
    Services::Analytics().LogEvent("rovaro_started");
    Step("push messages");
    _tokenSubscription = Services::Push().OnTokenReceived.Subscribe(
        [](const std::string&) { Debug::Log("Received Registration Token"); });
    _messageSubscription = Services::Push().OnMessageReceived.Subscribe(
        [](const PushMessage& message) { Debug::Log("Received a new message from: " + message.from); });
    if (!GameData::IsDataLoaded()) {
        Step("progress");
        GameData::LoadData();
        GameData::LoadPrevData();
        Constants::InitConstant();
        CreateTreasureManager();
    }
    Step("language");
    LocalizationManager::GetSharedInstance().LoadStartUpLanguage();
    Step("music");
    AudioManager& audio = AudioManager::GetSharedInstance();
    for (std::string_view path : AudioManager::kBgmResourcePaths) audio.AddBgmAudioClip(path, true);
    const std::string fireWork = Enums::SoundKeyName(Enums::SoundKey::FireWork);
    audio.Add2DAudioClip(AudioManager::kFireWorkResourcePath, fireWork, false);
    audio.SetVolume(fireWork, 1.0f);
    Step("haptics");
    Services::Haptics().Prepare();
}

void GameManager::Start() {
    // The game reacts to one finger at a time.
    Input::multiTouchEnabled = false;
}

void GameManager::OnApplicationPause(bool paused) {
    // Never write a default record over a stored one that was not read.
    if (paused && GameData::IsDataLoaded()) GameData::SaveData(false);
}
