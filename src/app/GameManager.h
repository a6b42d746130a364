#pragma once
// Starts the application once per run: brings up the long-lived services in their fixed order
// (ads, progress, analytics, push messages, constants and treasure, language, music, haptics),
// switches multi-touch off, and saves the progress locally whenever the application is paused.
// Created on first use (by the title scene) on a node "GameManager" kept across scene loads.

#include "platform/Behaviour.h"
#include "platform/services/Subscription.h"

class GameManager : public Behaviour {
public:
    static GameManager& GetSharedInstance();
    static bool HasInstance() { return static_cast<bool>(_instance); }

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void StartUp();

    static inline Ref<GameManager> _instance;
    Subscription _tokenSubscription, _messageSubscription;
};
