// The fingerprint the windowed loop draws by: still while nothing that shows changes, different
// as soon as something that shows does.
#include <functional>
#include <vector>

#include "RenderFixture.h"
#include "platform/ui/ScreenSignature.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

using ScreenSignatureTest = RenderFixture;

TEST_F(ScreenSignatureTest, ChangesExactlyWhenSomethingShownChanges) {
    Node& canvas = MakeCanvas();
    Image& box = Box(canvas, {100, 200}, {200, 100}, Color(1, 0, 0, 1));
    Image& hiddenBox = Box(canvas, {0, 0}, {50, 50}, Color(0, 1, 0, 1), "Hidden");
    hiddenBox.node().SetActive(false);
    Node& label = Node::Create("Label", &canvas);
    label.AddComponent<RectTransform>();
    auto& text = label.AddComponent<Text>();
    text.text = "29:59";
    const auto still = ScreenSignature::Compute();
    EXPECT_FALSE(still.animating);
    EXPECT_EQ(ScreenSignature::Compute().hash, still.hash);

    struct Change {
        const char* what;
        std::function<void()> apply, undo;
    };
    auto* rect = box.node().GetComponent<RectTransform>();
    const std::vector<Change> changes = {
        {"text", [&] { text.text = "29:58"; }, [&] { text.text = "29:59"; }},
        {"colour", [&] { box.color.a = 0.5f; }, [&] { box.color.a = 1.0f; }},
        {"anchored position", [&] { rect->anchoredPosition.x += 1; }, [&] { rect->anchoredPosition.x -= 1; }},
        {"scale", [&] { box.node().transform.SetLocalScale(Vector3(1.1f)); },
         [&] { box.node().transform.SetLocalScale(Vector3(1)); }},
        {"shown", [&] { hiddenBox.node().SetActive(true); }, [&] { hiddenBox.node().SetActive(false); }},
        {"disabled", [&] { box.SetEnabled(false); }, [&] { box.SetEnabled(true); }},
        {"fill", [&] { box.fillAmount = 0.5f; }, [&] { box.fillAmount = 1.0f; }},
        {"group alpha", [&] { canvas.AddComponent<CanvasGroup>().alpha = 0.5f; },
         [&] { canvas.GetComponent<CanvasGroup>()->alpha = 1.0f; }},
    };
    for (const auto& c : changes) {
        uint64_t before = ScreenSignature::Compute().hash;
        c.apply();
        EXPECT_NE(ScreenSignature::Compute().hash, before) << c.what;
        c.undo();
    }
    // What is inside an inactive subtree does not show.
    uint64_t before = ScreenSignature::Compute().hash;
    hiddenBox.color = Color(0, 0, 1, 1);
    hiddenBox.node().transform.SetLocalPosition({30, 30, 0});
    EXPECT_EQ(ScreenSignature::Compute().hash, before);
}
