#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {

struct PointerState {
    bool down = false;
    bool dragging = false;
    bool eligibleForClick = false;
    Vector2 pressPosition{0, 0};
    Vector2 lastPosition{0, 0};
    int clickCount = 1;
    bool shift = false;
    Ref<Button> button;
    Ref<Component> handler;      // receives down/up
    Ref<Component> dragHandler;  // receives the drag
};

PointerState& State() {
    static PointerState state;
    return state;
}

// The previous press, for counting double clicks; outlives the press's state.
struct LastPress {
    bool any = false;
    double time = 0;
    Vector2 position{0, 0};
    int count = 0;
};

LastPress& Last() {
    static LastPress last;
    return last;
}

int CountClick(const Input::Event& e) {
    auto& last = Last();
    int count = 1;
    if (e.clicks > 0) {
        count = e.clicks;
    } else if (last.any && Time::time() - last.time <= EventSystem::kMultiClickSeconds &&
               glm::length(e.position - last.position) <= EventSystem::kMultiClickPixels) {
        count = last.count + 1;
    }
    last = {true, Time::time(), e.position, count};
    return count;
}

IPointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<IPointerHandler*>(c) : nullptr; }

Component* FindHandler(Node* from, bool forDrag) {
    for (Node* n = from; n; n = n->parent()) {
        for (const auto& c : n->components()) {
            auto* h = dynamic_cast<IPointerHandler*>(c.get());
            if (!h || !c->enabled()) continue;
            if (forDrag && !h->HandlesDrag()) continue;
            return c.get();
        }
    }
    return nullptr;
}

Button* FindButton(Node* from) {
    for (Node* n = from; n; n = n->parent()) {
        if (auto* b = n->GetComponent<Button>(); b && b->enabled()) return b;
    }
    return nullptr;
}

bool InsideMasks(const Node& node, Vector2 screen) {
    for (const Node* n = node.parent(); n; n = n->parent()) {
        if (!n->GetComponent<RectMask>()) continue;
        if (auto* rt = n->GetComponent<RectTransform>(); rt && !rt->screenRect().Contains(screen)) return false;
    }
    return true;
}

void Collect(Node& node, Vector2 screen, std::vector<Graphic*>& hits) {
    if (!node.activeInHierarchy() || node.IsDestroyPending()) return;
    if (!CanvasGroup::BlocksRaycastsAt(node)) return;
    auto* rect = node.GetComponent<RectTransform>();
    if (rect) {
        for (auto* g : node.GetComponents<Graphic>()) {
            if (g->enabled() && g->raycastTarget && rect->screenRect().Contains(screen) && InsideMasks(node, screen))
                hits.push_back(g);
        }
    }
    for (size_t i = 0; i < node.childCount(); ++i) Collect(node.GetChild(i), screen, hits);
}

PointerEventData MakeEvent(Vector2 position) {
    auto& s = State();
    PointerEventData e;
    e.position = position;
    e.pressPosition = s.pressPosition;
    e.delta = position - s.lastPosition;
    e.clickCount = s.clickCount;
    e.shift = s.shift;
    return e;
}

}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<Graphic*> hits;  // in draw order, topmost last
    for (Canvas* canvas : Canvas::AllInDrawOrder()) Collect(canvas->node(), screen, hits);
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Graphic* EventSystem::RaycastTop(Vector2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::IsPointerOverUI() { return RaycastTop(Input::mousePosition()) != nullptr; }

void EventSystem::Process(const std::vector<Input::Event>& events) {
    auto& s = State();
    for (const auto& e : events) {
        switch (e.type) {
            case Input::EventType::PointerDown: {
                s = PointerState{};
                s.down = true;
                s.pressPosition = s.lastPosition = e.position;
                s.clickCount = CountClick(e);
                s.shift = e.shift;
                Graphic* top = RaycastTop(e.position);
                if (!top) break;
                Node* hit = &top->node();
                s.button = FindButton(hit);
                s.eligibleForClick = static_cast<bool>(s.button);
                if (s.button && s.button->IsInteractable()) s.button->SetPressed(true);
                s.handler = FindHandler(hit, false);
                s.dragHandler = FindHandler(hit, true);
                if (auto* h = AsHandler(s.handler.Get())) h->OnPointerDown(MakeEvent(e.position));
                break;
            }
            case Input::EventType::PointerMove: {
                if (!s.down) break;
                if (!s.dragging && s.dragHandler &&
                    glm::length(e.position - s.pressPosition) >= kDragThresholdPixels) {
                    s.dragging = true;
                    // A drag taken by something other than the button cancels its click.
                    if (s.button && &s.button->node() != &s.dragHandler->node()) {
                        s.eligibleForClick = false;
                        s.button->SetPressed(false);
                    }
                    if (auto* h = AsHandler(s.dragHandler.Get())) h->OnBeginDrag(MakeEvent(e.position));
                }
                if (s.dragging) {
                    if (auto* h = AsHandler(s.dragHandler.Get())) h->OnDrag(MakeEvent(e.position));
                }
                s.lastPosition = e.position;
                break;
            }
            case Input::EventType::PointerUp: {
                if (!s.down) break;
                if (s.dragging && e.position != s.lastPosition) {
                    if (auto* h = AsHandler(s.dragHandler.Get())) h->OnDrag(MakeEvent(e.position));
                    s.lastPosition = e.position;
                }
                if (auto* h = AsHandler(s.handler.Get())) h->OnPointerUp(MakeEvent(e.position));
                Ref<Button> pressed = s.button;
                bool click = false;
                if (pressed && s.eligibleForClick) {
                    pressed->SetPressed(false);
                    Graphic* top = RaycastTop(e.position);
                    click = top && FindButton(&top->node()) == pressed.Get() && pressed->IsInteractable();
                }
                if (s.dragging) {
                    if (auto* h = AsHandler(s.dragHandler.Get())) h->OnEndDrag(MakeEvent(e.position));
                }
                s = PointerState{};
                if (click && pressed) pressed->Invoke();
                break;
            }
            case Input::EventType::Key: case Input::EventType::Text: break;
        }
    }
}

void EventSystem::Reset() {
    State() = PointerState{};
    Last() = LastPress{};
}
