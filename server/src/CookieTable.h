#pragma once
// Where the diagnostic route's sign-in cookies are kept when server instances share a database:
// by the SHA-256 of the cookie's value, with its end of life in Unix seconds, so whichever
// instance a player reaches knows the cookie. A single process keeps them in its own memory
// instead (GameServer's map).

#include <cstdint>
#include <string>

namespace rovaro::server {

class CookieTable {
  public:
    virtual ~CookieTable() = default;
    // May throw StorageUnavailable.
    virtual void Add(const std::string& hash, std::int64_t expiresAt) = 0;
    virtual bool IsLive(const std::string& hash, std::int64_t now) = 0;
};

}  // namespace rovaro::server
