#include "platform/Base64.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) entry = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr auto kDecode = MakeDecodeTable();

}  // namespace

std::string Base64::Encode(const std::vector<std::uint8_t>& bytes) {
    // Written into a buffer of the final size: appending a character at a time checks the
    // capacity and the terminator for each one, which cost more than the encoding itself.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    char* out = text.data();
    const std::uint8_t* in = bytes.data();
    const size_t whole = bytes.size() / 3 * 3;
    for (size_t i = 0; i < whole; i += 3, out += 4) {
        const std::uint32_t n = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
        out[0] = kAlphabet[(n >> 18) & 63];
        out[1] = kAlphabet[(n >> 12) & 63];
        out[2] = kAlphabet[(n >> 6) & 63];
        out[3] = kAlphabet[n & 63];
    }
    if (const size_t rest = bytes.size() - whole; rest > 0) {
        std::uint32_t n = std::uint32_t{in[whole]} << 16;
        if (rest == 2) n |= std::uint32_t{in[whole + 1]} << 8;
        out[0] = kAlphabet[(n >> 18) & 63];
        out[1] = kAlphabet[(n >> 12) & 63];
        out[2] = rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out[3] = '=';
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const size_t digits = last ? 4 - padding : 4;
        std::uint32_t n = 0;
        for (size_t j = 0; j < 4; ++j) {
            std::int8_t value = 0;
            if (j < digits) {
                value = kDecode[static_cast<unsigned char>(text[i + j])];
                if (value < 0) return std::nullopt;
            }
            n = (n << 6) | static_cast<std::uint32_t>(value);
        }
        // Canonical text only: the bits that padding drops must be zero.
        if ((digits == 2 && (n & 0xFFFF)) || (digits == 3 && (n & 0xFF))) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(n >> 16));
        if (digits >= 3) bytes.push_back(static_cast<std::uint8_t>(n >> 8));
        if (digits == 4) bytes.push_back(static_cast<std::uint8_t>(n));
    }
    return bytes;
}
