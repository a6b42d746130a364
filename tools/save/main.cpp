// rovaro-save: the saved progress of a data folder as JSON.
//   rovaro-save [--data-dir DIR] dump          every preference, the two records decoded
//   rovaro-save [--data-dir DIR] load FILE     writes such a JSON back (keys set to null are deleted)

#include <cstdlib>
#include <iostream>

#include "SaveJson.h"
#include "platform/Debug.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"

namespace {

constexpr const char* kUsage =
    "usage: rovaro-save [--data-dir DIR] dump\n"
    "       rovaro-save [--data-dir DIR] load FILE.json\n"
    "  dump  prints every preference of DIR/prefs.sqlite3 as JSON, with GameData and PrevData\n"
    "        decoded into their members\n"
    "  load  writes the keys of FILE.json (null deletes a key; keys not named stay); GameData and\n"
    "        PrevData may be given as member objects (missing members take a new player's values)\n"
    "        or as stored text. A bad value refuses the whole file and nothing is written.\n"
    "  Load while the game is closed: a running game saves its own progress over GameData.\n";

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "rovaro";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/rovaro";
    return "rovaro";
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path dataDir = DefaultDataDir();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--data-dir") {
            if (++i == argc) {
                std::cerr << "rovaro-save: --data-dir needs a folder\n" << kUsage;
                return 2;
            }
            dataDir = argv[i];
            continue;
        }
        args.push_back(arg);
    }
    const bool dump = args.size() == 1 && args[0] == "dump";
    const bool load = args.size() == 2 && args[0] == "load";
    if (!dump && !load) {
        std::cerr << kUsage;
        return 2;
    }

    std::string loadText;
    if (load) {
        auto text = Resources::ReadFile(args[1]);
        if (!text) {
            std::cerr << "rovaro-save: cannot read " << args[1] << "; nothing was written\n";
            return 1;
        }
        loadText = std::move(*text);
    }

    const auto file = dataDir / "prefs.sqlite3";
    if (dump && !std::filesystem::exists(file)) {
        std::cerr << "rovaro-save: no saved data at " << file.string() << "\n";
        return 1;
    }
    Debug::SetConsoleEnabled(false);  // the tool reports on its own
    Debug::SetCapture(true);
    if (!Preferences::Open(file)) {
        std::cerr << "rovaro-save: cannot open " << file.string() << ": "
                  << (Debug::Captured().empty() ? "" : Debug::Captured().back().text) << "\n";
        return 1;
    }
    int status = 0;
    if (dump) {
        std::string warnings;
        std::cout << SaveJson::Print(SaveJson::Dump(warnings)) << "\n";
        if (!warnings.empty()) std::cerr << "rovaro-save: " << warnings;
    } else {
        std::string error;
        if (!SaveJson::LoadText(loadText, error)) {
            std::cerr << "rovaro-save: " << error << "; nothing was written\n";
            status = 1;
        }
    }
    Preferences::Close();
    for (const auto& line : Debug::Captured()) {
        if (line.level == Debug::Level::Error) {
            std::cerr << "rovaro-save: " << line.text << "\n";
            status = 1;
        }
    }
    return status;
}
