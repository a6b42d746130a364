#pragma once
// A component with the game's life cycle: Awake when it first becomes active, OnEnable/OnDisable,
// Start before its first Update, Update and LateUpdate every frame while active and enabled,
// OnDestroy when its node goes, and the application's pause and quit. Controllers and long-lived
// services are behaviours. A behaviour owns the routines it starts; deactivating or destroying its
// node ends them (disabling the behaviour alone does not, as on the phone runtime).

#include <string>
#include <string_view>

#include "platform/Node.h"
#include "platform/Routine.h"

class Behaviour : public Component {
public:
    Behaviour() { _activationHooks = true; }
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Starts `routine` now (it runs up to its first wait). The name (a literal) lets StopRoutine end it.
    void StartRoutine(Routine routine, const char* name = "");
    void StopRoutine(std::string_view name) { _routines.Stop(name); }
    void StopAllRoutines() { _routines.StopAll(); }
    bool IsRoutineRunning(std::string_view name) const { return _routines.IsRunning(name); }
    bool IsRoutineRunning(const char* name) const { return _routines.IsRunning(name); }

protected:
    // Called just before Awake and just after OnDestroy: RegisteredInstance<T> sets and clears
    // T::_instance here, so the registration spans exactly the awake life.
    virtual void RegisterInstance() {}
    virtual void UnregisterInstance() {}

    void OnAttached() override;
    void OnActivated() override;
    void OnDeactivated(bool byNode) override;
    void OnDetached() override;
    void OnHierarchyState(bool active) override;

private:
    friend class World;
    bool _awoken = false;
    bool _started = false;
    bool _enableSent = false;
    bool _listed = false;
    uint64_t _seq = 0;       // registration order; 0 when not registered
    int64_t _joinIndex = -1;  // index in World::_joining while waiting there
    RoutineRunner _routines;
};
