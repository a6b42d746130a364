#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks) for the save blobs. Decoding is
// strict: a wrong length, a character outside the alphabet, misplaced padding or non-zero spare
// bits reject the whole text, so a damaged blob is never half-read. Stateless.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Base64 {
  public:
    static std::string Encode(const std::vector<std::uint8_t>& bytes);
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};
