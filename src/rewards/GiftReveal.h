#pragma once
// A present that opens on screen: the box drops in and wobbles, its lid flies off in a burst of
// sparkles, light rays turn up behind, and the item rises out of it with its name and its count
// counting up. The shop's reward and the treasure's item card both play it; in game time, and
// `Finish` jumps to the last frame at any moment (a tap that skips, a panel that closes).

#include <string>

#include "data/RewardItem.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"

class Image;
class Node;
class ParticleEffect;
class Text;

struct GiftReveal {
    // Seconds from the start: the lid comes off, the item has risen, everything has settled.
    static constexpr float kOpenAt = 0.75f;
    static constexpr float kRisenAt = 1.25f;
    static constexpr float kLength = 1.7f;

    Ref<Node> box, lid;       // the closed present; the lid is a child of the box
    Ref<Image> rays;          // turning behind the item once the box is open
    Ref<Node> item;           // the item's picture, risen to `itemAt`
    Ref<Text> name, count;    // under the item; the count reads "x" + n
    Ref<ParticleEffect> burst;
    Vector2 itemAt{0, 0};
    Vector2 boxAt{0, 0};

    // Builds the box, the lid, the rays and the burst under `parent` around `centre`; the item,
    // name and count belong to the caller's layout and are set on the result afterwards.
    static GiftReveal Build(Node& parent, Vector2 centre, float boxWidth);

    // The whole opening of `count` items; the count text ticks up to it.
    Routine Play(int itemCount);
    // The last frame: box gone, item in place, name shown, the full count written.
    void Finish(int itemCount);
    // Everything hidden, before a play.
    void Reset();
    static std::string CountText(int n) { return "x" + std::to_string(n); }
};
