#include <gtest/gtest.h>

#include <fstream>

#include "harness/GameHarness.h"
#include "harness/TempFolder.h"
#include "platform/AppOptions.h"
#include "platform/Debug.h"
#include "platform/Node.h"
#include "platform/SceneManager.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
std::optional<AppOptions> ParseArgs(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "rovaro");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return AppOptions::Parse(static_cast<int>(argv.size()), argv.data(), error);
}
}  // namespace

TEST(AppOptions, ParsesEveryOptionAndRefusesBadOnes) {
    std::string error;
    auto o = ParseArgs({"--headless", "--frames", "120", "--seed", "7", "--window", "450x800", "--shot", "5:a.png",
                        "--dump", "2.5:t.txt", "--lang", "de", "--set", "k=v", "--data-dir", "/tmp/x"},
                       error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->windowWidth, 450);
    EXPECT_EQ(o->windowHeight, 800);
    ASSERT_EQ(o->shots.size(), 1u);
    EXPECT_EQ(o->shots[0].seconds, 5.0);
    EXPECT_EQ(o->dumps[0].file, "t.txt");
    EXPECT_EQ(o->dataDir, "/tmp/x");

    for (auto bad : std::vector<std::vector<std::string>>{
             {"--frames", "-1"}, {"--frames"}, {"--window", "450"}, {"--shot", "x:y.png"}, {"--bogus"}, {"--set", "=v"}}) {
        EXPECT_FALSE(ParseArgs(bad, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(ScriptedInput, ReadsEachActionAndReportsBadLines) {
    std::vector<std::string> errors;
    auto actions = ScriptedInput::Parse(
        "3.0 key right\n"
        "1.0 tap Canvas/PopupUI/OkButton   # a comment\n"
        "2.5 drag 300 900 200 800 0.1\n"
        "\n"
        "4.0 click 375 667\n"
        "5.0 key sideways\n"
        "nonsense\n",
        errors);
    ASSERT_EQ(actions.size(), 4u);
    EXPECT_EQ(actions[0].kind, ScriptedInput::Action::Kind::Tap);
    EXPECT_EQ(actions[0].path, "Canvas/PopupUI/OkButton");
    EXPECT_EQ(actions[1].kind, ScriptedInput::Action::Kind::Drag);
    EXPECT_EQ(actions[1].to, Vector2(200, 800));
    EXPECT_EQ(actions[2].key, "right");
    EXPECT_EQ(actions[3].from, Vector2(375, 667));
    EXPECT_EQ(errors.size(), 2u);
}

TEST(ScriptedInput, TypesTextAndPressesTheEditingKeys) {
    std::vector<std::string> errors;
    auto actions = ScriptedInput::Parse(
        "1.0 type Ada Lovelace  \n"
        "1.1 key enter\n"
        "1.2 key tab\n"
        "1.3 type\n",
        errors);
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].kind, ScriptedInput::Action::Kind::Type);
    EXPECT_EQ(actions[0].text, "Ada Lovelace  ");  // the rest of the line, spaces and all
    EXPECT_EQ(actions[1].key, "enter");
    EXPECT_EQ(actions[2].key, "tab");
    EXPECT_EQ(errors.size(), 1u);  // a type with nothing to type

    ScriptedInput script;
    script.SetActions(actions);
    Input::Reset();
    script.Apply(1.25, [](Vector2 p) { return p; });
    Input::BeginFrame();
    const auto& events = Input::keyboardEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, Input::EventType::Text);
    EXPECT_EQ(events[0].text, "Ada Lovelace  ");
    EXPECT_EQ(events[1].key, KeyCode::Return);
    EXPECT_EQ(events[2].key, KeyCode::Tab);
    Input::Reset();
}

// The frame clock sums 1/60 steps, so a drag's last frame falls a hair before its end time: the
// finger must still come up there, once, at the drag's end point.
TEST(ScriptedInput, ADragLetsGoAtItsEndOnTheFrameClock) {
    std::vector<std::string> errors;
    ScriptedInput script;
    script.SetActions(ScriptedInput::Parse("7.5 drag 600 700 250 700 0.15\n", errors));
    ASSERT_TRUE(errors.empty());
    Input::Reset();
    int downs = 0, ups = 0;
    Vector2 released{0, 0};
    double now = 0;
    for (int frame = 0; frame < 480 && !script.Finished(); ++frame) {
        now += 1.0 / 60;
        script.Apply(now, [](Vector2 p) { return p; });
        for (const auto& e : Input::BeginFrame()) {
            if (e.type == Input::EventType::PointerDown) ++downs;
            if (e.type == Input::EventType::PointerUp) {
                ++ups;
                released = e.position;
            }
        }
    }
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(Input::GetMouseButton()) << "the finger is up";
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(released, Vector2(250, 700));
    Input::Reset();
}

TEST(App, HeadlessRunCreatesTheDataFilesAndRunsScriptedInput) {
    const TempFolder dir("rovaro-app");
    const auto input = dir.Write("input.txt", "0.5 tap Canvas/Ok\n1.0 tap Canvas/Missing\n");
    int clicks = 0;
    {
        Debug::SetCapture(true);
        // The owner hands the app its scenes; scene 0 is loaded first.
        App app([](const AppOptions&) { SceneManager::AddScene(0, "Probe", [] {}); });
        AppOptions o;
        o.dataDir = dir.path();
        o.bareScenes = true;
        o.headless = true;
        o.frames = 120;
        o.inputFile = input;
        o.dumps.push_back({1.5, dir / "tree.txt"});
        o.dumps.push_back({1.5, dir / "no-such-folder" / "tree.txt"});
        ASSERT_TRUE(app.Boot(o));
        Node& canvas = GameHarness::MakeCanvas();
        Node& ok = Node::Create("Ok", &canvas);
        ok.AddComponent<RectTransform>().sizeDelta = {200, 80};
        ok.AddComponent<Image>();
        ok.AddComponent<Button>().AddListener([&] { ++clicks; });
        ok.AddComponent<Text>().text = "OK";
        EXPECT_EQ(app.Run(), 0);
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite3"));
    EXPECT_TRUE(std::filesystem::exists(dir / "log.txt"));
    EXPECT_TRUE(Debug::HasCaptured("no visible node Canvas/Missing", true));
    EXPECT_TRUE(Debug::HasCaptured("cannot write dump", true));
    std::ifstream tree(dir / "tree.txt");
    std::string all((std::istreambuf_iterator<char>(tree)), {});
    EXPECT_NE(all.find("scene: Probe"), std::string::npos);
    EXPECT_NE(all.find("Canvas/Ok\t\"OK\""), std::string::npos);
    Debug::SetCapture(false);
}

TEST(App, AMissingInputFileIsLoggedAndTheRunGoesOn) {
    GameHarness game{HarnessOptions::Bare()};
    EXPECT_FALSE(game.app().scriptedInput().Load(game.dataDir() / "absent.txt"));
    EXPECT_TRUE(game.LogHas("input file not found", true));
    game.Step(5);
}

TEST(App, TheGameFilesComeFromTheShareFolderGivenBesideTheProgramOrTheSources) {
    const TempFolder share("rovaro-share");
    share.Write("assets/settings.json", "{}");
    EXPECT_EQ(Resources::ShareRoots(share.path()),
              (std::vector<std::filesystem::path>{share / "assets", share / "generated"}));
    // A folder without the game's settings is no share folder.
    const TempFolder empty("rovaro-share-empty");
    EXPECT_TRUE(Resources::ShareRoots(empty.path()).empty());
    // A program in a build tree has no share/rovaro beside it: it keeps the source tree's files.
    EXPECT_TRUE(Resources::ShareRoots({}).empty());

    std::string error;
    ::setenv("ROVARO_SHARE_DIR", "/opt/rovaro", 1);
    auto fromEnvironment = ParseArgs({}, error);
    auto fromOption = ParseArgs({"--share-dir", share.path().string()}, error);
    ::unsetenv("ROVARO_SHARE_DIR");
    ASSERT_TRUE(fromEnvironment && fromOption) << error;
    EXPECT_EQ(fromEnvironment->shareDir, "/opt/rovaro");
    EXPECT_EQ(fromOption->shareDir, share.path());
    EXPECT_FALSE(ParseArgs({"--share-dir", ""}, error));

    // Named but holding no game: the start fails loudly instead of running without its files.
    const auto roots = Resources::Roots();
    const TempFolder data("rovaro-share-data");
    Debug::SetCapture(true);
    {
        App app([](const AppOptions&) {});
        AppOptions o;
        o.dataDir = data.path();
        o.bareScenes = true;
        o.headless = true;
        o.shareDir = empty.path();
        EXPECT_FALSE(app.Boot(o));
    }
    EXPECT_TRUE(Debug::HasCaptured("no game files in " + empty.path().string(), true));
    Debug::SetCapture(false);
    EXPECT_EQ(Resources::Roots(), roots);
}
