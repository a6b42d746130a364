#include "platform/Behaviour.h"

#include "platform/World.h"

void Behaviour::StartRoutine(Routine routine, const char* name) {
    if (!node().activeInHierarchy()) return;  // as on the phone runtime: inactive objects start none
    _routines.Start(std::move(routine), name);
}

void Behaviour::OnAttached() {
    World::Get().Register(*this);
    if (node().activeInHierarchy()) OnActivated();
}

void Behaviour::OnHierarchyState(bool active) { World::Get().SetListed(*this, active); }

void Behaviour::OnActivated() {
    if (!node().activeInHierarchy()) return;
    if (!_awoken) {
        _awoken = true;
        RegisterInstance();
        Awake();
    }
    if (enabled() && !_enableSent && node().activeInHierarchy()) {
        _enableSent = true;
        OnEnable();
    }
}

void Behaviour::OnDeactivated(bool byNode) {
    if (_enableSent) {
        _enableSent = false;
        OnDisable();
    }
    if (byNode) _routines.StopAll();
}

void Behaviour::OnDetached() {
    if (_enableSent) {
        _enableSent = false;
        OnDisable();
    }
    _routines.StopAll();
    if (_awoken) {
        OnDestroy();
        UnregisterInstance();
    }
    World::Get().Unregister(*this);
}
