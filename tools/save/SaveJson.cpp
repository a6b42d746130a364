#include "SaveJson.h"

#include <climits>
#include <map>
#include <type_traits>

#include "data/GameData.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"

namespace {

using Json = SaveJson::Json;

Json CountryToJson(Enums::Country country) {
    return Enums::CountryName(country);
}

bool CountryFromJson(const Json& value, Enums::Country& out) {
    for (int i = -1; i <= 7; ++i) {
        const auto country = static_cast<Enums::Country>(i);
        if ((value.is_string() && value.get<std::string>() == Enums::CountryName(country)) ||
            (value.is_number_integer() && value.get<long long>() == i)) {
            out = country;
            return true;
        }
    }
    return false;
}

// A value for a message: a huge one is cut.
std::string Shown(const Json& value) {
    std::string text = value.dump();
    if (text.size() > 80) text = text.substr(0, 77) + "...";
    return text;
}

bool IntFromJson(const Json& value, int& out) {
    if (!value.is_number_integer()) return false;
    // Read as unsigned first: 18446744073709551615 is no -1.
    if (value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX))
        return false;
    const long long n = value.get<long long>();
    if (n < INT_MIN || n > INT_MAX) return false;
    out = static_cast<int>(n);
    return true;
}

bool IntsFromJson(const Json& value, std::vector<int>& out) {
    if (!value.is_array()) return false;
    out.clear();
    for (const auto& item : value) {
        int n = 0;
        if (!IntFromJson(item, n)) return false;
        out.push_back(n);
    }
    return true;
}

bool IntListsFromJson(const Json& value, std::vector<std::vector<int>>& out) {
    if (!value.is_array()) return false;
    out.assign(value.size(), {});
    for (size_t i = 0; i < value.size(); ++i) {
        if (!IntsFromJson(value[i], out[i])) return false;
    }
    return true;
}

// Walks the members of a record object: each name must be known and its value well formed.
template <typename Apply>
bool ReadMembers(const Json& json, const char* record, const std::vector<std::string>& names, Apply apply,
                 std::string& error) {
    if (!json.is_object()) {
        error = std::string(record) + " is not a JSON object";
        return false;
    }
    for (const auto& [name, value] : json.items()) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            error = std::string(record) + " has no member " + name;
            return false;
        }
        if (!apply(name, value)) {
            error = std::string(record) + "." + name + " has a bad value: " + Shown(value);
            return false;
        }
    }
    return true;
}

// A record is written only when the game's own reader takes it back as it is: the same size limits
// and the same ranges, so nothing is loaded that the game would refuse or change at its start.
template <typename Record>
bool GameReads(const Record& record, std::string& error) {
    const char* name = std::is_same_v<Record, PlayerStatistics> ? "GameData" : "PrevData";
    const std::string text = GameData::EncodeRecord(record);
    Record back;
    std::string why;
    if (!GameData::DecodeRecord(text, back, why)) {
        error = std::string(name) + " is a record the game cannot read (" + why + ")";
        return false;
    }
    if constexpr (std::is_same_v<Record, PlayerStatistics>) {
        if (const std::string problem = GameData::RangeProblem(back); !problem.empty()) {
            error = std::string(name) + "." + problem;
            return false;
        }
    }
    return true;
}

}  // namespace

std::string SaveJson::Print(const Json& json, int indent) {
    if (json.is_array()) {
        std::string text = "[";
        for (size_t i = 0; i < json.size(); ++i) text += (i ? ", " : "") + Print(json[i], indent);
        return text + "]";
    }
    if (!json.is_object() || json.empty()) return json.dump();
    const std::string inner(static_cast<size_t>(indent + 2), ' ');
    std::string text = "{\n";
    size_t i = 0;
    for (const auto& [key, value] : json.items()) {
        text +=
            inner + Json(key).dump() + ": " + Print(value, indent + 2) + (++i < json.size() ? ",\n" : "\n");
    }
    return text + std::string(static_cast<size_t>(indent), ' ') + "}";
}

Json SaveJson::ToJson(const PlayerStatistics& r) {
    Json json = Json::object();
    json["_selectedCountry"] = CountryToJson(r._selectedCountry);
    json["_clearCountry"] = CountryToJson(r._clearCountry);
    json["_countryFoundTier"] = r._countryFoundTier;
    json["_musicFoundList"] = r._musicFoundList;
    json["_selectedMusicIndex"] = r._selectedMusicIndex;
    json["_treasureFoundList"] = r._treasureFoundList;
    json["_dressFoundList"] = r._dressFoundList;
    json["_selectedDressIndex"] = r._selectedDressIndex;
    json["_foodFoundList"] = r._foodFoundList;
    json["_artFoundList"] = r._artFoundList;
    json["_souvenirFoundList"] = r._souvenirFoundList;
    json["_clearLowTierItemCount"] = r._clearLowTierItemCount;
    json["_magicStickItemCount"] = r._magicStickItemCount;
    json["_startBoostItemCount"] = r._startBoostItemCount;
    json["_quizList"] = r._quizList;
    return json;
}

Json SaveJson::ToJson(const PrevData& r) {
    Json json = Json::object();
    json["_prevRideIndexList"] = r._prevRideIndexList;
    json["_prevScoreList"] = r._prevScoreList;
    return json;
}

bool SaveJson::FromJson(const Json& json, PlayerStatistics& out, std::string& error) {
    PlayerStatistics r;
    const std::map<std::string, std::vector<int>*> lists = {
        {"_countryFoundTier", &r._countryFoundTier},   {"_musicFoundList", &r._musicFoundList},
        {"_treasureFoundList", &r._treasureFoundList}, {"_dressFoundList", &r._dressFoundList},
        {"_foodFoundList", &r._foodFoundList},         {"_artFoundList", &r._artFoundList},
        {"_souvenirFoundList", &r._souvenirFoundList}};
    const std::map<std::string, int*> numbers = {{"_selectedMusicIndex", &r._selectedMusicIndex},
                                                 {"_selectedDressIndex", &r._selectedDressIndex},
                                                 {"_clearLowTierItemCount", &r._clearLowTierItemCount},
                                                 {"_magicStickItemCount", &r._magicStickItemCount},
                                                 {"_startBoostItemCount", &r._startBoostItemCount}};
    auto apply = [&](const std::string& name, const Json& value) {
        if (name == "_selectedCountry") return CountryFromJson(value, r._selectedCountry);
        if (name == "_clearCountry") return CountryFromJson(value, r._clearCountry);
        if (name == "_quizList") return IntListsFromJson(value, r._quizList);
        if (auto it = lists.find(name); it != lists.end()) return IntsFromJson(value, *it->second);
        return IntFromJson(value, *numbers.at(name));
    };
    if (!ReadMembers(json, "GameData", PlayerStatistics::kMemberNames, apply, error)) return false;
    if (!GameReads(r, error)) return false;
    out = std::move(r);
    return true;
}

bool SaveJson::FromJson(const Json& json, PrevData& out, std::string& error) {
    PrevData r;
    auto apply = [&](const std::string& name, const Json& value) {
        if (name == "_prevRideIndexList") return IntListsFromJson(value, r._prevRideIndexList);
        return IntsFromJson(value, r._prevScoreList);
    };
    if (!ReadMembers(json, "PrevData", {"_prevRideIndexList", "_prevScoreList"}, apply, error)) return false;
    if (!GameReads(r, error)) return false;
    out = std::move(r);
    return true;
}

Json SaveJson::Dump(std::string& warnings) {
    Json json = Json::object();
    // The keys come sorted and unique, in one statement: appended as they are, where json[key]
    // would search the ordered object for each one.
    auto& members = json.get_ref<Json::object_t&>();
    Preferences::ForEach([&](const Preferences::Entry& entry) {
        const std::string key(entry.key);
        Json& slot = members.Container::emplace_back(key, nullptr).second;
        if (entry.number) {
            slot = *entry.number;
            return;
        }
        if (entry.stored != Preferences::Stored::Text) {
            warnings += key + " holds neither an int nor a text; shown as null\n";
            return;
        }
        const std::string text(entry.bytes);
        std::string error;
        if (key == GameData::kGameDataKey) {
            PlayerStatistics record;
            if (GameData::DecodeRecord(text, record, error)) {
                slot = ToJson(record);
                return;
            }
        } else if (key == GameData::kPrevDataKey) {
            PrevData record;
            if (GameData::DecodeRecord(text, record, error)) {
                slot = ToJson(record);
                return;
            }
        }
        if (!error.empty()) warnings += key + " cannot be read (" + error + "); shown as its text\n";
        slot = text;
    });
    return json;
}

bool SaveJson::LoadText(std::string_view text, std::string& error) {
    // Checked before parsing: the library's dump and compare recurse, so a deeply nested file
    // would overflow the stack while the message naming it is being built.
    if (Resources::NestingDepth(text) > Resources::kMaxJsonDepth) {
        error = "the JSON is nested deeper than " + std::to_string(Resources::kMaxJsonDepth) + " levels";
        return false;
    }
    // A sorted object: the ordered one searches its members on every insert.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "the file is not valid JSON";
        return false;
    }
    return Load(json, error);
}

bool SaveJson::Load(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the JSON is not an object of preference keys";
        return false;
    }
    // Everything is checked and encoded before the first write.
    struct Write {
        std::string key;
        enum { Int, Text, Delete } kind;
        int number = 0;
        std::string text;
    };
    std::vector<Write> writes;
    for (const auto& [key, value] : json.items()) {
        const bool record = key == GameData::kGameDataKey || key == GameData::kPrevDataKey;
        if (value.is_null()) {
            writes.push_back({key, Write::Delete});
        } else if (record && value.is_object()) {
            std::string text;
            if (key == GameData::kGameDataKey) {
                PlayerStatistics r;
                if (!FromJson(Json(value), r, error)) return false;
                text = GameData::EncodeRecord(r);
            } else {
                PrevData r;
                if (!FromJson(Json(value), r, error)) return false;
                text = GameData::EncodeRecord(r);
            }
            writes.push_back({key, Write::Text, 0, text});
        } else if (value.is_string()) {
            if (record && !value.get<std::string>().empty()) {
                // A record given as its stored text must be one the game can read.
                PlayerStatistics s;
                PrevData p;
                const bool ok = key == GameData::kGameDataKey
                                    ? GameData::DecodeRecord(value.get<std::string>(), s, error)
                                    : GameData::DecodeRecord(value.get<std::string>(), p, error);
                if (!ok) {
                    error = key + " is a text that cannot be read: " + error;
                    return false;
                }
                if (key == GameData::kGameDataKey) {
                    if (const std::string problem = GameData::RangeProblem(s); !problem.empty()) {
                        error = key + "." + problem;
                        return false;
                    }
                }
            }
            writes.push_back({key, Write::Text, 0, value.get<std::string>()});
        } else {
            int number = 0;
            if (record || !IntFromJson(Json(value), number)) {
                error = key + " has a bad value: " + Shown(Json(value)) +
                        (record ? " (a record object or its text)" : " (an int, a text or null)");
                return false;
            }
            writes.push_back({key, Write::Int, number, {}});
        }
    }
    // One transaction: the whole file lands or nothing does, and one sync instead of one a key.
    Preferences::BeginBatch();
    for (const auto& w : writes) {
        switch (w.kind) {
            case Write::Int:
                Preferences::SetInt(w.key, w.number);
                break;
            case Write::Text:
                Preferences::SetString(w.key, w.text);
                break;
            case Write::Delete:
                Preferences::DeleteKey(w.key);
                break;
        }
    }
    if (!Preferences::CommitBatch()) {
        error = "the store refused the writes";
        return false;
    }
    return true;
}
