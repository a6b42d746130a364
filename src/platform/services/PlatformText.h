#pragma once
// The texts of the platform's own windows (the desktop sign-in), looked up by ID in the game's
// language table so they speak the player's language. The game installs the lookup and its font
// once at start; until then, and for an ID the table lacks, the English text given with the ID is
// shown. Game thread only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class PlatformText {
public:
    using Lookup = std::function<std::optional<std::string>(std::string_view id)>;
    using FontSource = std::function<std::string()>;

    static void Install(Lookup lookup, FontSource font);
    static void Uninstall();
    static std::string Get(std::string_view id, std::string_view english);
    // The face of the current language.
    static std::string Font();
};
