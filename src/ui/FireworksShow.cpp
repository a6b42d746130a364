#include "ui/FireworksShow.h"

#include <array>
#include <random>

#include "platform/Node.h"
#include "platform/ParticleEffect.h"
#include "platform/Routine.h"
#include "platform/Tween.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiKit.h"

namespace {

// Canvas units of the 750 x 1334 reference screen, centred.
constexpr float kLaunchY = -720;
constexpr float kApexLow = 180, kApexHigh = 520;
constexpr std::array<float, FireworksShow::kRockets> kLanes = {-250, -85, 85, 250};

void SetupTrail(ParticleEffect& trail) {
    trail.look = ParticleEffect::Look::Spark;
    trail.colors = {Color::FromHex("#FFF3C4"), Color::FromHex("#FFD27A"), Color::FromHex("#FFFFFF")};
    trail.burstCount = 2;
    trail.bursts = 1;
    trail.loop = true;
    trail.burstInterval = 0.016f;
    trail.direction = {0, -1, 0};
    trail.spread = 25;
    trail.speedMin = 20;
    trail.speedMax = 70;
    trail.gravity = 120;
    trail.drag = 0.5f;
    trail.startSize = 20;
    trail.endSize = 4;
    trail.lifetimeMin = 0.35f;
    trail.lifetimeMax = 0.6f;
}

void SetupBurst(ParticleEffect& burst) {
    burst.look = ParticleEffect::Look::Soft;
    burst.burstCount = 120;
    burst.bursts = 1;
    burst.spread = 180;
    burst.speedMin = 150;
    burst.speedMax = 330;
    burst.gravity = 130;
    burst.drag = 0.6f;
    burst.startSize = 30;
    burst.endSize = 8;
    burst.endAlpha = 0.0f;
    burst.lifetimeMin = 1.2f;
    burst.lifetimeMax = 1.9f;
}

}  // namespace

FireworksShow& FireworksShow::Create(Node& parent) {
    Node& root = UiKit::Fill(parent, "Fireworks");
    auto& show = root.AddComponent<FireworksShow>();
    for (int i = 0; i < kRockets; ++i) {
        Node& body = UiKit::Child(root, "Rocket_" + std::to_string(i), {kLanes[static_cast<size_t>(i)], kLaunchY},
                                  {8, 8});
        auto& trail = body.AddComponent<ParticleEffect>();
        SetupTrail(trail);
        Node& burstNode = UiKit::Child(root, "Burst_" + std::to_string(i), {0, 0}, {8, 8});
        auto& burst = burstNode.AddComponent<ParticleEffect>();
        SetupBurst(burst);
        show._rockets.push_back({&body, &trail, &burst});
    }
    return show;
}

std::vector<Color> FireworksShow::CountryColors(int countrySlot) {
    static const std::array<std::vector<const char*>, 8> kColors = {{
        {"#FF4D5E", "#FFFFFF", "#4D8BFF"},             // UK
        {"#4D7BFF", "#FFFFFF", "#FF4D5E"},             // France
        {"#FFC93C", "#FF5A4D", "#FFF1C9"},             // Egypt
        {"#FF9933", "#FFFFFF", "#3DCC6A"},             // India
        {"#FF3B3B", "#FFD93B", "#FFB03B"},             // China
        {"#FF3D5A", "#FFFFFF", "#FF9EC4"},             // Japan
        {"#FF4D5E", "#FFFFFF", "#4D7BFF"},             // USA
        {"#FF4D5E", "#FFFFFF", "#4D8BFF", "#FFD54F"},  // the journey home
    }};
    const auto slot = static_cast<size_t>(countrySlot < 0 || countrySlot >= 8 ? 0 : countrySlot);
    std::vector<Color> colors;
    for (const char* hex : kColors[slot]) colors.push_back(Color::FromHex(hex));
    return colors;
}

void FireworksShow::Play(int countrySlot) {
    StopAllRoutines();
    _showing = true;
    StartRoutine(Show(countrySlot), "Show");
}

void FireworksShow::Stop() {
    StopAllRoutines();
    _showing = false;
    for (auto& rocket : _rockets) {
        if (rocket.body) Tween::Kill(*rocket.body);
        if (rocket.trail) rocket.trail->Stop(true);
        if (rocket.burst) rocket.burst->Stop(true);
    }
}

void FireworksShow::OnDisable() {
    Stop();
}

void FireworksShow::Launch(Rocket& rocket, Vector2 from, Vector2 apex) {
    auto* rect = rocket.body->GetComponent<RectTransform>();
    if (!rect) return;
    Tween::Kill(*rocket.body);
    rect->anchoredPosition = from;
    rocket.trail->Play();
    Ref<ParticleEffect> trail(rocket.trail), burst(rocket.burst);
    Tween::AnchorPos(*rect, apex, kRiseTime, Ease::OutQuad).OnComplete([trail, burst, apex] {
        if (ParticleEffect* t = trail.Get()) t->Stop();
        ParticleEffect* b = burst.Get();
        if (!b) return;
        if (auto* at = b->node().GetComponent<RectTransform>()) at->anchoredPosition = apex;
        b->Emit(b->burstCount);
    });
}

Routine FireworksShow::Show(int countrySlot) {
    std::mt19937 random(static_cast<uint32_t>(countrySlot) * 7919u + 17u);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    const std::vector<Color> colors = CountryColors(countrySlot);
    for (auto& rocket : _rockets) rocket.burst->colors = colors;
    for (int wave = 0; wave < kWaves; ++wave) {
        // Two or three rockets a wave, from changing lanes, a little apart.
        const int count = 2 + (wave % 2);
        for (int k = 0; k < count; ++k) {
            Rocket& rocket = _rockets[static_cast<size_t>((wave + k * 2) % kRockets)];
            const float lane = kLanes[static_cast<size_t>((wave + k * 2) % kRockets)];
            const Vector2 from{lane + (u(random) - 0.5f) * 60, kLaunchY};
            const Vector2 apex{lane * 0.8f + (u(random) - 0.5f) * 120, kApexLow + (kApexHigh - kApexLow) * u(random)};
            Launch(rocket, from, apex);
            co_await Wait(0.18);
        }
        co_await Wait(kWaveGap);
    }
    // The last sparks fall and fade.
    co_await Wait(2.0);
    _showing = false;
}
