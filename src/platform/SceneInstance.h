#pragma once
// The one registration of a scene-bound controller: set as it wakes, cleared as it is destroyed,
// so a caller in another scene asks `Get()` and finds nothing rather than a dangling pointer.
//
//   if (auto* play = PlaySceneManager::_instance.Get()) play->SetOnOffInput(false);
//
// A behaviour that other scene objects must find derives from `RegisteredInstance<T>` (below)
// instead of writing the Set/Clear pair by hand. Tests install a fake the same way, through `Set`,
// and it is cleared with its node.

#include "platform/Behaviour.h"

template <class T>
class SceneInstance {
  public:
    void Set(T* instance) { _ptr = instance; }
    // Only the registered object clears it: a second copy being destroyed leaves the first.
    void Clear(const T* instance) {
        if (_ptr == instance) _ptr = nullptr;
    }
    T* Get() const { return _ptr; }
    explicit operator bool() const { return _ptr != nullptr; }
    // For callers that hold it by the behaviour's own rule (the same scene built it).
    T* operator->() const { return _ptr; }

  private:
    T* _ptr = nullptr;
};

// Registers T in `T::_instance` just before its Awake and clears it just after its OnDestroy, as
// SuperTux's Currenton<T> does for its constructor and destructor:
//
//   class PlaySceneManager : public RegisteredInstance<PlaySceneManager> { ... };
//
// `Base` is the behaviour T would otherwise derive from.
template <class T, class Base = Behaviour>
class RegisteredInstance : public Base {
  public:
    static inline SceneInstance<T> _instance;

  protected:
    void RegisterInstance() override { _instance.Set(static_cast<T*>(this)); }
    void UnregisterInstance() override { _instance.Clear(static_cast<T*>(this)); }
};
