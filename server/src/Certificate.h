#pragma once
// A self-signed certificate for localhost and 127.0.0.1, made once in the data folder when the
// operator gives none, so that the game can trust exactly this server through its CA setting.

#include <string>

namespace rovaro::server {

struct CertificateFiles {
    std::string cert;
    std::string key;
};

// Makes cert.pem and key.pem (0600) in `dir` unless both are there; false with `error` on failure.
bool EnsureSelfSigned(const std::string& dir, CertificateFiles& files, std::string& error);

}  // namespace rovaro::server
