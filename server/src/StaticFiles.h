#pragma once
// The web build's files, served by the server itself so that a phone gets the page over HTTPS
// (Web Share with files and the wake lock need a secure origin). Only files under the root are
// answered: a path is percent-decoded, "." and ".." segments are refused, and the file's real
// path (symlinks resolved) must lie inside the root's. A file with a ".gz" sibling is answered
// from it to clients that take gzip; other text-like files are compressed once and kept. Bodies
// are sent in chunks as the client reads, from the file or the one compressed copy that every
// answer shares, so a slow reader holds a few kilobytes, not the file.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "Router.h"

namespace rovaro::server {

class StaticFiles {
  public:
    // Throws std::runtime_error when the root is not a folder.
    explicit StaticFiles(const std::string& root);

    // Adds itself as the router's fallback for GET and HEAD.
    void AddRoutes(Router& router);

    AnyResponse Answer(const HttpRequest& request, std::string_view path);

    // The file under the root that a request path names, or nothing when it names none or would
    // leave the root. Public for the tests.
    std::optional<std::filesystem::path> Resolve(std::string_view path) const;
    static std::string_view ContentType(const std::filesystem::path& file);

  private:
    std::filesystem::path _root;  // canonical
    // Compressed bodies by file, with the size and time they were made from.
    struct Packed {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time;
        std::shared_ptr<const std::string> gzip;
    };
    std::mutex _mutex;
    std::map<std::filesystem::path, Packed> _packed;
    std::size_t _packedBytes = 0;

    bool Inside(const std::filesystem::path& real) const;
    // The file's compressed copy, made once; nothing when it cannot be read or compressed.
    std::shared_ptr<const std::string> Compressed(const std::filesystem::path& file, std::uintmax_t size,
                                              std::filesystem::file_time_type time);
};

}  // namespace rovaro::server
