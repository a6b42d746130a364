#pragma once
// The server's configuration file (/etc/rovaro-server/rovaro-server.conf when installed): one
// option a line as `name = value`, the names of the command-line options without their dashes,
// `#` starting a comment. It is read before the command line, which wins: a repeatable option
// (cors-origin) given on the command line replaces the file's list.

#include <filesystem>
#include <string>
#include <vector>

namespace rovaro::server {

struct ConfigLine {
    std::string name;   // as on the command line, with its dashes: "--listen"
    std::string value;
    std::string where;  // "file:line", for the caller's messages
};

// The file's options in order. A line without `=`, a name that is no option's form or an
// unreadable file fill `error` and give nothing; whether the option exists is the caller's.
std::vector<ConfigLine> ReadConfigFile(const std::filesystem::path& file, std::string& error);

}  // namespace rovaro::server
