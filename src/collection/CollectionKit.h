#pragma once
// What the encyclopedia and the collection screen have in common: their tab buttons, the clipped
// scrolling list, the close cross at the top left, and while they are open the tabs' highlight,
// the scene's main screen put away and Agnes's notices. Stateless.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

class Button;
class Node;
class RectTransform;
class ScrollRect;
struct SceneScreens;

class CollectionKit {
  public:
    // The label colour of a tab that is not chosen.
    static constexpr Color kTabIdle{1, 1, 1, 0.39f};

    // A tab: the idle face, its "Selected" look over it (handed back in `selectedLook`) and the
    // "Text" label of `id`, `labelInset` narrower than the face.
    static Button& TabButton(Node& parent, const std::string& name, std::string_view id, Vector2 at, Vector2 size,
                             Vector2 labelInset, int fontSize, Node*& selectedLook);
    // A "Viewport" that clips to `viewportSize` in `list`, and the scroller on `list` over it.
    static ScrollRect& ClippedList(Node& list, Vector2 viewportSize);
    // A content node across the viewport's width, hanging from its top.
    static RectTransform& TopContent(Node& viewport, const std::string& name);
    // The full screen's "Button_Close" at the top left of `root`.
    static Button& CloseCross(Node& root, RectTransform*& rect);

    // On an iPhone the cross moves below the notch of a tall screen, where the status bar shows.
    static void FitCloseCross(RectTransform* rect);
    // Every tab idle but `index`, whose look and white label show it chosen (none when negative).
    static void HighlightTab(const std::vector<Button*>& tabs, const std::vector<Node*>& looks, int index);
    // Agnes (of `screens`) says `text`, or goes if she is there and `isOn` is false.
    static void AgnesNotice(const SceneScreens& screens, bool isOn, std::string_view text);
};
