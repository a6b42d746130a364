#pragma once
// A scene object: a name, an active flag, a transform, a parent with owned children, a layer, a
// tag and owned components. Root nodes belong to the loaded scene (or, when kept across loads, to
// the application). Nodes and components are destroyed at the end of the frame in which Destroy
// was called, so a handler can remove its own panel safely.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

class Node;
class Component;
class Behaviour;

// Position, rotation and scale of a node relative to its parent; world values are derived.
class Transform {
public:
    explicit Transform(Node& node) : _node(node) {}

    const Vector3& localPosition() const { return _localPosition; }
    const Quaternion& localRotation() const { return _localRotation; }
    const Vector3& localScale() const { return _localScale; }
    Vector3 localEulerAngles() const;

    void SetLocalPosition(const Vector3& p) {
        _localPosition = p;
        MarkDirty();
    }
    void SetLocalRotation(const Quaternion& q) {
        _localRotation = q;
        MarkDirty();
    }
    void SetLocalEulerAngles(const Vector3& degrees);
    void SetLocalScale(const Vector3& s) {
        _localScale = s;
        MarkDirty();
    }

    const Matrix4& localMatrix() const;
    // Kept until this transform or an ancestor changes.
    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    // Kept, as the world matrix is, until this transform or an ancestor changes.
    Vector3 position() const {
        if (_positionDirty) ComputePosition();
        return _position;
    }
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& world);
    void SetRotation(const Quaternion& world);

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3(0, 1, 0));

private:
    friend class Node;
    // The local values changed: both matrices are made again when next asked for.
    void MarkDirty();
    // Something above moved. Marking stops at a dirty transform with no clean descendant and no
    // kept position: all below it are dirty already.
    void MarkWorldDirty();
    void ComputePosition() const;

    Node& _node;
    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};
    mutable Matrix4 _local{1.0f};
    mutable Matrix4 _world{1.0f};
    mutable bool _localDirty = true;
    mutable bool _dirty = true;
    mutable bool _cleanBelow = false;  // a descendant's world matrix was made since this was marked
    // The world position, made from the parent's world matrix when asked for; a kept one makes the
    // next mark walk on below, so the positions under it are dropped too.
    mutable Vector3 _position{0, 0, 0};
    mutable bool _positionDirty = true;
};

class Node : public Object {
public:
    // A new active node under `parent`, or a root of the loaded scene when there is none.
    static Node& Create(std::string_view name, Node* parent = nullptr);
    // Deferred to the end of the frame. Safe to call twice.
    static void Destroy(Node* node);
    static void Destroy(Node& node) { Destroy(&node); }
    static void DontDestroyOnLoad(Node& node);
    // A node by path from the roots ("Canvas/PopupUI/OkButton"); inactive nodes are found too.
    static Node* FindPath(std::string_view path);

    ~Node() override;

    const std::string& name() const { return _name; }
    void SetName(std::string_view name) { _name = name; }
    bool activeSelf() const { return _activeSelf; }
    // Kept up to date by SetActive and SetParent rather than walked up each time.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyPending() const { return _destroyPending; }
    bool keptAcrossLoads() const;

    int layer = 0;
    std::string tag;
    Transform transform{*this};

    Node* parent() const { return _parent; }
    // Moves this node under `parent` (a root when null), appended as the last child.
    void SetParent(Node* parent, bool worldPositionStays = true);
    size_t childCount() const { return _children.size(); }
    Node& GetChild(size_t index) const { return *_children.at(index); }
    const std::vector<std::unique_ptr<Node>>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A descendant by path of child names, "A/B/C"; null when any step is missing.
    Node* Find(std::string_view path) const;
    // "Root/Child/Grandchild".
    std::string Path() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    void RemoveComponent(Component& component);  // deferred like Destroy

private:
    friend class World;
    friend class Component;
    friend class Transform;
    explicit Node(std::string_view name);
    void AttachComponent(std::unique_ptr<Component> component);
    void PropagateActive(bool wasActive);
    void SetHierarchyState(bool active);
    void Notify(bool wasActive);
    void SetHierarchyFlags(bool active);
    void MarkHooksBelow();

    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    // Some component here or below has activation hooks (kept once set: a removal leaves it on).
    bool _hooksBelow = false;
    bool _destroyPending = false;
    bool _keepOnLoad = false;
    bool _freeing = false;  // torn down in the current flush, freed with its parent's sweep
    bool _sweep = false;    // a parent collected for that sweep
    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

// Something attached to a node. Lives exactly as long as its node (or until removed).
class Component : public Object {
public:
    ~Component() override = default;
    Node& node() const { return *_node; }
    Transform& transform() const { return _node->transform; }
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an active node.
    bool isActiveAndEnabled() const { return _enabled && _node->activeInHierarchy(); }

protected:
    Component() = default;
    // Hooks for the node's life; Behaviour turns them into the game's callbacks.
    virtual void OnAttached() {}
    virtual void OnActivated() {}
    // byNode: the node (or an ancestor) went inactive, not just this component.
    virtual void OnDeactivated(bool /*byNode*/) {}
    virtual void OnDetached() {}
    // The node's active-in-hierarchy state changed; sent to all before any OnActivated/OnDeactivated.
    virtual void OnHierarchyState(bool /*active*/) {}
    // Set by a component that overrides the hooks above, so a node of plain components skips them.
    bool _activationHooks = false;

private:
    friend class Node;
    friend class World;
    Node* _node = nullptr;
    bool _enabled = true;
    bool _removePending = false;
};

template <class T, class... Args>
T& Node::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
}

template <class T>
T* Node::GetComponent() const {
    for (const auto& c : _components) {
        if (c->_removePending) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components) {
        if (c->_removePending) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : _children) {
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    auto mine = GetComponents<T>();
    out.insert(out.end(), mine.begin(), mine.end());
    for (const auto& child : _children) {
        auto sub = child->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->_parent) {
        if (auto* t = n->GetComponent<T>()) return t;
    }
    return nullptr;
}
