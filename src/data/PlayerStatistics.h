#pragma once
// The player's progress record: countries, found tiers, collections and item counters. GameData
// holds the one live copy for the whole run and stores it as an MS-NRBF blob shaped as the
// original game's BinaryFormatter wrote it: class "PlayerStatistics" in "Assembly-CSharp", its
// members in this declaration order, enums as "Enums+Country", lists as .NET List`1 of Int32.

#include <functional>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "platform/NrbfValue.h"

class PlayerStatistics {
  public:
    static const std::string kLibraryName;
    static const std::vector<std::string> kMemberNames;

    // A new player's record.
    PlayerStatistics();

    Enums::Country _selectedCountry = Enums::Country::UK;
    Enums::Country _clearCountry = Enums::Country::None;
    std::vector<int> _countryFoundTier;
    std::vector<int> _musicFoundList;
    int _selectedMusicIndex = 0;
    std::vector<int> _treasureFoundList;
    std::vector<int> _dressFoundList;
    int _selectedDressIndex = 0;
    std::vector<int> _foodFoundList;
    std::vector<int> _artFoundList;
    std::vector<int> _souvenirFoundList;
    int _clearLowTierItemCount = 3;
    int _magicStickItemCount = 3;
    int _startBoostItemCount = 3;
    std::vector<std::vector<int>> _quizList;

    bool operator==(const PlayerStatistics&) const = default;

    NrbfValue ToNrbf() const;
    // False with `error` when the document's root is another class or a member is missing, of
    // another type, or (for the two countries) outside the enumeration.
    static bool FromNrbf(const NrbfDocument& document, PlayerStatistics& out, std::string& error);

    // The screens index art and lists with the record's members: lists shorter than a new
    // player's get the new player's entries appended, and a value outside its range (a
    // hand-edited or damaged record) is set to a sound one; `report` hears each value set.
    void Repair(const std::function<void(const std::string&)>& report);
    // The first value Repair would set ("_selectedCountry -1 is out of range; ..."), empty when none.
    std::string RangeProblem() const;

    // True for "Assembly-CSharp" whatever version the library name carries.
    static bool IsGameLibrary(const std::string& libraryName);
    // The "Enums+Country" value as a nested enum object, and back.
    static NrbfValue CountryToNrbf(Enums::Country country);
    static bool CountryFromNrbf(const NrbfDocument& document, const NrbfValue& value, Enums::Country& out,
                                std::string& error);
};
