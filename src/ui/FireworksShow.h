#pragma once
// Fireworks on the canvas for the landmark and journey celebrations: the sky darkens a little,
// then overlapping waves of six rockets rise from below across the whole width with a trail of sparks, each bursting
// with a flash into a shell of sparks, small, medium or large (each about twice the last across),
// an outer ring in one of the country's colours around an inner one in another, inside a soft
// glow of the same colours; the sparks fall and fade while a glitter twinkles where the shell
// was; the last wave sends every rocket up together. Each launch and burst plays its own sound,
// sized to the shell; the caller plays the distant bed of the display. The rockets are children
// built by Create; Play starts a show, Stop ends it.

#include <random>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Object.h"

class Image;
class Node;
class ParticleEffect;

class FireworksShow : public Behaviour {
  public:
    static constexpr int kRockets = 12;       // rockets in flight at once, one per lane
    static constexpr int kPerWave = 6;        // rockets of a wave before the finale, every other lane
    static constexpr int kWaves = 8;          // over the show's length, the last one all at once
    static constexpr float kWaveGap = 0.55f;  // seconds after a wave's last launch, so waves overlap
    static constexpr float kLaunchGap = 0.08f;
    static constexpr float kRiseTime = 0.9f;
    enum class Shell { Small, Medium, Large };

    struct Rocket {
        Node* body = nullptr;
        ParticleEffect* trail = nullptr;
        ParticleEffect* burst = nullptr;    // the shell's sparks, in the country's colours
        ParticleEffect* glow = nullptr;     // soft light around the shell, in its colours
        ParticleEffect* glitter = nullptr;  // twinkles left where the shell was
        ParticleEffect* flash = nullptr;    // the instant of the bang
        Shell shell = Shell::Medium;        // of the last launch
    };

    // Builds the show on `parent` (a full-screen canvas node), below its later children.
    static FireworksShow& Create(Node& parent);
    // The sparks' colours for a country slot: its flag's or emblem's colours, made bright.
    static std::vector<Color> CountryColors(int countrySlot);

    void Play(int countrySlot);
    void Stop();
    bool IsShowing() const { return _showing; }
    const std::vector<Rocket>& rockets() const { return _rockets; }

    void OnDisable() override;

  private:
    Routine Show(int countrySlot);
    // The k-th rocket of a wave: its lane, shell, path and colours drawn from `random`. Kept out of
    // Show, whose waits stay plain: clang 14, which builds the web version, crashed splitting the
    // routine when it held all this and a conditional wait.
    void LaunchInWave(std::mt19937& random, const std::vector<Color>& colors, int wave, int k);
    // `colors`: the outer ring's colour first, then the inner ring's.
    void Launch(Rocket& rocket, Vector2 from, Vector2 apex, Shell shell, std::vector<Color> colors);

    std::vector<Rocket> _rockets;
    Image* _night = nullptr;  // the darker sky the show plays in
    bool _showing = false;
};
