#pragma once
// The one registration of a scene-bound controller: set as it is created, cleared as it is
// destroyed, so a caller in another scene asks `Get()` and finds nothing rather than a dangling
// pointer. Declared as `static inline SceneInstance<PlaySceneManager> _instance;`.
//
//   void PlaySceneManager::Awake()     { _instance.Set(this); }
//   void PlaySceneManager::OnDestroy() { _instance.Clear(this); }
//   if (auto* play = PlaySceneManager::_instance.Get()) play->SetOnOffInput(false);
//
// Tests install a fake the same way, through `Set`, and it is cleared with its node.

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
