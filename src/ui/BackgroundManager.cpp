#include "ui/BackgroundManager.h"

#include "platform/ParticleEffect.h"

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
