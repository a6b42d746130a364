/*
 * Owns the root nodes and takes the listed behaviours through each frame phase in registration
 * order. Behaviours that become active wait in `_joining` and are merged by number into the sorted
 * `_listed`; one that leaves only blanks its entry, so a walk under way keeps its index. When
 * entries do shift, `_generation` changes and the walk finds its place again. Nodes and components
 * marked for destruction stay until FlushDestroyed detaches and frees them.
 */
#include "platform/World.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/Node.h"

World& World::Get() {
    static World world;
    return world;
}

void World::AddRoot(std::unique_ptr<Node> node) { _roots.push_back(std::move(node)); }

std::unique_ptr<Node> World::TakeRoot(Node& node) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](const auto& r) { return r.get() == &node; });
    if (it == _roots.end()) return nullptr;
    auto owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

// The number fixes the behaviour's place in each walk until it is unregistered. Counting starts at
// 1, which leaves 0 to mean not registered.
void World::Register(Behaviour& behaviour) {
    behaviour._seq = _nextSeq++;
    ++_registered;
    if (behaviour.node().activeInHierarchy()) SetListed(behaviour, true);
}

// SetListed has to run while `_seq` is still set, as it searches by that number and ignores 0. A
// second call returns at once, so the count drops only once.
void World::Unregister(Behaviour& behaviour) {
    if (!behaviour._seq) return;
    SetListed(behaviour, false);
    behaviour._seq = 0;
    --_registered;
}

void World::SetListed(Behaviour& b, bool listed) {
    if (!b._seq || b._listed == listed) return;
    b._listed = listed;
    if (listed) {
        b._joinIndex = static_cast<int64_t>(_joining.size());
        _joining.push_back({b._seq, &b});
    } else if (b._joinIndex >= 0) {
        // Blanked, not erased: erasing would shift the later entries and make their `_joinIndex`
        // wrong.
        _joining[static_cast<size_t>(b._joinIndex)].behaviour = nullptr;
        b._joinIndex = -1;
    } else {
        // A blanked entry keeps its number, so the list stays sorted and a binary search works
        // with holes in it.
        auto it = std::lower_bound(_listed.begin(), _listed.end(), b._seq,
                                   [](const Entry& e, uint64_t seq) { return e.seq < seq; });
        if (it != _listed.end() && it->behaviour == &b) {
            it->behaviour = nullptr;
            _hasHoles = true;
        }
    }
}

void World::MergeJoining() {
    if (_joining.empty()) return;
    std::erase_if(_joining, [](const Entry& e) { return !e.behaviour; });
    std::sort(_joining.begin(), _joining.end(), [](const Entry& a, const Entry& b) { return a.seq < b.seq; });
    for (Entry& e : _joining) e.behaviour->_joinIndex = -1;
    if (_listed.empty() || _joining.empty() || _listed.back().seq < _joining.front().seq) {
        // New behaviours: the common case, appended in place.
        _listed.insert(_listed.end(), _joining.begin(), _joining.end());
    } else {
        // Also the way back for a behaviour that returns under its old number. With 1, a hole at 2
        // and 5 listed, and 2 and 7 joining, the result is 1, 2, 5, 7: the hole is dropped.
        std::vector<Entry> merged;
        merged.reserve(_listed.size() + _joining.size());
        size_t j = 0;
        for (const Entry& e : _listed) {
            while (j < _joining.size() && _joining[j].seq < e.seq) merged.push_back(_joining[j++]);
            if (e.behaviour) merged.push_back(e);
        }
        merged.insert(merged.end(), _joining.begin() + static_cast<std::ptrdiff_t>(j), _joining.end());
        _listed.swap(merged);
        ++_generation;
    }
    _joining.clear();
}

// Visits every listed behaviour once in registration order. One listed during the walk is
// visited if it comes after the current one, as a plain index walk over all behaviours would.
template <class F>
void World::ForEachListed(F&& f) {
    MergeJoining();
    uint64_t generation = _generation, last = 0;
    size_t i = 0;
    for (;;) {
        if (!_joining.empty()) MergeJoining();
        // The index is stale after such a merge, so go on at the first number above the last one
        // visited. After 4, a returning 2 is passed over and a returning 6 is still reached.
        if (generation != _generation) {
            generation = _generation;
            i = static_cast<size_t>(std::upper_bound(_listed.begin(), _listed.end(), last,
                                                     [](uint64_t seq, const Entry& e) { return seq < e.seq; }) -
                                    _listed.begin());
        }
        if (i >= _listed.size()) break;
        Behaviour* b = _listed[i].behaviour;
        // Taken from the entry before the call, since the handler may unregister the behaviour and
        // so zero its own number.
        last = _listed[i].seq;
        ++i;
        if (b) f(*b);
    }
}

size_t World::behaviourCount() const { return _registered; }

void World::StartPending() {
    ForEachListed([](Behaviour& b) {
        if (!b._started && b.isActiveAndEnabled()) {
            // Set before the call, so a walk begun from within Start does not start it twice.
            b._started = true;
            b.Start();
        }
    });
}

void World::UpdateAll() {
    ForEachListed([](Behaviour& b) {
        if (b._started && b.isActiveAndEnabled()) b.Update();
    });
}

void World::TickRoutines(bool endOfFrame) {
    ForEachListed([endOfFrame](Behaviour& b) {
        // Looks at the node alone: this walk does not skip the routines of a behaviour that is
        // merely disabled.
        if (!b._routines.Empty() && b.node().activeInHierarchy()) b._routines.Tick(endOfFrame);
    });
}

void World::LateUpdateAll() {
    ForEachListed([](Behaviour& b) {
        if (b._started && b.isActiveAndEnabled()) b.LateUpdate();
    });
}

void World::BroadcastApplicationPause(bool paused) {
    ForEachListed([paused](Behaviour& b) {
        if (b.isActiveAndEnabled()) b.OnApplicationPause(paused);
    });
}

void World::BroadcastApplicationQuit() {
    ForEachListed([](Behaviour& b) {
        if (b.isActiveAndEnabled()) b.OnApplicationQuit();
    });
}

void World::MarkDestroy(Node& node) { _pendingDestroy.push_back(&node); }
void World::MarkRemove(Component& component) { _pendingRemove.push_back(&component); }

void World::Teardown(Node& node) {
    for (auto& child : node._children) Teardown(*child);
    for (auto& component : node._components) {
        component->OnDetached();
    }
}

void World::FlushDestroyed() {
    // Handlers may destroy more while we go; loop until quiet.
    while (!_pendingRemove.empty() || !_pendingDestroy.empty()) {
        // With the list moved out, handlers can mark more without disturbing this loop. Components
        // go before nodes, so one marked along with its node is already gone when Teardown runs.
        auto removes = std::move(_pendingRemove);
        _pendingRemove.clear();
        for (Component* c : removes) {
            Node& owner = c->node();
            c->OnDetached();
            std::erase_if(owner._components, [c](const auto& p) { return p.get() == c; });
        }
        auto destroys = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        // Drop entries whose ancestor is also going: destroying the ancestor frees them.
        std::vector<Node*> tops;
        for (Node* n : destroys) {
            bool covered = false;
            for (Node* p = n->_parent; p && !covered; p = p->_parent) covered = p->_destroyPending;
            if (!covered) tops.push_back(n);
        }
        // Every subtree hears of its end before any is freed; then each parent drops its freed
        // children in one pass, so destroying many siblings stays linear.
        for (Node* n : tops) n->_freeing = true;
        for (Node* n : tops) Teardown(*n);
        std::vector<Node*> parents;
        bool roots = false;
        for (Node* n : tops) {
            if (!n->_parent) {
                roots = true;
            } else if (!n->_parent->_sweep) {
                // Notes a parent once, however many children it loses. A top had no marked
                // ancestor, so no parent noted here is freed in this round.
                n->_parent->_sweep = true;
                parents.push_back(n->_parent);
            }
        }
        auto freeing = [](const std::unique_ptr<Node>& c) { return c->_freeing; };
        for (Node* p : parents) {
            p->_sweep = false;
            std::erase_if(p->_children, freeing);
        }
        if (roots) std::erase_if(_roots, freeing);
    }
    if (_hasHoles) {
        std::erase_if(_listed, [](const Entry& e) { return !e.behaviour; });
        ++_generation;
        _hasHoles = false;
    }
}

void World::DestroySceneRoots() {
    for (auto& root : _roots) {
        if (!root->_keepOnLoad && !root->_destroyPending) Node::Destroy(root.get());
    }
    FlushDestroyed();
}

void World::Clear() {
    // Takes the kept roots too. `_nextSeq` runs on, so numbers are not used again.
    for (auto& root : _roots) Node::Destroy(root.get());
    FlushDestroyed();
    _roots.clear();
    _listed.clear();
    _joining.clear();
}
