/*
 * Drives nodes, behaviours and scenes through the game harness and checks when callbacks come, how
 * activation spreads down the tree, how nodes are found and reparented, and how scenes change.
 * Probe appends its id and the callback's name to the shared g_calls, and tests compare that list
 * as a whole, so it has to be cleared before the part being measured. Start, updates, destruction
 * and scene changes wait for game.Step(), while activation and Awake act inside the call itself.
 */
#include <gtest/gtest.h>

#include "harness/GameHarness.h"
#include "platform/Behaviour.h"
#include "platform/SceneManager.h"

namespace {

std::vector<std::string> g_calls;

class Probe : public Behaviour {
public:
    std::string id;
    explicit Probe(std::string name = "p") : id(std::move(name)) {}
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
    // The flag goes into the name, so pausing and resuming leave different entries.
    void OnApplicationPause(bool p) override { g_calls.push_back(id + (p ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { g_calls.push_back(id + ".Quit"); }
};

using Calls = std::vector<std::string>;

}  // namespace

TEST(NodeLife, CallbacksComeInTheirOrder) {
    GameHarness game{HarnessOptions::Bare()};
    g_calls.clear();
    Node& node = Node::Create("A");
    node.AddComponent<Probe>();
    EXPECT_EQ(g_calls, (Calls{"p.Awake", "p.OnEnable"}));
    game.Step();
    EXPECT_EQ(g_calls, (Calls{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
    g_calls.clear();
    // Hidden before the step and shown after it, the node logs nothing for the frame between.
    node.SetActive(false);
    game.Step();
    node.SetActive(true);
    EXPECT_EQ(g_calls, (Calls{"p.OnDisable", "p.OnEnable"}));  // no Update while inactive, no second Awake
    g_calls.clear();
    // Destroy only marks the node: the next frame still updates it in full, and OnDisable and
    // OnDestroy follow at its end.
    Node::Destroy(node);
    EXPECT_TRUE(g_calls.empty());
    game.Step();
    EXPECT_EQ(g_calls, (Calls{"p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
}

TEST(NodeLife, InactiveParentDefersAwakeUntilActivated) {
    GameHarness game{HarnessOptions::Bare()};
    g_calls.clear();
    Node& parent = Node::Create("Parent");
    // The parent has to be inactive before the component is added, since on an active node
    // AddComponent runs Awake at once.
    parent.SetActive(false);
    Node& child = Node::Create("Child", &parent);
    child.AddComponent<Probe>("c");
    EXPECT_TRUE(g_calls.empty());
    parent.SetActive(true);
    EXPECT_EQ(g_calls, (Calls{"c.Awake", "c.OnEnable"}));
}

// A subtree of plain nodes takes a cheaper path when shown or hidden; behaviours attached deep
// below later, or moved in with their subtree, must still hear about it.
TEST(NodeLife, BehavioursAddedOrMovedBelowPlainNodesFollowTheirActivation) {
    GameHarness game{HarnessOptions::Bare()};
    Node& root = Node::Create("Root");
    Node& plain = Node::Create("Plain", &root);
    Node& leaf = Node::Create("Leaf", &plain);
    Node& deep = Node::Create("Deep", &leaf);
    Node& other = Node::Create("Other", &root);
    Node& moved = Node::Create("Moved");
    Node& movedChild = Node::Create("MovedChild", &moved);
    movedChild.AddComponent<Probe>("m");

    // This first toggle runs while the tree under root has no behaviours. They join afterwards, so
    // anything remembered from this pass that went stale would show as missing callbacks below.
    root.SetActive(false);
    EXPECT_FALSE(deep.activeInHierarchy());
    root.SetActive(true);
    EXPECT_TRUE(deep.activeInHierarchy());

    deep.AddComponent<Probe>("d");
    moved.SetParent(&other, false);
    g_calls.clear();
    plain.SetActive(false);
    EXPECT_FALSE(deep.activeInHierarchy());
    other.SetActive(false);
    EXPECT_FALSE(movedChild.activeInHierarchy());
    EXPECT_EQ(g_calls, (Calls{"d.OnDisable", "m.OnDisable"}));
    g_calls.clear();
    // With root off first, switching plain and other on changes only their own flags, so nothing
    // is enabled yet. Root then enables both branches, d before m, as Plain was created before
    // Other.
    root.SetActive(false);
    plain.SetActive(true);
    other.SetActive(true);
    EXPECT_TRUE(g_calls.empty());
    root.SetActive(true);
    EXPECT_EQ(g_calls, (Calls{"d.OnEnable", "m.OnEnable"}));
}

TEST(NodeLife, ShutdownPausesThenQuits) {
    g_calls.clear();
    {
        // The inner scope makes the harness's destructor run the shutdown before the checks; the
        // clear just before it makes entry 0 the first shutdown call.
        GameHarness game{HarnessOptions::Bare()};
        Node::Create("A").AddComponent<Probe>();
        game.Step();
        g_calls.clear();
    }
    ASSERT_GE(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0], "p.Pause");
    EXPECT_EQ(g_calls[1], "p.Quit");
}

TEST(NodeTree, FindPathsAndReparentKeepingWorldPosition) {
    GameHarness game{HarnessOptions::Bare()};
    Node& root = Node::Create("Canvas");
    Node& popup = Node::Create("PopupUI", &root);
    Node& ok = Node::Create("OkButton", &popup);
    EXPECT_EQ(Node::FindPath("Canvas/PopupUI/OkButton"), &ok);
    EXPECT_EQ(root.Find("PopupUI/OkButton"), &ok);
    EXPECT_EQ(Node::FindPath("Canvas/Missing/OkButton"), nullptr);
    EXPECT_EQ(ok.Path(), "Canvas/PopupUI/OkButton");

    Node& a = Node::Create("A");
    a.transform.SetLocalPosition({10, 0, 0});
    // The turned parent makes local and world values differ: b lies (0, 0, 5) from a, which in a's
    // frame is (-5, 0, 0). Keeping the local position by mistake would move b.
    a.transform.SetLocalEulerAngles({0, 90, 0});
    Node& b = Node::Create("B");
    b.transform.SetLocalPosition({10, 0, 5});
    b.SetParent(&a, true);
    Vector3 world = b.transform.position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.z, 5, 1e-4);
    b.SetParent(&a, true);
    Node& c = Node::Create("C");
    // With false the local values stay, so c keeps local zero and lands on a.
    c.SetParent(&a, false);
    EXPECT_EQ(c.transform.localPosition(), Vector3(0));
}

TEST(NodeTree, EulerAnglesRoundTripInZxyOrder) {
    for (Vector3 e : {Vector3(30, 45, 60), Vector3(0, 270, 0), Vector3(10, 0, 350), Vector3(45, 0, 0)}) {
        Vector3 back = Math::EulerAngles(Math::Euler(e));
        // Different angles can give one rotation, and q and -q are the same one, so the absolute
        // dot product is compared instead of the angles.
        Quaternion q1 = Math::Euler(e), q2 = Math::Euler(back);
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    // Yaw after pitch: a camera pitched down 30 degrees and turned 90 looks along +x and down.
    Vector3 f = Math::Euler({30, 90, 0}) * Vector3(0, 0, 1);
    // Pitch turns (0, 0, 1) into (0, -0.5, 0.87), then yaw into (0.87, -0.5, 0). In the other
    // order y would stay 0.
    EXPECT_GT(f.x, 0.8f);
    EXPECT_LT(f.y, -0.4f);
}

TEST(Scenes, LoadingDestroysSceneNodesButKeepsTheKeptOnes) {
    GameHarness game{HarnessOptions::Bare()};
    Node& kept = Node::Create("Service");
    Node::DontDestroyOnLoad(kept);
    // A Ref tests false once its node is gone, which a plain reference could not show.
    Ref<Node> sceneNode = &Node::Create("SceneThing");
    SceneManager::LoadScene("WorldScene");
    EXPECT_TRUE(sceneNode);  // not before the end of the frame
    game.Step();
    EXPECT_FALSE(sceneNode);
    EXPECT_EQ(Node::FindPath("Service"), &kept);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "WorldScene");

    auto op = SceneManager::LoadSceneAsync(2);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "WorldScene");
    // Cleared before the first step, this holds the load at 0.9 however many frames pass; once it
    // is set again, one step finishes it.
    op->allowSceneActivation = false;
    game.Step(3);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    op->allowSceneActivation = true;
    game.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 2);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "InGameScene");
}
