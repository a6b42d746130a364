#pragma once
// The game's one random generator, seeded at start (--seed) so runs and tests repeat.

#include <cstdint>
#include <random>

class Random {
public:
    static void InitState(uint64_t seed) { Engine().seed(seed); }
    // Uniform int in [min, max); min when the range is empty.
    static int Range(int min, int max);
    // Uniform float in [min, max].
    static float Range(float min, float max);
    // Uniform float in [0, 1].
    static float value() { return Range(0.0f, 1.0f); }

private:
    static std::mt19937_64& Engine() {
        static std::mt19937_64 engine(0x526f7661726fULL);
        return engine;
    }
};
