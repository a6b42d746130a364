#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

float Evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
        case Ease::Spring: {
            // A damped spring that overshoots and settles on the target.
            float s = std::sin(t * 3.14159265f * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t;
            return s * (1 + 1.2f * (1 - t));
        }
    }
    return t;
}

struct TweenStore {
    std::vector<std::unique_ptr<Tween>> active;
    std::vector<std::unique_ptr<Tween>> added;  // started during an update, join after it
    bool updating = false;
    static TweenStore& Get() {
        static TweenStore store;
        return store;
    }
};

Tween& Tween::Make(Node& owner, float duration, Ease ease) {
    auto tween = std::unique_ptr<Tween>(new Tween());
    tween->_owner = Ref<Node>(owner);
    tween->_duration = std::max(0.0f, duration);
    tween->_ease = ease;
    Tween& ref = *tween;
    auto& store = TweenStore::Get();
    (store.updating ? store.added : store.active).push_back(std::move(tween));
    return ref;
}

Tween& Tween::Delay(float seconds) {
    _delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::Loops(int count) {
    _loops = count == 0 ? 1 : count;
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
}

bool Tween::Step(float dt) {
    if (_dead) return false;
    if (!_owner) {
        _dead = true;
        return false;
    }
    if (_delay > 0) {
        _delay -= dt;
        if (_delay > 0) return true;
        dt = -_delay;  // the rest of the frame counts towards the tween
        _delay = 0;
    }
    if (!_begun) {
        _begun = true;
        if (_capture && !_capture()) {
            _dead = true;
            return false;
        }
    }
    _elapsed += dt;
    while (true) {
        if (_duration > 0 && _elapsed < _duration) {
            _apply(Evaluate(_ease, _elapsed / _duration));
            return true;
        }
        _apply(1.0f);
        ++_loopsDone;
        if (_loops < 0 || _loopsDone < _loops) {
            _elapsed = _duration > 0 ? _elapsed - _duration : 0;
            _apply(0.0f);
            if (_duration <= 0) return true;  // a zero-length loop restarts once per frame
            continue;
        }
        _dead = true;
        if (_onComplete) {
            auto callback = std::move(_onComplete);
            _onComplete = nullptr;
            callback();
        }
        return false;
    }
}

void Tween::UpdateAll(float deltaTime) {
    auto& store = TweenStore::Get();
    store.updating = true;
    for (size_t i = 0; i < store.active.size(); ++i) store.active[i]->Step(deltaTime);
    store.updating = false;
    std::erase_if(store.active, [](const auto& t) { return t->_dead; });
    for (auto& t : store.added) store.active.push_back(std::move(t));
    store.added.clear();
}

void Tween::Kill(Node& node, bool complete) {
    auto& store = TweenStore::Get();
    auto kill = [&](std::vector<std::unique_ptr<Tween>>& list) {
        for (auto& t : list) {
            if (t->_dead || t->_owner.Get() != &node) continue;
            if (complete) {
                if (!t->_begun && t->_capture) t->_capture();
                t->_begun = true;
                t->_apply(1.0f);
                t->_dead = true;
                if (t->_onComplete) {
                    auto callback = std::move(t->_onComplete);
                    t->_onComplete = nullptr;
                    callback();
                }
            }
            t->_dead = true;
        }
    };
    kill(store.active);
    kill(store.added);
    if (!store.updating) std::erase_if(store.active, [](const auto& t) { return t->_dead; });
}

bool Tween::IsTweening(const Node& node) {
    auto& store = TweenStore::Get();
    for (auto* list : {&store.active, &store.added}) {
        for (auto& t : *list) {
            if (!t->_dead && t->_owner.Get() == &node) return true;
        }
    }
    return false;
}

void Tween::KillAll() {
    auto& store = TweenStore::Get();
    for (auto& t : store.active) t->_dead = true;
    for (auto& t : store.added) t->_dead = true;
    if (!store.updating) {
        store.active.clear();
        store.added.clear();
    }
}

size_t Tween::Count() {
    auto& store = TweenStore::Get();
    return static_cast<size_t>(
        std::count_if(store.active.begin(), store.active.end(), [](const auto& t) { return !t->_dead; }) +
        store.added.size());
}

namespace {
template <class V>
V Mix(const V& a, const V& b, float k) {
    return a * (1.0f - k) + b * k;
}
}  // namespace

// A tween of one property of `target`: `get` reads it when the tween begins, `set` writes the
// value between that start and `to`. Both go through the handle, so a dead target ends the tween.
template <class T, class V, class Get, class Set>
Tween& Tween::Property(Node& owner, T& target, V to, float duration, Ease ease, Get get, Set set) {
    Tween& tween = Make(owner, duration, ease);
    auto start = std::make_shared<V>();
    Ref<T> ref(target);
    tween._capture = [start, ref, get]() {
        T* obj = ref.Get();
        if (!obj) return false;
        *start = get(*obj);
        return true;
    };
    tween._apply = [start, ref, to, set](float k) {
        if (T* obj = ref.Get()) set(*obj, Mix(*start, to, k));
    };
    return tween;
}

Tween& Tween::Move(Node& node, Vector3 worldTarget, float duration, Ease ease) {
    return Property(node, node, worldTarget, duration, ease, [](Node& n) { return n.transform.position(); },
                    [](Node& n, Vector3 v) { n.transform.SetPosition(v); });
}

Tween& Tween::LocalMove(Node& node, Vector3 target, float duration, Ease ease) {
    return Property(node, node, target, duration, ease, [](Node& n) { return n.transform.localPosition(); },
                    [](Node& n, Vector3 v) { n.transform.SetLocalPosition(v); });
}

Tween& Tween::LocalMoveAxis(Node& node, int axis, float target, float duration, Ease ease) {
    return Property(
        node, node, target, duration, ease, [axis](Node& n) { return n.transform.localPosition()[axis]; },
        [axis](Node& n, float v) {
            Vector3 p = n.transform.localPosition();
            p[axis] = v;
            n.transform.SetLocalPosition(p);
        });
}

Tween& Tween::LocalMoveX(Node& node, float target, float duration, Ease ease) {
    return LocalMoveAxis(node, 0, target, duration, ease);
}
Tween& Tween::LocalMoveY(Node& node, float target, float duration, Ease ease) {
    return LocalMoveAxis(node, 1, target, duration, ease);
}
Tween& Tween::LocalMoveZ(Node& node, float target, float duration, Ease ease) {
    return LocalMoveAxis(node, 2, target, duration, ease);
}

Tween& Tween::AnchorPos(RectTransform& rect, Vector2 target, float duration, Ease ease) {
    return Property(rect.node(), rect, target, duration, ease, [](RectTransform& r) { return r.anchoredPosition; },
                    [](RectTransform& r, Vector2 v) { r.anchoredPosition = v; });
}

Tween& Tween::Rotate(Node& node, Vector3 targetEuler, float duration, Ease ease) {
    return Property(node, node, targetEuler, duration, ease,
                    [](Node& n) { return n.transform.localEulerAngles(); },
                    [](Node& n, Vector3 v) { n.transform.SetLocalEulerAngles(v); });
}

Tween& Tween::Scale(Node& node, Vector3 target, float duration, Ease ease) {
    return Property(node, node, target, duration, ease, [](Node& n) { return n.transform.localScale(); },
                    [](Node& n, Vector3 v) { n.transform.SetLocalScale(v); });
}

Tween& Tween::Fade(Graphic& graphic, float targetAlpha, float duration, Ease ease) {
    return Property(graphic.node(), graphic, targetAlpha, duration, ease, [](Graphic& g) { return g.color.a; },
                    [](Graphic& g, float a) { g.color.a = a; });
}

Tween& Tween::Fade(CanvasGroup& group, float targetAlpha, float duration, Ease ease) {
    return Property(group.node(), group, targetAlpha, duration, ease, [](CanvasGroup& g) { return g.alpha; },
                    [](CanvasGroup& g, float a) { g.alpha = a; });
}

Tween& Tween::Color(Graphic& graphic, ::Color target, float duration, Ease ease) {
    Tween& tween = Make(graphic.node(), duration, ease);
    auto start = std::make_shared<::Color>();
    Ref<Graphic> ref(graphic);
    tween._capture = [start, ref]() {
        if (!ref) return false;
        *start = ref->color;
        return true;
    };
    tween._apply = [start, ref, target](float k) {
        if (Graphic* g = ref.Get()) g->color = ::Lerp(*start, target, k);
    };
    return tween;
}

Tween& Tween::Value(Node& owner, float from, float to, float duration, std::function<void(float)> setter,
                    Ease ease) {
    Tween& tween = Make(owner, duration, ease);
    tween._apply = [from, to, setter = std::move(setter)](float k) {
        if (setter) setter(k >= 1.0f ? to : from * (1.0f - k) + to * k);
    };
    return tween;
}
