#include "world/BackgroundManager.h"

#include "board/PlayHooks.h"
#include "platform/ParticleEffect.h"

void BackgroundManager::Awake() {
    _instance = this;
    // The result screen celebrates a landmark through this hook.
    PlayHooks::BackgroundManager::SetOnFirework.fn = [] {
        if (_instance) _instance->SetOnFirework();
    };
}

void BackgroundManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void BackgroundManager::SetOnFirework() {
    if (!_fireworkObj) return;
    _fireworkObj->SetActive(true);
    for (const auto& child : _fireworkObj->children()) {
        if (auto* effect = child->GetComponent<ParticleEffect>()) effect->Play();
    }
}

void BackgroundManager::SetOffFireWork() {
    if (!_fireworkObj) return;
    for (const auto& child : _fireworkObj->children()) {
        if (auto* effect = child->GetComponent<ParticleEffect>()) effect->Stop();
    }
}
