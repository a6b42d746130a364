#pragma once
// Where the diagnostic route's sign-in cookies are kept when server instances share a database:
// by the SHA-256 of the cookie's value, with its end of life in Unix seconds, so whichever
// instance a player reaches knows the cookie. A single process keeps them in its own memory
// instead (GameServer's map).

#include <cstddef>
#include <cstdint>
#include <string>

namespace rovaro::server {

class CookieTable {
  public:
    // Past this many cookies the oldest are forgotten (the expired first), in memory as in the
    // database, so a flood of sign-ins cannot grow the table.
    static constexpr std::size_t kMaxCookies = 100000;

    virtual ~CookieTable() = default;
    // May throw StorageUnavailable.
    virtual void Add(const std::string& hash, std::int64_t expiresAt) = 0;
    virtual bool IsLive(const std::string& hash, std::int64_t now) = 0;
};

}  // namespace rovaro::server
