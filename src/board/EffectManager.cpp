#include "board/EffectManager.h"

#include "platform/ParticleEffect.h"

namespace {

constexpr int kClearLowTierEffects = 16;
constexpr double kFireworkLife = 5.0;

ParticleEffect& MakeEffect(Node& parent, std::string_view name) {
    Node& node = Node::Create(name, &parent);
    return node.AddComponent<ParticleEffect>();
}

}  // namespace

EffectManager& EffectManager::Create(Node& parent) {
    Node& root = Node::Create("EffectManager", &parent);
    auto& manager = root.AddComponent<EffectManager>();
    // The undo sweeps a blue shimmer over the whole board.
    ParticleEffect& undo = MakeEffect(root, "UndoEffect");
    undo.SetupSparkle();
    undo.colors = {Color::FromHex("#A7D8F5"), Color::FromHex("#FFFFFF"), Color::FromHex("#6DB3E3")};
    undo.burstCount = 60;
    undo.shapeRadius = 2.2f;
    undo.transform().SetLocalPosition({0, 4.2f, 0});
    manager._undoEffect = &undo;
    ParticleEffect& cleaner = MakeEffect(root, "CleanerEffect");
    cleaner.SetupPuff();
    manager._cleanerEffect = &cleaner;
    ParticleEffect& wand = MakeEffect(root, "MagicWandEffect");
    wand.SetupSparkle();
    wand.colors = {Color::FromHex("#FFE38A"), Color::FromHex("#FFFFFF"), Color::FromHex("#F7A9E0")};
    wand.burstCount = 45;
    wand.bursts = 3;
    wand.burstInterval = 0.15f;
    manager._magicWandEffect = &wand;
    for (int i = 0; i < kClearLowTierEffects; ++i) {
        ParticleEffect& puff = MakeEffect(root, "ClearLowTierEffect_" + std::to_string(i));
        puff.SetupPuff();
        puff.colors = {Color::FromHex("#FFF7EC"), Color::FromHex("#F3DEC6"), Color::FromHex("#BFE3F2")};
        manager._clearLowTierEffect.push_back(&puff);
    }
    manager._fingerFirePrefab = [](Node& p) -> Node& {
        ParticleEffect& firework = MakeEffect(p, "FingerFireWork");
        firework.SetupFireworks();
        firework.Play();
        return firework.node();
    };
    return manager;
}

void EffectManager::PlayUndoEffect() {
    if (_undoEffect) _undoEffect->Play();
}

void EffectManager::PlayCleanerEffect(Vector3 position) {
    if (!_cleanerEffect) return;
    _cleanerEffect->transform().SetPosition(position);
    _cleanerEffect->Play();
}

void EffectManager::PlayMagicWandEffect(Vector3 position) {
    if (!_magicWandEffect) return;
    _magicWandEffect->transform().SetPosition(position + Vector3(0, 0.6f, 0));
    _magicWandEffect->Play();
}

void EffectManager::PlayClearLowTierEffect(Vector3 position) {
    if (_clearLowTierEffect.empty()) return;
    if (_currentClearLowTierEffectIndex >= static_cast<int>(_clearLowTierEffect.size()))
        _currentClearLowTierEffectIndex = 0;
    ParticleEffect* effect = _clearLowTierEffect[static_cast<size_t>(_currentClearLowTierEffectIndex)];
    effect->transform().SetPosition(position);
    effect->Play();
    _currentClearLowTierEffectIndex =
        (_currentClearLowTierEffectIndex + 1) % static_cast<int>(_clearLowTierEffect.size());
}

void EffectManager::PlayFingerFireWork(Vector3 position) {
    if (!_fingerFirePrefab) return;
    Node& copy = _fingerFirePrefab(node());
    copy.transform.SetPosition(position);
    StartRoutine(DestroyLater(Ref<Node>(&copy)));
}

Routine EffectManager::DestroyLater(Ref<Node> node) {
    co_await Wait(kFireworkLife);
    if (node) Node::Destroy(node.Get());
}
