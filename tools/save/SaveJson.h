#pragma once
// The saved preferences as one JSON object and back: every key with its int or text, except
// "GameData" and "PrevData", which appear as their records' members (countries by name). Used by
// the save tool to show a profile and to prepare or repair one by hand. Stateless.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "data/PlayerStatistics.h"
#include "data/PrevData.h"

class SaveJson {
  public:
    using Json = nlohmann::ordered_json;

    // Every preference; a record whose text cannot be read is shown as its text, with a warning
    // in `warnings`.
    static Json Dump(std::string& warnings);

    // Checks every value of `json` first and writes nothing when one is bad (the message names
    // it). Keys with a null value are deleted, other keys are set, keys not named stay.
    static bool Load(const nlohmann::json& json, std::string& error);
    // Load of a JSON text, refused (nothing written) when it does not parse or nests too deep.
    static bool LoadText(std::string_view text, std::string& error);

    // Objects one member a line, arrays on one line: a record stays readable and diffable.
    static std::string Print(const Json& json, int indent = 0);

    static Json ToJson(const PlayerStatistics& record);
    static Json ToJson(const PrevData& record);
    // Members not given keep a new player's values; unknown members and bad values are refused.
    static bool FromJson(const Json& json, PlayerStatistics& out, std::string& error);
    static bool FromJson(const Json& json, PrevData& out, std::string& error);
};
