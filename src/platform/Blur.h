#pragma once
// The full-screen blur of what the cameras drew, under the user interface: put on a camera's node
// and enabled, it blurs the 3D picture once that camera has drawn. Strength grows with the
// iteration count (0 = sharp, up to kMaxIterations) and with the spread.

#include "platform/Node.h"

class Blur : public Component {
  public:
    static constexpr int kMaxIterations = 6;

    int iterations = 0;
    float blurSpread = 0.5f;
};
