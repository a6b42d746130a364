#pragma once
// Value animation in game time. A tween moves a property of a node from its value when the tween
// starts (after any delay) to a target over a duration with an ease curve, ends exactly on the
// target and calls its completion once. Tweens belong to their node: they die with it silently.
//
//   Tween::Scale(block, Vector3(1.15f), 0.05f, Ease::OutQuad).OnComplete([] { ... });
//   Tween::LocalMoveY(base, 3.5f, 1.5f).Delay(0.2f);

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

class Node;
class Graphic;
class CanvasGroup;
class RectTransform;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, Spring };

// The eased progress for t in [0, 1]; 0 at 0 and exactly 1 at 1.
float Evaluate(Ease ease, float t);

class Tween {
public:
    static Tween& Move(Node& node, Vector3 worldTarget, float duration, Ease ease = Ease::Linear);
    static Tween& LocalMove(Node& node, Vector3 target, float duration, Ease ease = Ease::Linear);
    static Tween& LocalMoveX(Node& node, float target, float duration, Ease ease = Ease::Linear);
    static Tween& LocalMoveY(Node& node, float target, float duration, Ease ease = Ease::Linear);
    static Tween& LocalMoveZ(Node& node, float target, float duration, Ease ease = Ease::Linear);
    static Tween& AnchorPos(RectTransform& rect, Vector2 target, float duration, Ease ease = Ease::Linear);
    // Local Euler angles in degrees, interpolated per axis (so 0 to 360 turns a full circle).
    static Tween& Rotate(Node& node, Vector3 targetEuler, float duration, Ease ease = Ease::Linear);
    static Tween& Scale(Node& node, Vector3 target, float duration, Ease ease = Ease::Linear);
    static Tween& Scale(Node& node, float target, float duration, Ease ease = Ease::Linear) {
        return Scale(node, Vector3(target), duration, ease);
    }
    static Tween& Fade(Graphic& graphic, float targetAlpha, float duration, Ease ease = Ease::Linear);
    static Tween& Fade(CanvasGroup& group, float targetAlpha, float duration, Ease ease = Ease::Linear);
    static Tween& Color(Graphic& graphic, ::Color target, float duration, Ease ease = Ease::Linear);
    // Any float: `setter` receives from..to; `owner` bounds its life.
    static Tween& Value(Node& owner, float from, float to, float duration, std::function<void(float)> setter,
                        Ease ease = Ease::Linear);
    // As Value, with a plain function given `context` and `data` back: for a tween started often,
    // with no std::function to build. `owner` must not outlive what `context` points to.
    using Setter = void (*)(void* context, std::uint64_t data, float value);
    static Tween& Value(Node& owner, float from, float to, float duration, Setter setter, void* context,
                        std::uint64_t data, Ease ease = Ease::Linear);

    // Ends every tween of `node` (not its children); with `complete`, each jumps to its target and
    // calls its completion first.
    static void Kill(Node& node, bool complete = false);
    static bool IsTweening(const Node& node);
    // Main loop: advance every tween by the frame's game time; endless ones (ambient motion) by
    // the ambient clock's.
    static void UpdateAll(float deltaTime, float ambientDeltaTime);
    static void UpdateAll(float deltaTime) { UpdateAll(deltaTime, deltaTime); }
    static void KillAll();
    static size_t Count();
    // True when every running tween loops forever (ambient motion: a bob, drifting clouds).
    static bool OnlyEndless();

    Tween& Delay(float seconds);
    // Runs the tween `count` times in all (-1 = forever), restarting from its start value.
    Tween& Loops(int count);
    Tween& SetEase(Ease ease);
    Tween& OnComplete(std::function<void()> callback);

    bool IsAlive() const { return !_dead; }

private:
    Tween() = default;
    static Tween& Make(Node& owner, float duration, Ease ease);
    template <class T, class V, class Get, class Set>
    static Tween& Property(Node& owner, T& target, V to, float duration, Ease ease, Get, Set, int axis = 0);
    static Tween& LocalMoveAxis(Node& node, int axis, float target, float duration, Ease ease);
    // Returns false when the owner died.
    bool Step(float deltaTime);

    // A property tween keeps its target, start and end here and reads and writes through two plain
    // functions, so starting one asks the heap for nothing once the pool is warm.
    using Read = bool (*)(Tween&);
    using Write = void (*)(Tween&, float);
    static Tween& Make(Node& owner, float duration, Ease ease, Object* target, Read read, Write write);
    void Apply(float k);
    bool Capture();
    // What a property tween reads and writes: most animate their owner, which needs no handle of its own.
    Object* Target() const;

    Ref<Node> _owner;
    Ref<Object> _target;
    Read _read = nullptr;
    Write _write = nullptr;
    Vector4 _from{0.0f}, _to{0.0f};
    int _axis = 0;
    float _duration = 0;
    float _delay = 0;
    float _elapsed = 0;
    int _loops = 1;
    int _loopsDone = 0;
    bool _begun = false;
    bool _dead = false;
    bool _targetIsOwner = false;
    Ease _ease = Ease::Linear;
    Setter _setter = nullptr;
    void* _context = nullptr;
    std::uint64_t _data = 0;
    std::function<void(float)> _apply;    // Value tweens: the caller's setter of _from.x .. _to.x
    std::function<void()> _onComplete;
    friend struct TweenStore;
};
