#include "harness/GameHarness.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include "platform/Debug.h"
#include "platform/Node.h"
#include "platform/ui/NodeDump.h"
#include "platform/Preferences.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/services/Services.h"
#include "fakes/FakeServices.h"
#include "platform/ui/RectTransform.h"

GameHarness::GameHarness(HarnessOptions options) {
    if (options.dataDir.empty()) _dataDir = _ownDir.emplace("rovaro-game").path();
    else _dataDir = options.dataDir;
    std::filesystem::create_directories(_dataDir);
    if (options.prepare) options.prepare(_dataDir);
    Debug::SetConsoleEnabled(false);
    Debug::ClearCaptured();
    Debug::SetCapture(true);
    AppOptions o;
    o.dataDir = _dataDir;
    o.headless = true;
    o.seed = options.seed;
    o.windowWidth = options.width;
    o.windowHeight = options.height;
    o.settings = options.settings;
    o.bareScenes = options.bareScenes;
    // The boot keeps installed fakes; without them it installs the desktop services.
    if (options.desktopServices) {
        Services::Reset();
    } else {
        _services = &FakeServices::Install();
    }
    if (!_app.Boot(o)) ADD_FAILURE() << "the app did not boot in " << _dataDir;
    if (!options.bareScenes && !options.firstStart && !Preferences::HasKey("LogInType"))
        Preferences::SetInt("LogInType", 2);  // Enums::LogInType::Guest
}

GameHarness::~GameHarness() {
    Shutdown();
    Services::Reset();
    Debug::SetCapture(false);
    Debug::ClearCaptured();
    Debug::SetConsoleEnabled(true);
}

void GameHarness::Shutdown() { _app.Shutdown(); }

FakeServices& GameHarness::services() {
    if (!_services) ADD_FAILURE() << "this harness runs the desktop services, not the fakes";
    return _services ? *_services : FakeServices::Install();
}

void GameHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) _app.Frame();
}

void GameHarness::RunFor(double seconds) {
    double end = Time::time() + seconds - 1e-9;
    while (Time::time() < end) _app.Frame();
}

bool GameHarness::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    double end = Time::time() + maxSeconds;
    while (!done()) {
        if (Time::time() >= end) return false;
        _app.Frame();
    }
    return true;
}

::testing::AssertionResult GameHarness::Tap(std::string_view path) {
    std::string p(path);
    Node* node = Node::FindPath(path);
    if (!node) return ::testing::AssertionFailure() << "no node at " << p;
    if (!node->activeInHierarchy()) return ::testing::AssertionFailure() << p << " is hidden";
    auto* button = node->GetComponent<Button>();
    auto* rect = node->GetComponent<RectTransform>();
    if (!button || !rect) return ::testing::AssertionFailure() << p << " is not a button";
    if (!button->IsInteractable()) return ::testing::AssertionFailure() << p << " is not interactable";
    Vector2 centre = rect->screenRect().center();
    Graphic* top = EventSystem::RaycastTop(centre);
    Button* hit = nullptr;
    for (Node* n = top ? &top->node() : nullptr; n && !hit; n = n->parent()) hit = n->GetComponent<Button>();
    if (hit != button)
        return ::testing::AssertionFailure() << p << " is covered by " << (top ? top->node().Path() : "nothing");
    Input::Queue({Input::EventType::PointerDown, centre});
    Input::Queue({Input::EventType::PointerUp, centre});
    Step();
    return ::testing::AssertionSuccess();
}

void GameHarness::Drag(Vector2 from, Vector2 to, double seconds) {
    int frames = std::max(1, static_cast<int>(seconds / App::kFixedStep + 0.5));
    Input::Queue({Input::EventType::PointerDown, _app.WindowToScreen(from)});
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        Input::Queue({Input::EventType::PointerMove, _app.WindowToScreen(from + (to - from) * t)});
        if (i == frames) Input::Queue({Input::EventType::PointerUp, _app.WindowToScreen(to)});
        Step();
    }
}

void GameHarness::DragAndHold(Vector2 from, Vector2 to, double seconds, bool press) {
    int frames = std::max(1, static_cast<int>(seconds / App::kFixedStep + 0.5));
    if (press) Input::Queue({Input::EventType::PointerDown, _app.WindowToScreen(from)});
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        Input::Queue({Input::EventType::PointerMove, _app.WindowToScreen(from + (to - from) * t)});
        Step();
    }
}

void GameHarness::Release(Vector2 at) {
    Input::Queue({Input::EventType::PointerUp, _app.WindowToScreen(at)});
    Step();
}

void GameHarness::Key(KeyCode key) {
    Input::Queue({Input::EventType::Key, {0, 0}, key});
    Step();
}

Node* GameHarness::Find(std::string_view path) const { return Node::FindPath(path); }

bool GameHarness::LogHas(std::string_view text, bool substring) const { return Debug::HasCaptured(text, substring); }

int GameHarness::LogIndex(std::string_view text, int from, bool substring) const {
    const auto& lines = Debug::Captured();
    for (size_t i = static_cast<size_t>(std::max(from, 0)); i < lines.size(); ++i) {
        const auto& t = lines[i].text;
        if (substring ? t.find(text) != std::string::npos : t == text) return static_cast<int>(i);
    }
    return -1;
}

int GameHarness::PrefInt(std::string_view key, int defaultValue) const { return Preferences::GetInt(key, defaultValue); }

std::string GameHarness::PrefString(std::string_view key, std::string_view defaultValue) const {
    return Preferences::GetString(key, defaultValue);
}

std::string GameHarness::Tree() const { return NodeDump::Text(); }

Node& GameHarness::MakeCanvas(std::string_view name) {
    Node& canvas = Node::Create(std::string(name));
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();
    return canvas;
}
