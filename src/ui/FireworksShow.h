#pragma once
// Fireworks on the canvas for the landmark and journey celebrations: waves of rockets rise from
// below with a trail of sparks, burst near the top of the screen into sparks in the country's
// colours that fall and fade, one wave after another over the celebration's length. The rockets
// are children built by Create; Play starts a show, Stop ends it. The caller plays the sound.

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Object.h"

class Node;
class ParticleEffect;

class FireworksShow : public Behaviour {
  public:
    static constexpr int kRockets = 4;      // rockets in flight at once, one per lane
    static constexpr int kWaves = 5;        // over the show's length
    static constexpr float kWaveGap = 1.1f;  // seconds between waves
    static constexpr float kRiseTime = 0.9f;

    struct Rocket {
        Node* body = nullptr;
        ParticleEffect* trail = nullptr;
        ParticleEffect* burst = nullptr;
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
    void Launch(Rocket& rocket, Vector2 from, Vector2 apex);

    std::vector<Rocket> _rockets;
    bool _showing = false;
};
