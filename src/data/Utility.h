#pragma once
// Small helpers shared by the screens: colours from 0-255 channels and two-digit numbers. Stateless.

#include <glm/vec4.hpp>
#include <string>

class Utility {
  public:
    static constexpr float _rgb255to1 = 1.0f / 255.0f;

    static glm::vec4 GetColor255(int r, int g, int b, int a);
    // At least two digits: 1 gives "01", 123 gives "123".
    static std::string GetLeadingZerosNumber(int number);
};
