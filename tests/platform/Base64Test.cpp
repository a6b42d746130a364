#include <gtest/gtest.h>

#include "platform/Base64.h"

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace

TEST(Base64, EncodesTheRfcVectorsAndDecodesThemBack) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
        EXPECT_EQ(Base64::Decode(encoded), Bytes(plain)) << encoded;
    }
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<std::uint8_t>(255 - i);
    EXPECT_EQ(Base64::Encode(all).find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
}

TEST(Base64, RejectsAnythingButCanonicalText) {
    for (const char* bad : {"Zg=", "Zg", "Zg==Zg==", "Zh==", "Zm9=", "Zm9v\n", "Zm9*", "====", "Z===", "Zm=v",
                            "Zm9v Zm9v", "-_8=", "Zm9vYg=\x80"}) {
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
    }
}
