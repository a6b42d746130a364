#pragma once
// Everything alive in the running game: the root nodes (of the loaded scene and those kept across
// loads), the registered behaviours, and what is to be destroyed at the end of the frame. The main
// loop drives the frame phases; game code reaches it only through Node, Behaviour and SceneManager.

#include <memory>
#include <vector>

class Node;
class Behaviour;
class Component;

class World {
public:
    static World& Get();

    const std::vector<std::unique_ptr<Node>>& roots() const { return _roots; }

    // Frame phases, in the order the main loop calls them.
    void StartPending();
    void UpdateAll();
    void TickRoutines(bool endOfFrame);
    void LateUpdateAll();
    // Destroys what Destroy marked this frame.
    void FlushDestroyed();

    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    // Destroys every root not kept across loads (now, not deferred).
    void DestroySceneRoots();
    // Destroys everything (end of the run, or between tests).
    void Clear();

    size_t behaviourCount() const;

private:
    friend class Node;
    friend class Behaviour;
    friend class Component;
    void AddRoot(std::unique_ptr<Node> node);
    std::unique_ptr<Node> TakeRoot(Node& node);
    void Register(Behaviour& behaviour);
    void Unregister(Behaviour& behaviour);
    void MarkDestroy(Node& node);
    void MarkRemove(Component& component);
    // Sends OnDisable/OnDestroy through the subtree, children first, then frees it.
    void DestroyNow(Node& node);
    void Teardown(Node& node);

    std::vector<std::unique_ptr<Node>> _roots;
    std::vector<Behaviour*> _behaviours;
    std::vector<Node*> _pendingDestroy;
    std::vector<Component*> _pendingRemove;
    bool _hasHoles = false;
};
