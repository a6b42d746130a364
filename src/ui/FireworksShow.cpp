#include "ui/FireworksShow.h"

#include <algorithm>
#include <array>
#include <random>

#include "audio/AudioManager.h"
#include "platform/Node.h"
#include "platform/ParticleEffect.h"
#include "platform/Routine.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiKit.h"

namespace {

// Canvas units of the 750 x 1334 reference screen, centred.
constexpr float kLaunchY = -720;
constexpr float kApexLow = 60, kApexHigh = 520;
constexpr std::array<float, FireworksShow::kRockets> kLanes = {-330, -270, -210, -150, -90, -30,
                                                                30,   90,   150,  210,  270,  330};
constexpr float kNightAlpha = 0.32f;

// What a shell of each size throws: sparks of its outer ring (the inner ring has half as many,
// at half the speed), their speed (narrow, so the ring reads as a sphere), their size and life,
// the flash and the glow around it.
struct ShellLook {
    int sparks;
    float speedMin, speedMax, size, lifeMin, lifeMax, flash, glow;
    const char* sound;
};
constexpr std::array<ShellLook, 3> kShells = {{
    {80, 105, 135, 40, 0.9f, 1.3f, 150, 110, "Sounds/New_Sound/FIREWORK_BURST_SMALL"},
    {150, 215, 265, 50, 1.2f, 1.7f, 210, 150, "Sounds/New_Sound/FIREWORK_BURST_MEDIUM"},
    {240, 390, 450, 60, 1.5f, 2.1f, 280, 200, "Sounds/New_Sound/FIREWORK_BURST_LARGE"},
}};
constexpr float kLongestLife = 2.1f;
constexpr float kGlitterDelay = 0.45f;

void SetupTrail(ParticleEffect& trail) {
    trail.look = ParticleEffect::Look::Spark;
    trail.colors = {Color::FromHex("#FFF3C4"), Color::FromHex("#FFD27A"), Color::FromHex("#FFFFFF")};
    trail.burstCount = 4;
    trail.bursts = 1;
    trail.loop = true;
    trail.burstInterval = 0.016f;
    trail.direction = {0, -1, 0};
    trail.spread = 20;
    trail.speedMin = 20;
    trail.speedMax = 80;
    trail.gravity = 140;
    trail.drag = 0.5f;
    trail.startSize = 28;
    trail.endSize = 6;
    trail.lifetimeMin = 0.3f;
    trail.lifetimeMax = 0.55f;
}

void SetupBurst(ParticleEffect& burst) {
    burst.look = ParticleEffect::Look::Spark;
    burst.bursts = 1;
    burst.spread = 180;
    burst.gravity = 150;
    burst.drag = 0.9f;
    burst.endAlpha = 0.1f;
}

void SetupGlow(ParticleEffect& glow) {
    glow.look = ParticleEffect::Look::Soft;
    glow.bursts = 1;
    glow.spread = 180;
    glow.gravity = 60;
    glow.drag = 1.2f;
    glow.endAlpha = 0.0f;
}

void SetupGlitter(ParticleEffect& glitter) {
    glitter.look = ParticleEffect::Look::Spark;
    glitter.colors = {Color::FromHex("#FFFFFF"), Color::FromHex("#FFF1B0"), Color::FromHex("#FFD54F")};
    glitter.burstCount = 22;
    glitter.bursts = 5;
    glitter.burstInterval = 0.12f;
    glitter.spread = 180;
    glitter.speedMin = 5;
    glitter.speedMax = 30;
    glitter.gravity = 60;
    glitter.startSize = 24;
    glitter.endSize = 4;
    glitter.endAlpha = 0.0f;
    glitter.lifetimeMin = 0.3f;
    glitter.lifetimeMax = 0.7f;
}

void SetupFlash(ParticleEffect& flash) {
    flash.look = ParticleEffect::Look::Soft;
    flash.colors = {Color(1.0f, 0.97f, 0.88f, 0.9f)};
    flash.burstCount = 1;
    flash.speedMin = 0;
    flash.speedMax = 0;
    flash.endAlpha = 0.0f;
    flash.lifetimeMin = 0.16f;
    flash.lifetimeMax = 0.2f;
}

ParticleEffect& Effect(Node& root, const std::string& name) {
    return UiKit::Child(root, name, {0, 0}, {8, 8}).AddComponent<ParticleEffect>();
}

void Sound(const char* path) { AudioManager::GetSharedInstance().PlaySimpleSound(path); }

}  // namespace

FireworksShow& FireworksShow::Create(Node& parent) {
    Node& root = UiKit::Fill(parent, "Fireworks");
    auto& show = root.AddComponent<FireworksShow>();
    // The sky dims a little under the show, so the sparks read over a light painted picture.
    Node& night = UiKit::Fill(root, "Night");
    night.GetComponent<RectTransform>()->sizeDelta = {900, 1600};
    Image& nightImage = night.AddComponent<Image>();
    nightImage.color = {0.06f, 0.04f, 0.16f, 0.0f};
    nightImage.raycastTarget = false;
    show._night = &nightImage;
    for (int i = 0; i < kRockets; ++i) {
        const std::string n = std::to_string(i);
        Node& body = UiKit::Child(root, "Rocket_" + n, {kLanes[static_cast<size_t>(i)], kLaunchY}, {8, 8});
        auto& trail = body.AddComponent<ParticleEffect>();
        SetupTrail(trail);
        ParticleEffect& flash = Effect(root, "Flash_" + n);
        SetupFlash(flash);
        ParticleEffect& glow = Effect(root, "Glow_" + n);
        SetupGlow(glow);
        ParticleEffect& burst = Effect(root, "Burst_" + n);
        SetupBurst(burst);
        ParticleEffect& glitter = Effect(root, "Glitter_" + n);
        SetupGlitter(glitter);
        show._rockets.push_back({&body, &trail, &burst, &glow, &glitter, &flash, Shell::Medium});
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
    if (_night) {
        Tween::Kill(_night->node());
        Tween::Fade(*_night, kNightAlpha, 0.6f, Ease::OutQuad);
    }
    StartRoutine(Show(countrySlot), "Show");
}

void FireworksShow::Stop() {
    StopAllRoutines();
    _showing = false;
    if (_night) {
        Tween::Kill(_night->node());
        _night->SetAlpha(0);
    }
    for (auto& rocket : _rockets) {
        if (rocket.body) Tween::Kill(*rocket.body);
        for (ParticleEffect* effect : {rocket.trail, rocket.burst, rocket.glow, rocket.glitter, rocket.flash}) {
            if (!effect) continue;
            Tween::Kill(effect->node());
            effect->Stop(true);
        }
    }
}

void FireworksShow::OnDisable() {
    Stop();
}

void FireworksShow::Launch(Rocket& rocket, Vector2 from, Vector2 apex, Shell shell, std::vector<Color> colors) {
    auto* rect = rocket.body->GetComponent<RectTransform>();
    if (!rect) return;
    Tween::Kill(*rocket.body);
    rect->anchoredPosition = from;
    rocket.shell = shell;
    rocket.trail->Play();
    Sound("Sounds/New_Sound/FIREWORK_LAUNCH");
    Ref<ParticleEffect> trail(rocket.trail), burst(rocket.burst), glow(rocket.glow), glitter(rocket.glitter),
        flash(rocket.flash);
    const ShellLook& look = kShells[static_cast<size_t>(shell)];
    const float rise = kRiseTime * (0.85f + 0.15f * static_cast<float>(shell));
    Tween::AnchorPos(*rect, apex, rise, Ease::OutQuad).OnComplete([trail, burst, glow, glitter, flash, apex, &look,
                                                                  colors = std::move(colors)] {
        if (ParticleEffect* t = trail.Get()) t->Stop();
        const auto place = [](ParticleEffect& e, Vector2 at) {
            if (auto* r = e.node().GetComponent<RectTransform>()) r->anchoredPosition = at;
        };
        if (ParticleEffect* f = flash.Get()) {
            place(*f, apex);
            f->startSize = look.flash;
            f->endSize = look.flash * 0.3f;
            f->Emit(1);
        }
        ParticleEffect* b = burst.Get();
        if (!b || colors.empty()) return;
        place(*b, apex);
        b->startSize = look.size;
        b->endSize = look.size * 0.35f;
        b->lifetimeMin = look.lifeMin;
        b->lifetimeMax = look.lifeMax;
        // The outer ring, then the inner one in the second colour, slower and a little shorter-lived.
        b->colors = {colors.front()};
        b->speedMin = look.speedMin;
        b->speedMax = look.speedMax;
        b->Emit(look.sparks);
        b->colors = {colors.back()};
        b->speedMin = look.speedMin * 0.42f;
        b->speedMax = look.speedMax * 0.52f;
        b->Emit(look.sparks / 2);
        if (ParticleEffect* g = glow.Get()) {
            place(*g, apex);
            g->colors.clear();
            for (Color c : colors) g->colors.push_back({c.r, c.g, c.b, 0.14f});
            g->startSize = look.glow * 0.6f;
            g->endSize = look.glow * 1.4f;
            g->speedMin = look.speedMin * 0.55f;
            g->speedMax = look.speedMax * 0.9f;
            g->lifetimeMin = look.lifeMin * 0.6f;
            g->lifetimeMax = look.lifeMax * 0.7f;
            g->Emit(look.sparks / 8);
        }
        Sound(look.sound);
        // The glitter twinkles over the shell's middle as its sparks slow down.
        if (ParticleEffect* g = glitter.Get()) {
            place(*g, apex - Vector2{0, 40});
            g->shapeRadius = look.speedMax * 0.6f;
            Ref<ParticleEffect> twinkle(g);
            Tween::Value(g->node(), 0, 1, kGlitterDelay, [](float) {}).OnComplete([twinkle] {
                if (ParticleEffect* e = twinkle.Get()) e->Play();
            });
        }
    });
}

void FireworksShow::LaunchInWave(std::mt19937& random, const std::vector<Color>& colors, int wave, int k) {
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    const auto pick = [&] { return colors[static_cast<size_t>(u(random) * static_cast<float>(colors.size())) % colors.size()]; };
    const bool finale = wave == kWaves - 1;
    // A wave takes every other lane, the next one the lanes between: a lane's rocket has burst
    // before it is sent again, and the shells of two waves fill each other's gaps.
    const int first = wave % 2 + 2 * ((wave / 2) % 3);
    // The finale sends the lanes the wave before it left first, so every rocket has burst when it goes again.
    const int half = kRockets / 2;
    const int finaleLane = (kWaves - 2) % 2 == 0 ? (k < half ? 1 + 2 * k : 2 * (k - half))
                                                 : (k < half ? 2 * k : 1 + 2 * (k - half));
    const auto lane = static_cast<size_t>((finale ? finaleLane : first + 2 * k) % kRockets);
    Rocket& rocket = _rockets[lane];
    // Every wave holds two small, two medium and two large shells in a drawn order; the finale
    // is mostly large.
    const int sizeIndex = (k + wave) % 3;
    const Shell shell = (finale && k % 3 != 1) ? Shell::Large
                        : finale                ? Shell::Medium
                                                : static_cast<Shell>(sizeIndex);
    // Big shells open high, small ones low, so they overlap without hiding each other.
    const float band = shell == Shell::Large ? 0.7f : shell == Shell::Medium ? 0.4f : 0.05f;
    const Vector2 from{kLanes[lane] + (u(random) - 0.5f) * 50, kLaunchY};
    const Vector2 apex{kLanes[lane] * 0.9f + (u(random) - 0.5f) * 70,
                       kApexLow + (kApexHigh - kApexLow) * std::min(1.0f, band + 0.3f * u(random))};
    // Two of the country's colours, outer and inner, different where the country has two.
    const Color outer = pick();
    Color inner = pick();
    for (int tries = 0; tries < 4 && inner == outer; ++tries) inner = pick();
    Launch(rocket, from, apex, shell, {outer, inner});
}

Routine FireworksShow::Show(int countrySlot) {
    std::mt19937 random(static_cast<uint32_t>(countrySlot) * 7919u + 17u);
    const std::vector<Color> colors = CountryColors(countrySlot);
    // Six rockets a wave from lanes across the sky, a few frames apart, each wave rising while the
    // last one's shells still burn; then the finale sends them all.
    for (int wave = 0; wave < kWaves - 1; ++wave) {
        for (int k = 0; k < kPerWave; ++k) {
            LaunchInWave(random, colors, wave, k);
            co_await Wait(kLaunchGap);
        }
        co_await Wait(kWaveGap);
    }
    for (int k = 0; k < kRockets; ++k) {
        LaunchInWave(random, colors, kWaves - 1, k);
        co_await Wait(0.05);
    }
    // The last sparks fall and fade, and the sky lightens again.
    co_await Wait(kRiseTime * 1.15 + kLongestLife * 0.6);
    if (_night) Tween::Fade(*_night, 0, 1.0f, Ease::InOutQuad);
    co_await Wait(kLongestLife * 0.4 + kGlitterDelay + 0.3);
    _showing = false;
}
