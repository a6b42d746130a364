#include "platform/SceneInstance.h"

#include <gtest/gtest.h>

#include "harness/GameHarness.h"
#include "platform/Behaviour.h"
#include "platform/Node.h"

namespace {

// A scene-bound controller registered the way the game's are.
class Registered : public Behaviour {
  public:
    static inline SceneInstance<Registered> _instance;
    void Awake() override { _instance.Set(this); }
    void OnDestroy() override { _instance.Clear(this); }
};

}  // namespace

TEST(SceneInstance, CallersFindTheLiveObjectAndNothingOnceItsSceneObjectIsGone) {
    GameHarness game({.bareScenes = true});
    Node& first = Node::Create("First");
    Registered& live = first.AddComponent<Registered>();
    EXPECT_EQ(Registered::_instance.Get(), &live);

    // A second copy takes over; when it goes, it does not clear the first's slot behind it.
    Node& second = Node::Create("Second");
    Registered& copy = second.AddComponent<Registered>();
    EXPECT_EQ(Registered::_instance.Get(), &copy);
    Registered::_instance.Set(&live);
    Node::Destroy(&second);
    game.Step();
    EXPECT_EQ(Registered::_instance.Get(), &live);

    Node::Destroy(&first);
    game.Step();
    EXPECT_EQ(Registered::_instance.Get(), nullptr);
    EXPECT_FALSE(Registered::_instance);
}
