#pragma once
// Password hashing (Argon2id through libsodium) and session tokens: 32 random bytes handed to the
// client as hex, kept by the server only as their SHA-256. Thread-safe after Init().

#include <optional>
#include <string>
#include <string_view>

namespace rovaro::server {

class Crypto {
  public:
    // False when libsodium cannot start (no entropy source).
    static bool Init();

    // An Argon2id string (algorithm, cost and salt inside), or nothing when memory ran out.
    static std::optional<std::string> HashPassword(std::string_view password);
    static bool VerifyPassword(const std::string& hash, std::string_view password);
    // Work equal to one verification, for names that have no account.
    static void VerifyNothing(std::string_view password);

    static std::string NewToken();
    static std::string TokenHash(std::string_view token);
};

}  // namespace rovaro::server
