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

void World::Register(Behaviour& behaviour) { _behaviours.push_back(&behaviour); }

void World::Unregister(Behaviour& behaviour) {
    auto it = std::find(_behaviours.begin(), _behaviours.end(), &behaviour);
    if (it != _behaviours.end()) {
        *it = nullptr;
        _hasHoles = true;
    }
}

size_t World::behaviourCount() const {
    return static_cast<size_t>(std::count_if(_behaviours.begin(), _behaviours.end(), [](auto* b) { return b; }));
}

void World::StartPending() {
    for (size_t i = 0; i < _behaviours.size(); ++i) {
        Behaviour* b = _behaviours[i];
        if (b && !b->_started && b->isActiveAndEnabled()) {
            b->_started = true;
            b->Start();
        }
    }
}

void World::UpdateAll() {
    for (size_t i = 0; i < _behaviours.size(); ++i) {
        Behaviour* b = _behaviours[i];
        if (b && b->_started && b->isActiveAndEnabled()) b->Update();
    }
}

void World::TickRoutines(bool endOfFrame) {
    for (size_t i = 0; i < _behaviours.size(); ++i) {
        Behaviour* b = _behaviours[i];
        if (b && !b->_routines.Empty() && b->node().activeInHierarchy()) b->_routines.Tick(endOfFrame);
    }
}

void World::LateUpdateAll() {
    for (size_t i = 0; i < _behaviours.size(); ++i) {
        Behaviour* b = _behaviours[i];
        if (b && b->_started && b->isActiveAndEnabled()) b->LateUpdate();
    }
}

void World::BroadcastApplicationPause(bool paused) {
    for (size_t i = 0; i < _behaviours.size(); ++i) {
        Behaviour* b = _behaviours[i];
        if (b && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
    }
}

void World::BroadcastApplicationQuit() {
    for (size_t i = 0; i < _behaviours.size(); ++i) {
        Behaviour* b = _behaviours[i];
        if (b && b->isActiveAndEnabled()) b->OnApplicationQuit();
    }
}

void World::MarkDestroy(Node& node) { _pendingDestroy.push_back(&node); }
void World::MarkRemove(Component& component) { _pendingRemove.push_back(&component); }

void World::Teardown(Node& node) {
    for (auto& child : node._children) Teardown(*child);
    for (auto& component : node._components) {
        component->OnDetached();
    }
}

void World::DestroyNow(Node& node) {
    // A node may sit inside a subtree that an earlier entry of this flush already freed.
    Teardown(node);
    if (node._parent) {
        auto& siblings = node._parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &node; });
        if (it != siblings.end()) siblings.erase(it);
    } else {
        TakeRoot(node).reset();
    }
}

void World::FlushDestroyed() {
    // Handlers may destroy more while we go; loop until quiet.
    while (!_pendingRemove.empty() || !_pendingDestroy.empty()) {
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
        for (Node* n : tops) DestroyNow(*n);
    }
    if (_hasHoles) {
        std::erase(_behaviours, nullptr);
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
    for (auto& root : _roots) Node::Destroy(root.get());
    FlushDestroyed();
    _roots.clear();
    _behaviours.clear();
}
