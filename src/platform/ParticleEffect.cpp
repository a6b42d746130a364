#include "platform/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "platform/CanvasPlacement.h"
#include "platform/Time.h"

namespace {
// Effects draw from their own generator so that showing one never changes the game's random
// sequence (the board's spawns); each effect gets the next seed, so runs repeat.
uint32_t NextSeed() {
    static uint32_t seed = 0x9e3779b9u;
    seed = seed * 1664525u + 1013904223u;
    return seed;
}
}  // namespace

void ParticleEffect::Awake() {
    _random.seed(NextSeed());
    if (playOnAwake) Play();
}

bool ParticleEffect::onCanvas() const {
    return node().GetComponent<CanvasPlacement>() != nullptr;
}

Vector3 ParticleEffect::Origin() const {
    if (auto* rt = node().GetComponent<CanvasPlacement>()) {
        Vector2 c = rt->canvasRect().center();
        return {c.x, c.y, 0};
    }
    return transform().position();
}

Vector3 ParticleEffect::RandomDirection() {
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    // A uniform direction in the cone around +y, then turned onto `direction`.
    float cosMax = std::cos(std::clamp(spread, 0.0f, 180.0f) * Math::kDegToRad);
    float z = 1.0f - u(_random) * (1.0f - cosMax);
    float phi = u(_random) * 6.2831853f;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    Vector3 local(r * std::cos(phi), z, r * std::sin(phi));
    Vector3 dir = glm::length(direction) > 1e-6f ? glm::normalize(direction) : Vector3(0, 1, 0);
    if (!onCanvas()) dir = glm::normalize(transform().rotation() * dir);
    Quaternion turn = glm::rotation(Vector3(0, 1, 0), dir);
    if (onCanvas()) {
        // On the canvas the cone is flattened into the screen plane.
        Vector3 v = turn * local;
        Vector2 flat(v.x, v.y);
        float len = glm::length(flat);
        if (len < 1e-4f) return dir;
        flat /= len;
        return {flat.x, flat.y, 0};
    }
    return turn * local;
}

void ParticleEffect::Emit(int count) {
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    Vector3 origin = Origin();
    for (int i = 0; i < count; ++i) {
        Particle p;
        Vector3 dir = RandomDirection();
        p.position = origin;
        if (shapeRadius > 0) p.position += dir * (shapeRadius * u(_random));
        p.velocity = dir * (speedMin + (speedMax - speedMin) * u(_random));
        p.lifetime = std::max(0.01f, lifetimeMin + (lifetimeMax - lifetimeMin) * u(_random));
        p.color = colors.empty()
                      ? Color::White()
                      : colors[std::min(colors.size() - 1, static_cast<size_t>(u(_random) * colors.size()))];
        p.rotation = u(_random) * 90.0f;
        _particles.push_back(p);
    }
}

void ParticleEffect::Play() {
    _emitting = true;
    _burstsDone = 0;
    _untilNextBurst = 0;
}

void ParticleEffect::Stop(bool clear) {
    _emitting = false;
    if (clear) _particles.clear();
}

void ParticleEffect::Simulate(float dt) {
    if (dt < 0) dt = 0;
    float keep = std::pow(std::clamp(1.0f - drag, 0.0f, 1.0f), dt);
    for (auto& p : _particles) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    // New bursts after the move: their particles start this frame at age 0.
    if (_emitting) {
        _untilNextBurst -= dt;
        while (_emitting && _untilNextBurst <= 0) {
            Emit(burstCount);
            ++_burstsDone;
            _untilNextBurst += burstInterval;
            if (_burstsDone >= bursts) {
                if (loop)
                    _burstsDone = 0;
                else
                    _emitting = false;
            }
            if (burstInterval <= 0) break;
        }
    }
}

void ParticleEffect::Update() {
    Simulate(Time::deltaTime());
}

void ParticleEffect::SetupFireworks() {
    colors = {Color::FromHex("#FF8A80"), Color::FromHex("#FFD54F"), Color::FromHex("#81D4FA"),
              Color::FromHex("#B39DDB"), Color::FromHex("#A5D6A7")};
    burstCount = 60;
    bursts = 3;
    burstInterval = 0.45f;
    startSize = 0.35f;
    endSize = 0.12f;
    speedMin = 3.5f;
    speedMax = 5.0f;
    spread = 180;
    gravity = 2.5f;
    drag = 0.6f;
    lifetimeMin = 1.0f;
    lifetimeMax = 1.6f;
    look = Look::Soft;
}

void ParticleEffect::SetupSparkle() {
    colors = {Color::FromHex("#FFF59D"), Color::FromHex("#FFFFFF"), Color::FromHex("#FFE082")};
    burstCount = 16;
    bursts = 1;
    startSize = 0.45f;
    endSize = 0.0f;
    speedMin = 0.6f;
    speedMax = 1.6f;
    spread = 180;
    gravity = 0;
    drag = 0.8f;
    lifetimeMin = 0.5f;
    lifetimeMax = 0.9f;
    shapeRadius = 0.4f;
    look = Look::Spark;
}

void ParticleEffect::SetupPuff() {
    colors = {Color{1, 1, 1, 0.85f}, Color{0.96f, 0.93f, 0.88f, 0.85f}};
    burstCount = 14;
    bursts = 1;
    startSize = 0.5f;
    endSize = 1.1f;
    speedMin = 0.8f;
    speedMax = 1.5f;
    direction = {0, 1, 0};
    spread = 70;
    gravity = -0.3f;
    drag = 0.9f;
    lifetimeMin = 0.6f;
    lifetimeMax = 0.9f;
    look = Look::Soft;
}
