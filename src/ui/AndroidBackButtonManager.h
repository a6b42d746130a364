#pragma once
// The list of back-key handlers for the whole run. Each shown panel appends its handler and
// removes it when it closes; each scene's main controller empties the list as its scene starts
// and registers its base handler. The back key (Escape) runs the newest handler and removes it,
// except the last one, which stays: a scene's base handler survives any number of presses.
// Created on first use on a node "AndroidBackButtonManager" kept across scene loads.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/Behaviour.h"

class AndroidBackButtonManager : public Behaviour {
public:
    // A handler naming one method of one object. Two are equal when they name the same method of
    // the same object, so a screen removes its handler by building the same callback again. A
    // handler whose object has died does nothing when run.
    class VoidCallback {
    public:
        template <class T>
        static VoidCallback Of(T& object, void (T::*method)()) {
            static_assert(sizeof(method) <= kMethodBytes, "member pointer larger than expected");
            VoidCallback callback;
            callback._object = &object;
            callback._type = std::type_index(typeid(T));
            std::memcpy(callback._method.data(), &method, sizeof(method));
            T* target = &object;
            std::weak_ptr<void> token = object.Token();
            callback._call = [target, token, method] {
                if (!token.expired()) (target->*method)();
            };
            return callback;
        }

        void operator()() const {
            if (_call) _call();
        }
        bool operator==(const VoidCallback& other) const {
            return _object == other._object && _type == other._type && _method == other._method;
        }

    private:
        static constexpr size_t kMethodBytes = 2 * sizeof(void*);
        VoidCallback() = default;
        const void* _object = nullptr;
        std::type_index _type = std::type_index(typeid(void));
        std::array<unsigned char, kMethodBytes> _method{};
        std::function<void()> _call;
    };

    static AndroidBackButtonManager& GetSharedInstance();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Appended at the end; duplicates are allowed.
    void SetBackButtonEvent(const VoidCallback& backButtonEvent);
    // Removes the oldest equal handler; nothing when none is registered.
    void RemoveBackButtonEvent(const VoidCallback& backButtonEvent);
    void ClearBackButtonEvent();
    int GetBackButtonListCount() const { return static_cast<int>(_backButtonEventList.size()); }

private:
    static inline Ref<AndroidBackButtonManager> _sharedInstance;
    std::vector<VoidCallback> _backButtonEventList;
};
