#pragma once
// The animated dots after a loading label: zero, one, two, three, zero... one step every 0.5 s of
// game time. Shared by the loading scene, the loading panel and the please-wait overlay; lives in
// the behaviour that shows the label.

#include <string>

class LoadingDots {
public:
    static constexpr float kRefreshTime = 0.5f;

    // Advances by a frame; true when the dot count changed.
    bool Step(float deltaTime) {
        refreshTime -= deltaTime;
        if (refreshTime >= 0) return false;
        index = (index + 1) % 4;
        refreshTime = kRefreshTime;
        return true;
    }
    std::string Append(const std::string& text) const { return text + std::string(static_cast<size_t>(index), '.'); }

    int index = 0;
    float refreshTime = kRefreshTime;
};
