#pragma once
// Base of everything that lives in the scene (nodes and components). Each object carries a token
// that dies with it, so a `Ref` held by a routine, a tween or a callback can tell that its target is
// gone instead of dangling.

#include <memory>

class Object {
public:
    Object() : _token(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<void> Token() const { return _token; }

private:
    std::shared_ptr<void> _token;
};

// A non-owning handle to an Object that reads as null once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _ptr(object) {
        if (object) _token = object->Token();
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return _token.expired() ? nullptr : _ptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Get() == object for a live `object`, without looking at the token of a handle to another.
    bool Is(const T* object) const { return _ptr == object && object && !_token.expired(); }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _ptr = nullptr;
    std::weak_ptr<void> _token;
};
