/*
 * Turns "name = value" lines into command-line style options, each tagged with its file and line
 * number. A line is trimmed, skipped if blank or a comment, split at its first "=" and has its
 * name checked. The first bad line discards everything collected so far. An empty file also gives
 * an empty list, so a caller can tell failure only by error, which must be empty beforehand
 * because success leaves it untouched.
 */
#include "ConfigFile.h"

#include <fstream>

namespace rovaro::server {

namespace {

std::string Trim(std::string text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<ConfigLine> ReadConfigFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return {};
    }
    std::vector<ConfigLine> lines;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // A value may hold '#' (a password in a database URL), so only a line that starts with it
        // is a comment.
        line = Trim(line);
        if (line.empty() || line.front() == '#') continue;
        const auto eq = line.find('=');
        const std::string where = file.string() + ":" + std::to_string(number);
        if (eq == std::string::npos) {
            error = where + ": expected name = value";
            return {};
        }
        std::string name = Trim(line.substr(0, eq));
        std::string value = Trim(line.substr(eq + 1));
        // Quotes come off after trimming, so spaces inside them survive. The size check keeps a
        // lone quote from counting as both ends.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (name.empty() || name.front() == '-' || name.find_first_of(" \t") != std::string::npos) {
            error = where + ": '" + name + "' is not an option's name (write it without dashes)";
            return {};
        }
        lines.push_back({"--" + name, std::move(value), where});
    }
    // The loop ends alike at the end of the file and on a read error; only bad() tells them apart.
    if (in.bad()) {
        error = "cannot read " + file.string();
        return {};
    }
    return lines;
}

}  // namespace rovaro::server
