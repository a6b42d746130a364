#include "world/BackgroundPrefab.h"

#include "platform/Light.h"
#include "platform/ParticleEffect.h"
#include "ui/BackgroundManager.h"

ParticleEffect& BackgroundPrefab::Firework(Node& parent, std::string_view name, Vector3 position, float delay) {
    Node& node = Node::Create(name, &parent);
    node.transform.SetLocalPosition(position);
    auto& effect = node.AddComponent<ParticleEffect>();
    effect.SetupFireworks();
    effect.speedMin = 2.2f;
    effect.speedMax = 3.4f;
    effect.startSize = 0.22f;
    effect.endSize = 0.06f;
    effect.gravity = 1.2f;
    effect.burstInterval = 0.55f + delay;
    return effect;
}

BackgroundManager& BackgroundPrefab::Create(Vector3 centre, float spread, Light* sun) {
    Node& background = Node::Create("BackgroundManager");
    auto& manager = background.AddComponent<BackgroundManager>();
    Node& fireworks = Node::Create("Fireworks", &background);
    const float s = spread / 2.0f;
    Firework(fireworks, "Firework_0", centre + Vector3(-1.8f, 0.6f, 0) * s, 0.0f);
    Firework(fireworks, "Firework_1", centre + Vector3(1.7f, 1.0f, 0.3f) * s, 0.15f);
    Firework(fireworks, "Firework_2", centre + Vector3(0.1f, 1.8f, 0.6f) * s, 0.3f);
    fireworks.SetActive(false);
    manager._fireworkObj = fireworks;
    manager._dirLight = sun;
    return manager;
}
