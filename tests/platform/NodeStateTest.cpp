// The runtime's kept state: active-in-hierarchy through activation and reparenting, which
// behaviours a frame visits and in what order, many siblings destroyed in one flush, and world
// matrices following every change above them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness/GameHarness.h"
#include "platform/Behaviour.h"
#include "platform/World.h"

namespace {

std::vector<std::string> g_log;

class Ticker : public Behaviour {
public:
    std::string id;
    std::function<void()> onUpdate;
    explicit Ticker(std::string name) : id(std::move(name)) {}
    void Update() override {
        g_log.push_back(id);
        if (onUpdate) onUpdate();
    }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

// The state as a walk up the parents tells it.
bool WalkedActive(const Node& n) {
    for (const Node* p = &n; p; p = p->parent())
        if (!p->activeSelf()) return false;
    return true;
}

void ExpectKept(const Node& n) {
    EXPECT_EQ(n.activeInHierarchy(), WalkedActive(n)) << n.Path();
    for (const auto& c : n.children()) ExpectKept(*c);
}

}  // namespace

TEST(NodeState, ActiveInHierarchyStaysRightThroughActivationAndReparenting) {
    GameHarness game{HarnessOptions::Bare()};
    Node& a = Node::Create("A");
    Node& b = Node::Create("B", &a);
    Node& c = Node::Create("C", &b);
    Node& d = Node::Create("D", &c);
    Node& other = Node::Create("Other");
    Node& inactiveHome = Node::Create("Home", &other);
    inactiveHome.SetActive(false);
    auto& probe = d.AddComponent<Ticker>("d");
    const std::vector<std::function<void()>> steps = {
        [&] { b.SetActive(false); },
        [&] { d.SetActive(false); },
        [&] { b.SetActive(true); },
        [&] { c.SetParent(&inactiveHome); },
        [&] { d.SetActive(true); },
        [&] { inactiveHome.SetActive(true); },
        [&] { other.SetActive(false); },
        [&] { c.SetParent(nullptr); },
        [&] { Node::Create("New", &inactiveHome); },
        [&] { c.SetParent(&a); },
        [&] { a.SetActive(false); },
        [&] { a.SetActive(true); },
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i]();
        SCOPED_TRACE("step " + std::to_string(i));
        ExpectKept(a);
        ExpectKept(other);
        ExpectKept(c);
        EXPECT_EQ(probe.isActiveAndEnabled(), WalkedActive(d));
    }
    g_log.clear();
    game.Step();
    EXPECT_EQ(g_log, std::vector<std::string>{"d"});
}

TEST(NodeState, AFrameVisitsActiveBehavioursInTheOrderTheyCame) {
    GameHarness game{HarnessOptions::Bare()};
    Node& hidden = Node::Create("Hidden");
    Node& shown = Node::Create("Shown");
    auto& first = Node::Create("1", &hidden).AddComponent<Ticker>("first");
    auto& second = Node::Create("2", &shown).AddComponent<Ticker>("second");
    auto& third = Node::Create("3", &hidden).AddComponent<Ticker>("third");
    (void)first;
    (void)third;
    hidden.SetActive(false);
    game.Step();  // Start for those shown
    g_log.clear();
    game.Step();
    EXPECT_EQ(g_log, std::vector<std::string>{"second"});

    // Brought back during the pass: one that comes later in order is visited in this pass, one
    // that came earlier waits for the next, as an index walk over every behaviour would do.
    hidden.SetActive(true);
    game.Step();  // their Start
    hidden.SetActive(false);
    second.onUpdate = [&] { hidden.SetActive(true); };
    g_log.clear();
    game.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"second", "third"}));
    second.onUpdate = nullptr;
    g_log.clear();
    game.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"first", "second", "third"}));

    // Switched off during the pass: not visited.
    second.onUpdate = [&] { hidden.SetActive(false); };
    g_log.clear();
    game.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"first", "second"}));
}

TEST(NodeState, ManySiblingsDestroyedInOneFlushEachEndOnce) {
    GameHarness game{HarnessOptions::Bare()};
    Node& root = Node::Create("Root");
    std::vector<Node*> nodes;
    for (int i = 0; i < 300; ++i) {
        Node& n = Node::Create("N" + std::to_string(i), &root);
        n.AddComponent<Ticker>(std::to_string(i));
        nodes.push_back(&n);
    }
    Node& kept = Node::Create("Kept", &root);
    const size_t registered = World::Get().behaviourCount();
    // Every other one, and a parent together with its child.
    for (size_t i = 0; i < nodes.size(); i += 2) Node::Destroy(nodes[i]);
    Node& child = Node::Create("Child", nodes[1]);
    child.AddComponent<Ticker>("child");
    Node::Destroy(child);
    Node::Destroy(nodes[1]);
    g_log.clear();
    game.Step();
    size_t ends = 0;
    for (const auto& line : g_log) ends += line.find(".OnDestroy") != std::string::npos;
    EXPECT_EQ(ends, 152u);
    EXPECT_EQ(root.childCount(), 150u);
    EXPECT_EQ(root.GetChild(0).name(), "N3");
    EXPECT_EQ(&root.GetChild(149), &kept);
    EXPECT_EQ(World::Get().behaviourCount(), registered + 1 - 152);
}

TEST(NodeState, WorldMatricesFollowEveryChangeAbove) {
    GameHarness game{HarnessOptions::Bare()};
    Node& a = Node::Create("A");
    Node& b = Node::Create("B", &a);
    Node& c = Node::Create("C", &b);
    c.transform.SetLocalPosition({1, 0, 0});
    EXPECT_NEAR(glm::distance(c.transform.position(), Vector3(1, 0, 0)), 0.0f, 1e-5f);
    a.transform.SetLocalPosition({0, 10, 0});
    EXPECT_NEAR(glm::distance(c.transform.position(), Vector3(1, 10, 0)), 0.0f, 1e-5f);
    b.transform.SetLocalScale(Vector3(2));
    EXPECT_NEAR(glm::distance(c.transform.position(), Vector3(2, 10, 0)), 0.0f, 1e-5f);
    a.transform.SetLocalEulerAngles({0, 0, 90});
    EXPECT_NEAR(glm::distance(c.transform.position(), Vector3(0, 12, 0)), 0.0f, 1e-5f);
    Node& d = Node::Create("D");
    d.transform.SetLocalPosition({5, 5, 5});
    c.SetParent(&d, false);
    EXPECT_NEAR(glm::distance(c.transform.position(), Vector3(6, 5, 5)), 0.0f, 1e-5f);
    d.transform.SetPosition({0, 0, 0});
    EXPECT_NEAR(glm::distance(c.transform.position(), Vector3(1, 0, 0)), 0.0f, 1e-5f);
    c.SetParent(&b, true);  // stays where it is in the world
    EXPECT_NEAR(glm::distance(c.transform.position(), Vector3(1, 0, 0)), 0.0f, 1e-4f);
    a.transform.SetLocalPosition({0, 0, 0});
    EXPECT_NEAR(glm::distance(c.transform.position(), Vector3(1, -10, 0)), 0.0f, 1e-4f);
}

// A world position is kept once read, also on a node whose own world matrix was never made (only
// its parent's was): its own change, a change two levels up and a move to another parent must
// each reach it, and reading one branch must not keep a stale value in a sibling's.
TEST(NodeState, KeptWorldPositionsFollowTheirOwnChangesAndEveryChangeAbove) {
    GameHarness game{HarnessOptions::Bare()};
    Node& a = Node::Create("A");
    Node& b = Node::Create("B", &a);
    Node& c = Node::Create("C", &b);
    Node& e = Node::Create("E", &c);
    Node& sibling = Node::Create("S", &b);
    e.transform.SetLocalPosition({0, 0, 1});
    sibling.transform.SetLocalPosition({0, 1, 0});
    auto expect = [](const Node& n, Vector3 world, const char* step) {
        EXPECT_NEAR(glm::distance(n.transform.position(), world), 0.0f, 1e-5f) << n.name() << " after " << step;
    };
    expect(e, {0, 0, 1}, "nothing");
    expect(c, {0, 0, 0}, "nothing");
    c.transform.SetLocalPosition({1, 0, 0});
    expect(c, {1, 0, 0}, "its own move");
    expect(e, {1, 0, 1}, "its parent's move");
    a.transform.SetLocalScale(Vector3(2));
    expect(e, {2, 0, 2}, "a scale two levels up");
    expect(sibling, {0, 2, 0}, "a scale two levels up");
    expect(c, {2, 0, 0}, "a scale two levels up");
    b.transform.SetLocalPosition({0, 0, 5});
    expect(sibling, {0, 2, 10}, "its parent's move");
    expect(e, {2, 0, 12}, "a move two levels up");
    e.SetParent(&sibling, false);
    expect(e, {0, 2, 12}, "a new parent");
    sibling.transform.SetLocalPosition({0, 0, 0});
    expect(e, {0, 0, 12}, "its new parent's move");
    expect(c, {2, 0, 10}, "a sibling's move");
}
