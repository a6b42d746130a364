#pragma once
// The animated dots after the localised "Loading" label: zero, one, two, three, zero... one step
// every 0.5 s of game time. Shared by the loading scene, the loading panel and the please-wait
// overlay; lives in the behaviour that shows the label.

class Text;

class LoadingDots {
  public:
    static constexpr float kRefreshTime = 0.5f;

    // Advances by a frame; true when the dot count changed.
    bool Step(float deltaTime);
    // Writes "Loading_Text" and the dots on `label`, in the current language's face.
    void ShowOn(Text* label) const;

    int index = 0;
    float refreshTime = kRefreshTime;
};
