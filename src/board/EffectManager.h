#pragma once
// Plays the particle effects of the items on the board: the undo's sweep, the cleaner's puffs (a
// ring of them, as one use removes many blocks in the same frame), the tier-up wand's sparkle and
// the block removal, plus a firework a screen may set off at a point. One per in-game scene,
// reached through `_instance` while it is loaded.

#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/SceneInstance.h"

class ParticleEffect;

class EffectManager : public RegisteredInstance<EffectManager> {
  public:
    // Builds the effects under `parent` (the scene's prefab).
    static EffectManager& Create(Node& parent);


    void PlayUndoEffect();
    void PlayCleanerEffect(Vector3 position);
    void PlayMagicWandEffect(Vector3 position);
    void PlayClearLowTierEffect(Vector3 position);
    void PlayFingerFireWork(Vector3 position);

    ParticleEffect* _undoEffect = nullptr;
    ParticleEffect* _cleanerEffect = nullptr;
    ParticleEffect* _magicWandEffect = nullptr;
    std::vector<ParticleEffect*> _clearLowTierEffect;
    int _currentClearLowTierEffectIndex = 0;
    std::function<Node&(Node& parent)> _fingerFirePrefab;

  private:
    Routine DestroyLater(Ref<Node> node);
};
