#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/Node.h"
#include "platform/TweenProperty.h"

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
    std::vector<std::unique_ptr<Tween>> spare;  // ended ones, reused by the next Make
    bool updating = false;
    // Drops the dead from `active`, keeping a few for reuse.
    void Sweep() {
        // A stable partition by swaps, without the temporary buffer std::stable_partition asks for.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < active.size(); ++i) {
            if (active[i]->_dead) continue;
            if (kept != i) std::swap(active[kept], active[i]);
            ++kept;
        }
        const auto keep = active.begin() + static_cast<std::ptrdiff_t>(kept);
        for (auto it = keep; it != active.end(); ++it) {
            if (spare.size() >= 256) continue;
            // Starts over whole: lets go of its handles and callbacks, and no field keeps an old value.
            **it = Tween();
            spare.push_back(std::move(*it));
        }
        active.erase(keep, active.end());
    }
    static TweenStore& Get() {
        static TweenStore store;
        return store;
    }
};

Tween& Tween::Make(Node& owner, float duration, Ease ease) {
    auto& pool = TweenStore::Get().spare;
    std::unique_ptr<Tween> tween;
    if (pool.empty()) {
        tween = std::unique_ptr<Tween>(new Tween());
    } else {
        tween = std::move(pool.back());
        pool.pop_back();
    }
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
        if (!Capture()) {
            _dead = true;
            return false;
        }
    }
    _elapsed += dt;
    while (true) {
        if (_duration > 0 && _elapsed < _duration) {
            Apply(Evaluate(_ease, _elapsed / _duration));
            return true;
        }
        Apply(1.0f);
        ++_loopsDone;
        if (_loops < 0 || _loopsDone < _loops) {
            _elapsed = _duration > 0 ? _elapsed - _duration : 0;
            Apply(0.0f);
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

void Tween::UpdateAll(float deltaTime, float ambientDeltaTime) {
    auto& store = TweenStore::Get();
    store.updating = true;
    for (size_t i = 0; i < store.active.size(); ++i) {
        Tween& t = *store.active[i];
        t.Step(t._loops < 0 ? ambientDeltaTime : deltaTime);
    }
    store.updating = false;
    store.Sweep();
    for (auto& t : store.added) store.active.push_back(std::move(t));
    store.added.clear();
}

void Tween::Kill(Node& node, bool complete) {
    auto& store = TweenStore::Get();
    bool killed = false;
    auto kill = [&](std::vector<std::unique_ptr<Tween>>& list) {
        for (auto& t : list) {
            if (t->_dead || !t->_owner.Is(&node)) continue;
            killed = true;
            if (complete) {
                if (!t->_begun) t->Capture();
                t->_begun = true;
                t->Apply(1.0f);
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
    // Between updates only a kill leaves dead tweens in the list.
    if (killed && !store.updating) store.Sweep();
}

bool Tween::IsTweening(const Node& node) {
    auto& store = TweenStore::Get();
    for (auto* list : {&store.active, &store.added}) {
        for (auto& t : *list) {
            if (!t->_dead && t->_owner.Is(&node)) return true;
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

bool Tween::OnlyEndless() {
    auto& store = TweenStore::Get();
    for (auto* list : {&store.active, &store.added}) {
        for (auto& t : *list) {
            if (!t->_dead && t->_loops >= 0) return false;
        }
    }
    return true;
}


Tween& Tween::Make(Node& owner, float duration, Ease ease, Object* target, Read read, Write write) {
    Tween& tween = Make(owner, duration, ease);
    if (target == static_cast<Object*>(&owner)) {
        tween._targetIsOwner = true;
    } else {
        tween._target = Ref<Object>(target);
    }
    tween._read = read;
    tween._write = write;
    return tween;
}

bool Tween::Capture() { return !_read || _read(*this); }

Object* Tween::Target() const { return _targetIsOwner ? static_cast<Object*>(_owner.Get()) : _target.Get(); }

void Tween::Apply(float k) {
    if (_write) {
        _write(*this, k);
        return;
    }
    const float value = k >= 1.0f ? _to.x : _from.x * (1.0f - k) + _to.x * k;
    if (_setter) {
        _setter(_context, _data, value);
    } else if (_apply) {
        _apply(value);
    }
}

Tween& Tween::Move(Node& node, Vector3 worldTarget, float duration, Ease ease) {
    return Property(node, node, worldTarget, duration, ease, [](Node& n, int) { return n.transform.position(); },
                    [](Node& n, Vector3 v, int) { n.transform.SetPosition(v); });
}

Tween& Tween::LocalMove(Node& node, Vector3 target, float duration, Ease ease) {
    return Property(node, node, target, duration, ease, [](Node& n, int) { return n.transform.localPosition(); },
                    [](Node& n, Vector3 v, int) { n.transform.SetLocalPosition(v); });
}

Tween& Tween::LocalMoveAxis(Node& node, int axis, float target, float duration, Ease ease) {
    return Property(
        node, node, target, duration, ease, [](Node& n, int a) { return n.transform.localPosition()[a]; },
        [](Node& n, float v, int a) {
            Vector3 p = n.transform.localPosition();
            p[a] = v;
            n.transform.SetLocalPosition(p);
        },
        axis);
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

Tween& Tween::Rotate(Node& node, Vector3 targetEuler, float duration, Ease ease) {
    return Property(node, node, targetEuler, duration, ease,
                    [](Node& n, int) { return n.transform.localEulerAngles(); },
                    [](Node& n, Vector3 v, int) { n.transform.SetLocalEulerAngles(v); });
}

Tween& Tween::Scale(Node& node, Vector3 target, float duration, Ease ease) {
    return Property(node, node, target, duration, ease, [](Node& n, int) { return n.transform.localScale(); },
                    [](Node& n, Vector3 v, int) { n.transform.SetLocalScale(v); });
}

Tween& Tween::Value(Node& owner, float from, float to, float duration, std::function<void(float)> setter,
                    Ease ease) {
    // The ends travel in the tween and the setter is kept as given: a setter that fits
    // std::function's own storage (a lambda holding a pointer or two) starts the tween without
    // asking the heap.
    Tween& tween = Make(owner, duration, ease);
    tween._from.x = from;
    tween._to.x = to;
    tween._apply = std::move(setter);
    return tween;
}

Tween& Tween::Value(Node& owner, float from, float to, float duration, Setter setter, void* context,
                    std::uint64_t data, Ease ease) {
    Tween& tween = Make(owner, duration, ease);
    tween._from.x = from;
    tween._to.x = to;
    tween._setter = setter;
    tween._context = context;
    tween._data = data;
    return tween;
}
