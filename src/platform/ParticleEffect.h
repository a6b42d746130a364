#pragma once
// Bursts of particles for fireworks, sparkles and puffs. Each burst throws `burstCount` particles
// from the node's position into a cone of `spread` degrees around `direction`, with a random speed,
// lifetime and colour from `colors`; gravity pulls them down, drag slows them, size and alpha
// move from start to end over each particle's life. On a node with a RectTransform the effect lives
// on the canvas (units are canvas units, drawn in tree order with the user interface); elsewhere it
// lives in the world and cameras draw it with the meshes. The particles keep the position they were
// thrown from, so a moving emitter leaves a trail. Lives as a behaviour of its node.

#include <cstdint>
#include <random>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

class ParticleEffect : public Behaviour {
  public:
    enum class Look { Soft, Spark, Square };

    struct Particle {
        Vector3 position{0, 0, 0};
        Vector3 velocity{0, 0, 0};
        float age = 0;
        float lifetime = 1;
        Color color;
        float rotation = 0;  // degrees, for sparks
    };

    // What one play does.
    int burstCount = 30;
    int bursts = 1;
    float burstInterval = 0.25f;
    bool loop = false;  // start again after the last burst
    bool playOnAwake = false;
    // How particles start and move.
    std::vector<Color> colors{Color::White()};
    float endAlpha = 0.0f;  // alpha at the end of life, times the start alpha
    float startSize = 0.3f, endSize = 0.1f;
    float speedMin = 2, speedMax = 4;
    Vector3 direction{0, 1, 0};  // in the node's space
    float spread = 180.0f;       // half-angle of the cone, degrees; 180 = every direction
    float gravity = 0;           // units per second², downwards
    float drag = 0;              // share of the speed lost per second
    float lifetimeMin = 0.8f, lifetimeMax = 1.2f;
    float shapeRadius = 0;  // particles start anywhere in this sphere
    Look look = Look::Soft;

    void Play();
    // Stops throwing; `clear` also removes the particles in flight.
    void Stop(bool clear = false);
    // Throwing, or particles still in flight.
    bool isPlaying() const { return _emitting || !_particles.empty(); }
    bool isEmitting() const { return _emitting; }
    const std::vector<Particle>& particles() const { return _particles; }
    bool onCanvas() const;
    // Throws one burst now, whatever the state.
    void Emit(int count);
    // Moves the effect on by `dt` seconds (Update does it with the frame time).
    void Simulate(float dt);

    // Ready-made looks, in world units; scale sizes and speeds for the canvas.
    void SetupFireworks();
    void SetupSparkle();
    void SetupPuff();

    void Awake() override;
    void Update() override;
    void OnDisable() override { Stop(true); }

  private:
    Vector3 Origin() const;
    Vector3 RandomDirection();

    std::vector<Particle> _particles;
    bool _emitting = false;
    int _burstsDone = 0;
    float _untilNextBurst = 0;
    std::mt19937 _random;
};
