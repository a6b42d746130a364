#include "data/Utility.h"

#include <cstdio>

glm::vec4 Utility::GetColor255(int r, int g, int b, int a) {
    return {r * _rgb255to1, g * _rgb255to1, b * _rgb255to1, a * _rgb255to1};
}

std::string Utility::GetLeadingZerosNumber(int number) {
    // As .NET's "00" pattern: the sign stays in front of the padded digits (-5 gives "-05").
    char text[16];
    const long long value = number;
    std::snprintf(text, sizeof text, "%s%02lld", value < 0 ? "-" : "", value < 0 ? -value : value);
    return text;
}
