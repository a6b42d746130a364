#pragma once
// Everything alive in the running game: the root nodes (of the loaded scene and those kept across
// loads), the registered behaviours, and what is to be destroyed at the end of the frame. The main
// loop drives the frame phases; game code reaches it only through Node, Behaviour and SceneManager.

#include <cstdint>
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
    // Behaviours on active nodes are listed; a frame walks only those, in registration order.
    void SetListed(Behaviour& behaviour, bool listed);
    void MergeJoining();
    template <class F>
    void ForEachListed(F&& f);
    void MarkDestroy(Node& node);
    void MarkRemove(Component& component);
    // Sends OnDisable/OnDestroy through the subtree, children first.
    void Teardown(Node& node);

    std::vector<std::unique_ptr<Node>> _roots;
    struct Entry {
        uint64_t seq;
        Behaviour* behaviour;  // null: left since the last compaction
    };
    std::vector<Entry> _listed;   // sorted by seq
    std::vector<Entry> _joining;  // listed since the last merge, any order
    uint64_t _nextSeq = 1;
    uint64_t _generation = 0;  // bumped whenever _listed moves its entries
    size_t _registered = 0;
    std::vector<Node*> _pendingDestroy;
    std::vector<Component*> _pendingRemove;
    bool _hasHoles = false;
};
