#include "platform/Node.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Behaviour.h"
#include "platform/Debug.h"
#include "platform/World.h"

// ---- Transform ----

Vector3 Transform::localEulerAngles() const { return Math::EulerAngles(_localRotation); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    _localRotation = Math::Euler(degrees);
    MarkDirty();
}

void Transform::MarkDirty() {
    _localDirty = true;
    MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
    if (_dirty && !_cleanBelow && _positionDirty) return;
    _dirty = true;
    _cleanBelow = false;
    _positionDirty = true;
    for (const auto& child : _node._children) child->transform.MarkWorldDirty();
}

const Matrix4& Transform::localMatrix() const {
    if (_localDirty) {
        Matrix4 m = glm::translate(Matrix4(1.0f), _localPosition);
        m *= glm::mat4_cast(_localRotation);
        _local = glm::scale(m, _localScale);
        _localDirty = false;
    }
    return _local;
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (_dirty) {
        // Multiplied from this node up, in the order the world matrix has always been made, so
        // cached values are bit for bit what an uncached walk gives (pictures stay the same).
        Matrix4 m = localMatrix();
        for (Node* p = _node.parent(); p; p = p->parent()) {
            m = p->transform.localMatrix() * m;
            p->transform._cleanBelow = true;
        }
        _world = m;
        _dirty = false;
    }
    return _world;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

void Transform::ComputePosition() const {
    _position = _node.parent() ? _node.parent()->transform.TransformPoint(_localPosition) : _localPosition;
    _positionDirty = false;
}

Quaternion Transform::rotation() const {
    Quaternion q = _localRotation;
    for (Node* p = _node.parent(); p; p = p->parent()) q = p->transform._localRotation * q;
    return q;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = _localScale;
    for (Node* p = _node.parent(); p; p = p->parent()) s *= p->transform._localScale;
    return s;
}

void Transform::SetPosition(const Vector3& world) {
    SetLocalPosition(_node.parent() ? _node.parent()->transform.InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quaternion& world) {
    SetLocalRotation(_node.parent() ? glm::inverse(_node.parent()->transform.rotation()) * world : world);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 dir = worldTarget - position();
    if (glm::length(dir) < 1e-6f) return;
    // Left-handed: forward is +z.
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

// ---- Node ----

Node::Node(std::string_view name) : _name(name) {}

Node::~Node() {
    // Children first, then own components, so nothing sees a half-destroyed parent.
    _children.clear();
    _components.clear();
}

Node& Node::Create(std::string_view name, Node* parent) {
    std::unique_ptr<Node> node(new Node(name));
    Node& ref = *node;
    if (parent) {
        ref._parent = parent;
        ref._activeInHierarchy = parent->_activeInHierarchy;
        parent->_children.push_back(std::move(node));
    } else {
        World::Get().AddRoot(std::move(node));
    }
    return ref;
}

void Node::Destroy(Node* node) {
    if (!node || node->_destroyPending) return;
    node->_destroyPending = true;
    World::Get().MarkDestroy(*node);
}

void Node::DontDestroyOnLoad(Node& node) {
    Node* root = &node;
    while (root->_parent) root = root->_parent;
    root->_keepOnLoad = true;
}

bool Node::keptAcrossLoads() const {
    const Node* root = this;
    while (root->_parent) root = root->_parent;
    return root->_keepOnLoad;
}

Node* Node::FindPath(std::string_view path) {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& root : World::Get().roots()) {
        if (root->_destroyPending || root->_name != first) continue;
        if (slash == std::string_view::npos) return root.get();
        if (Node* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Node::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool wasActive = _activeInHierarchy;
    _activeSelf = active;
    bool now = active && (!_parent || _parent->_activeInHierarchy);
    if (now == wasActive) return;
    if (!_hooksBelow) {
        // Nothing in the subtree listens (a tier's picture): only the kept flags move.
        SetHierarchyFlags(now);
        return;
    }
    PropagateActive(wasActive);
}

void Node::SetHierarchyFlags(bool active) {
    _activeInHierarchy = active;
    for (const auto& child : _children) {
        if (child->_activeSelf) child->SetHierarchyFlags(active);
    }
}

void Node::MarkHooksBelow() {
    for (Node* n = this; n && !n->_hooksBelow; n = n->_parent) n->_hooksBelow = true;
}

void Node::SetHierarchyState(bool active) {
    _activeInHierarchy = active;
    for (const auto& c : _components) c->OnHierarchyState(active);
    for (const auto& child : _children) {
        if (child->_activeSelf) child->SetHierarchyState(active);
    }
}

void Node::PropagateActive(bool wasActive) {
    // The whole subtree's state first, so callbacks below see it settled.
    SetHierarchyState(!wasActive);
    Notify(wasActive);
}

void Node::Notify(bool wasActive) {
    // Only nodes whose own flag is on change state with their parent.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (wasActive) c.OnDeactivated(true);
        else c.OnActivated();
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        if (_children[i]->_activeSelf) _children[i]->Notify(wasActive);
    }
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    for (Node* p = newParent; p; p = p->_parent) {
        if (p == this) {
            Debug::LogError("SetParent would make " + _name + " its own ancestor; ignored");
            return;
        }
    }
    Vector3 worldPos = transform.position();
    Quaternion worldRot = transform.rotation();
    Vector3 worldScale = transform.lossyScale();
    bool wasActive = _activeInHierarchy;

    std::unique_ptr<Node> self;
    if (_parent) {
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = World::Get().TakeRoot(*this);
    }
    _parent = newParent;
    if (newParent) {
        newParent->_children.push_back(std::move(self));
        if (_hooksBelow) newParent->MarkHooksBelow();
    } else {
        World::Get().AddRoot(std::move(self));
    }
    transform.MarkWorldDirty();
    if (worldPositionStays) {
        transform.SetPosition(worldPos);
        transform.SetRotation(worldRot);
        Vector3 parentScale = newParent ? newParent->transform.lossyScale() : Vector3(1);
        transform.SetLocalScale(worldScale / glm::max(glm::abs(parentScale), Vector3(1e-6f)) *
                                glm::sign(parentScale + Vector3(1e-12f)));
    }
    bool now = _activeSelf && (!newParent || newParent->_activeInHierarchy);
    if (now != wasActive) PropagateActive(wasActive);
}

int Node::GetSiblingIndex() const {
    if (!_parent) return 0;
    const auto& s = _parent->_children;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    int from = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (from == index) return;
    auto self = std::move(s[from]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + index, std::move(self));
}

void Node::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()) - 1);
}

Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : current->_children) {
            if (!child->_destroyPending && child->_name == part) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

std::string Node::Path() const {
    std::string path = _name;
    for (const Node* p = _parent; p; p = p->_parent) path = p->_name + "/" + path;
    return path;
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref._node = this;
    _components.push_back(std::move(component));
    if (ref._activationHooks) MarkHooksBelow();
    ref.OnAttached();
}

void Node::RemoveComponent(Component& component) {
    if (component._removePending) return;
    component._removePending = true;
    World::Get().MarkRemove(component);
}

// ---- Component ----

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    bool active = _node && _node->activeInHierarchy();
    if (active && !enabled) OnDeactivated(false);
    _enabled = enabled;
    if (active && enabled) OnActivated();
}
