#include "platform/AppOptions.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

bool ParseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool ParseTimed(const std::string& value, TimedFile& out) {
    auto colon = value.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == value.size()) return false;
    char* end = nullptr;
    std::string number = value.substr(0, colon);
    double seconds = std::strtod(number.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(seconds) || seconds < 0) return false;
    out.seconds = seconds;
    out.file = value.substr(colon + 1);
    return true;
}

}  // namespace

std::filesystem::path AppOptions::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "rovaro";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "rovaro";
    return std::filesystem::current_path() / "rovaro-data";
}

std::filesystem::path AppOptions::DefaultCacheDir() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "rovaro";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".cache" / "rovaro";
    return {};
}

std::string AppOptions::Usage() {
    return "usage: rovaro [options]\n"
           "  --data-dir DIR          the player's data folder (default $XDG_DATA_HOME/rovaro)\n"
           "  --cache-dir DIR         where drawn pictures are kept (default $XDG_CACHE_HOME/rovaro)\n"
           "  --share-dir DIR         the game's assets and sounds (default $ROVARO_SHARE_DIR, else\n"
           "                          <prefix>/share/rovaro beside the program, else the source tree)\n"
           "  --headless              no window and no sound device, fixed 1/60 s steps\n"
           "  --frames N              stop after N frames\n"
           "  --seed S                seed of the random generator\n"
           "  --lang CODE             interface language for this run\n"
           "  --window WxH            window size in pixels (default 450x800; headless 750x1334)\n"
           "  --input FILE            scripted input: '<seconds> tap PATH | drag X0 Y0 X1 Y1 SECS |\n"
           "                          key up|down|left|right|back|enter|tab|backspace | type TEXT |\n"
           "                          click X Y' per line\n"
           "  --shot SECONDS:FILE     save the frame at that game time as PNG (repeatable)\n"
           "  --dump SECONDS:FILE     write the scene and active node tree at that time (repeatable)\n"
           "  --set KEY=VALUE         override a setting\n"
           "  --diagnostic            the game-server diagnostic screen instead of the game\n"
           "  --help                  this text\n";
}

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--diagnostic") {
            o.diagnostic = true;
        } else if (arg == "--data-dir") {
            auto v = value();
            if (!v) return std::nullopt;
            // An empty folder name would quietly fall back to the real profile.
            if (v->empty()) {
                error = "--data-dir needs a folder name, not an empty text";
                return std::nullopt;
            }
            o.dataDir = *v;
        } else if (arg == "--cache-dir") {
            auto v = value();
            if (!v) return std::nullopt;
            o.cacheDir = *v;
        } else if (arg == "--share-dir") {
            auto v = value();
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--share-dir needs a folder name, not an empty text";
                return std::nullopt;
            }
            o.shareDir = *v;
        } else if (arg == "--frames" || arg == "--seed") {
            auto v = value();
            if (!v) return std::nullopt;
            long long n = 0;
            if (!ParseInt(*v, n) || n < 0 || (arg == "--frames" && n > INT_MAX)) {
                error = arg + " takes a whole number from 0" + (arg == "--frames" ? " to " + std::to_string(INT_MAX) : "") +
                        ", not '" + *v + "'";
                return std::nullopt;
            }
            if (arg == "--frames") o.frames = static_cast<int>(n);
            else o.seed = static_cast<unsigned long long>(n);
        } else if (arg == "--lang") {
            auto v = value();
            if (!v) return std::nullopt;
            o.lang = *v;
        } else if (arg == "--window") {
            auto v = value();
            if (!v) return std::nullopt;
            auto x = v->find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v->substr(0, x), w) || !ParseInt(v->substr(x + 1), h) || w < 16 ||
                h < 16 || w > 16384 || h > 16384) {
                error = "--window takes WIDTHxHEIGHT, not '" + *v + "'";
                return std::nullopt;
            }
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (arg == "--input") {
            auto v = value();
            if (!v) return std::nullopt;
            o.inputFile = *v;
        } else if (arg == "--shot" || arg == "--dump") {
            auto v = value();
            if (!v) return std::nullopt;
            TimedFile t;
            if (!ParseTimed(*v, t)) {
                error = arg + " takes SECONDS:FILE, not '" + *v + "'";
                return std::nullopt;
            }
            (arg == "--shot" ? o.shots : o.dumps).push_back(t);
        } else if (arg == "--set") {
            auto v = value();
            if (!v) return std::nullopt;
            auto eq = v->find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--set takes KEY=VALUE, not '" + *v + "'";
                return std::nullopt;
            }
            o.settings.emplace_back(v->substr(0, eq), v->substr(eq + 1));
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    if (o.cacheDir.empty()) o.cacheDir = DefaultCacheDir();
    if (const char* share = std::getenv("ROVARO_SHARE_DIR"); o.shareDir.empty() && share && *share) o.shareDir = share;
    return o;
}
