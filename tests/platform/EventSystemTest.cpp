/*
 * Checks how pointer input travels from the window through overlapping UI nodes to the component
 * that answers it. The tests build a small tree under a fresh canvas, drive it with the harness's
 * Tap and Drag, then read click counters or recorded events. Drag takes window pixels with y
 * running down, while events report y running up, so expected positions are flipped by the window
 * height of 1334.
 */
#include <gtest/gtest.h>

#include "harness/GameHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DragSurface.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

namespace {

Node& MakeCanvas() {
    Node& canvas = GameHarness::MakeCanvas();
    return canvas;
}

// The listener holds the caller's counter by reference, so the counter must live for as long as
// the button can still be clicked.
Button& MakeButton(Node& parent, const char* name, Vector2 pos, Vector2 size, int& clicks) {
    Node& n = Node::Create(name, &parent);
    auto& rt = n.AddComponent<RectTransform>();
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    n.AddComponent<Image>();
    auto& b = n.AddComponent<Button>();
    b.AddListener([&clicks] { ++clicks; });
    return b;
}

}  // namespace

TEST(EventSystem, AClickReachesOnlyTheTopmostButton) {
    GameHarness game{HarnessOptions::Bare()};
    Node& canvas = MakeCanvas();
    int below = 0, above = 0;
    MakeButton(canvas, "Below", {0, 0}, {300, 300}, below);
    // Shares its centre with the lower button but is made later, which puts it on top where the
    // two overlap.
    Button& top = MakeButton(canvas, "Above", {0, 0}, {100, 100}, above);
    EXPECT_TRUE(game.Tap("Canvas/Above"));
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    // A non-interactable button on top still catches the press: nothing below fires.
    top.interactable = false;
    EXPECT_FALSE(game.Tap("Canvas/Above"));
    // A Drag with equal ends is a press and release in place, here at the window's centre (750 /
    // 2, 1334 / 2), where both buttons lie.
    game.Drag({375, 667}, {375, 667}, 0.02);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    // Outside the top button the lower one gets it.
    game.Drag({375 + 120, 667}, {375 + 120, 667}, 0.02);
    // 120 pixels right of the centre is past the top button's half width of 50 but within the
    // lower one's 150.
    EXPECT_EQ(below, 1);
}

TEST(EventSystem, NonInteractableOrInvisibleCanvasGroupBlocksItsChildren) {
    GameHarness game{HarnessOptions::Bare()};
    Node& canvas = MakeCanvas();
    Node& panel = Node::Create("Panel", &canvas);
    panel.AddComponent<RectTransform>().Stretch();
    auto& group = panel.AddComponent<CanvasGroup>();
    int clicks = 0;
    MakeButton(panel, "Ok", {0, 0}, {200, 100}, clicks);
    group.interactable = false;
    EXPECT_FALSE(game.Tap("Canvas/Panel/Ok"));
    game.Drag({375, 667}, {375, 667}, 0.02);
    EXPECT_EQ(clicks, 0);
    // Restored first, so that the next refusal can come from the zero alpha alone.
    group.interactable = true;
    group.alpha = 0;
    EXPECT_FALSE(game.Tap("Canvas/Panel/Ok"));
    group.alpha = 1;
    EXPECT_TRUE(game.Tap("Canvas/Panel/Ok"));
    // Exactly one click also shows that the refused presses above were not kept and delivered
    // later.
    EXPECT_EQ(clicks, 1);
    group.blocksRaycasts = false;
    EXPECT_FALSE(game.Tap("Canvas/Panel/Ok"));  // the pointer passes through
}

TEST(EventSystem, DragsDeliverBeginEveryStepAndEndInScreenPixels) {
    GameHarness game{HarnessOptions::Bare()};  // 750 x 1334 window: window and screen pixels match, y flipped
    Node& canvas = MakeCanvas();
    Node& area = Node::Create("SwipeArea", &canvas);
    area.AddComponent<RectTransform>().Stretch();
    area.AddComponent<Image>();
    auto& surface = area.AddComponent<DragSurface>();
    std::vector<std::string> events;
    std::vector<Vector2> positions;
    surface.onPointerDown = [&](const PointerEventData& e) { events.push_back("down"); positions.push_back(e.position); };
    surface.onBeginDrag = [&](const PointerEventData&) { events.push_back("begin"); };
    surface.onDrag = [&](const PointerEventData& e) { events.push_back("drag"); positions.push_back(e.position); };
    surface.onEndDrag = [&](const PointerEventData& e) { events.push_back("end"); positions.push_back(e.position); };
    surface.onPointerUp = [&](const PointerEventData&) { events.push_back("up"); };
    game.Drag({300, 900}, {200, 800}, 0.1);  // 6 frames
    // Fatal, because events[1] and events[size - 2] below would index outside a shorter list.
    ASSERT_GE(events.size(), 5u);
    EXPECT_EQ(events.front(), "down");
    EXPECT_EQ(events[1], "begin");
    // One per frame of movement, so the full record is down, begin, six drags, up, end: the
    // release is heard before the drag's end.
    EXPECT_EQ(std::count(events.begin(), events.end(), "drag"), 6);
    EXPECT_EQ(events[events.size() - 2], "up");
    EXPECT_EQ(events.back(), "end");
    EXPECT_EQ(positions.front(), Vector2(300, 1334 - 900));
    EXPECT_EQ(positions.back(), Vector2(200, 1334 - 800));
    // d.y > 0 means up on screen
    EXPECT_GT(positions.back().y, positions.front().y);
}

TEST(EventSystem, ADragInAScrollListCancelsTheClickOfTheButtonUnderIt) {
    GameHarness game{HarnessOptions::Bare()};
    Node& canvas = MakeCanvas();
    Node& view = Node::Create("Scroll", &canvas);
    auto& viewRect = view.AddComponent<RectTransform>();
    viewRect.sizeDelta = {400, 400};
    view.AddComponent<Image>();
    auto& scroll = view.AddComponent<ScrollRect>();
    Node& content = Node::Create("Content", &view);
    auto& contentRect = content.AddComponent<RectTransform>();
    // Anchors and pivot on the top edge let the content hang down from the view's top, so
    // anchoredPosition.y reads directly as the distance scrolled.
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    contentRect.pivot = {0.5f, 1};
    // Width 0 adds nothing to the stretched anchors; height 1200 in a view of 400 leaves 800 to
    // scroll.
    contentRect.sizeDelta = {0, 1200};
    scroll.content = &contentRect;
    int clicks = 0;
    Button& item = MakeButton(content, "Item", {0, -100}, {300, 100}, clicks);
    // Measured from the content's top now: 100 down and 100 high, it covers 50 to 150, which is
    // window y 517 to 617 with the view's top at 467. The drag below starts inside that, at 560.
    item.node().GetComponent<RectTransform>()->anchorMin = {0.5f, 1};
    item.node().GetComponent<RectTransform>()->anchorMax = {0.5f, 1};
    game.Step();
    EXPECT_FALSE(game.Find("Scroll/Content/Item"));  // paths start at a root
    EXPECT_TRUE(game.Tap("Canvas/Scroll/Content/Item"));
    EXPECT_EQ(clicks, 1);
    game.Drag({375, 560}, {375, 460}, 0.1);  // drag up by 100 px over the item
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(contentRect.anchoredPosition.y, 100.0f, 1.0f);
}
