#include "data/PlayerStatistics.h"

#include <algorithm>

#include "data/Constants.h"
#include "platform/NrbfList.h"

const std::string PlayerStatistics::kLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

const std::vector<std::string> PlayerStatistics::kMemberNames = {
    "_selectedCountry",     "_clearCountry",        "_countryFoundTier",  "_musicFoundList",
    "_selectedMusicIndex",  "_treasureFoundList",   "_dressFoundList",    "_selectedDressIndex",
    "_foodFoundList",       "_artFoundList",        "_souvenirFoundList", "_clearLowTierItemCount",
    "_magicStickItemCount", "_startBoostItemCount", "_quizList",
};

PlayerStatistics::PlayerStatistics()
    : _countryFoundTier(8, 0),
      _musicFoundList(7, 0),
      _treasureFoundList(7, 0),
      _dressFoundList{1, 0, 0, 0, 0, 0, 0, 0},
      _foodFoundList(8, 0),
      _artFoundList(8, 0),
      _souvenirFoundList(8, 0) {
    for (int slot = 0; slot < Constants::COUNTRY_COUNT; ++slot) {
        std::vector<int> quiz(static_cast<size_t>(Constants::_countryLandmarkTierArray[slot]));
        for (size_t j = 0; j < quiz.size(); ++j) quiz[j] = j < 10 ? 1 : 0;
        _quizList.push_back(std::move(quiz));
    }
}

bool PlayerStatistics::IsGameLibrary(const std::string& libraryName) {
    return libraryName.substr(0, libraryName.find(',')) == "Assembly-CSharp";
}

namespace {

std::shared_ptr<const NrbfClass> CountryClass() {
    static const auto type = [] {
        auto t = std::make_shared<NrbfClass>();
        t->name = "Enums+Country";
        t->libraryName = PlayerStatistics::kLibraryName;
        t->memberNames = {"value__"};
        t->memberTypes = {NrbfType::Primitive(NrbfPrimitive::Int32)};
        return t;
    }();
    return type;
}

std::shared_ptr<const NrbfClass> StatisticsClass() {
    static const auto type = [] {
        auto t = std::make_shared<NrbfClass>();
        t->name = "PlayerStatistics";
        t->libraryName = PlayerStatistics::kLibraryName;
        t->memberNames = PlayerStatistics::kMemberNames;
        const NrbfType country = NrbfType::Class("Enums+Country", PlayerStatistics::kLibraryName);
        const NrbfType list = NrbfList::Int32ListType();
        const NrbfType number = NrbfType::Primitive(NrbfPrimitive::Int32);
        t->memberTypes = {country, country, list,   list,   number,
                          list,    list,    number, list,   list,
                          list,    number,  number, number, NrbfList::Int32ListListType()};
        return t;
    }();
    return type;
}

bool Int32Member(const NrbfValue* value, int& out) {
    if (!value || value->kind != NrbfValue::Kind::Primitive || value->primitive != NrbfPrimitive::Int32)
        return false;
    out = static_cast<int>(value->integer);
    return true;
}

}  // namespace

NrbfValue PlayerStatistics::CountryToNrbf(Enums::Country country) {
    return NrbfValue::Object(CountryClass(), {NrbfValue::Int32(static_cast<std::int32_t>(country))}, true);
}

bool PlayerStatistics::CountryFromNrbf(const NrbfDocument& document, const NrbfValue& value,
                                       Enums::Country& out, std::string& error) {
    const NrbfValue* object = document.Resolve(value);
    int number = 0;
    if (!object || object->kind != NrbfValue::Kind::Object || object->type->name != "Enums+Country" ||
        !IsGameLibrary(object->type->libraryName) || object->type->memberNames.size() != 1 ||
        !Int32Member(object->Member("value__"), number)) {
        error = "not an Enums+Country";
        return false;
    }
    if (number < -1 || number > 7) {
        error = "country " + std::to_string(number) + " is outside the enumeration";
        return false;
    }
    out = static_cast<Enums::Country>(number);
    return true;
}

NrbfValue PlayerStatistics::ToNrbf() const {
    return NrbfValue::Object(StatisticsClass(), {
                                                    CountryToNrbf(_selectedCountry),
                                                    CountryToNrbf(_clearCountry),
                                                    NrbfList::FromInts(_countryFoundTier),
                                                    NrbfList::FromInts(_musicFoundList),
                                                    NrbfValue::Int32(_selectedMusicIndex),
                                                    NrbfList::FromInts(_treasureFoundList),
                                                    NrbfList::FromInts(_dressFoundList),
                                                    NrbfValue::Int32(_selectedDressIndex),
                                                    NrbfList::FromInts(_foodFoundList),
                                                    NrbfList::FromInts(_artFoundList),
                                                    NrbfList::FromInts(_souvenirFoundList),
                                                    NrbfValue::Int32(_clearLowTierItemCount),
                                                    NrbfValue::Int32(_magicStickItemCount),
                                                    NrbfValue::Int32(_startBoostItemCount),
                                                    NrbfList::FromIntLists(_quizList),
                                                });
}

bool PlayerStatistics::FromNrbf(const NrbfDocument& document, PlayerStatistics& out, std::string& error) {
    const NrbfValue* root = document.Root();
    if (!root || root->kind != NrbfValue::Kind::Object || root->type->name != "PlayerStatistics" ||
        !IsGameLibrary(root->type->libraryName)) {
        error = "the blob holds no PlayerStatistics";
        return false;
    }
    if (root->type->memberNames.size() != kMemberNames.size()) {
        error = "PlayerStatistics has " + std::to_string(root->type->memberNames.size()) + " members, not " +
                std::to_string(kMemberNames.size());
        return false;
    }
    for (const auto& name : kMemberNames) {
        if (!root->Member(name)) {
            error = "PlayerStatistics has no member " + name;
            return false;
        }
    }
    PlayerStatistics record;
    std::string why;
    const char* failed = nullptr;
    auto country = [&](const char* name, Enums::Country& field) {
        if (!failed && !CountryFromNrbf(document, *root->Member(name), field, why)) failed = name;
    };
    auto list = [&](const char* name, std::vector<int>& field) {
        if (!failed && !NrbfList::ToInts(document, *root->Member(name), field, why)) failed = name;
    };
    auto number = [&](const char* name, int& field) {
        if (!failed && !Int32Member(root->Member(name), field)) {
            failed = name;
            why = "not an Int32";
        }
    };
    country("_selectedCountry", record._selectedCountry);
    country("_clearCountry", record._clearCountry);
    list("_countryFoundTier", record._countryFoundTier);
    list("_musicFoundList", record._musicFoundList);
    number("_selectedMusicIndex", record._selectedMusicIndex);
    list("_treasureFoundList", record._treasureFoundList);
    list("_dressFoundList", record._dressFoundList);
    number("_selectedDressIndex", record._selectedDressIndex);
    list("_foodFoundList", record._foodFoundList);
    list("_artFoundList", record._artFoundList);
    list("_souvenirFoundList", record._souvenirFoundList);
    number("_clearLowTierItemCount", record._clearLowTierItemCount);
    number("_magicStickItemCount", record._magicStickItemCount);
    number("_startBoostItemCount", record._startBoostItemCount);
    if (!failed && !NrbfList::ToIntLists(document, *root->Member("_quizList"), record._quizList, why)) {
        failed = "_quizList";
    }
    if (failed) {
        error = std::string("PlayerStatistics ") + failed + ": " + why;
        return false;
    }
    out = std::move(record);
    return true;
}

void PlayerStatistics::Repair(const std::function<void(const std::string&)>& report) {
    while (_countryFoundTier.size() < static_cast<size_t>(Constants::COUNTRY_COUNT)) _countryFoundTier.push_back(0);
    const PlayerStatistics fresh;
    auto grow = [](std::vector<int>& list, const std::vector<int>& model) {
        for (size_t i = list.size(); i < model.size(); ++i) list.push_back(model[i]);
    };
    grow(_musicFoundList, fresh._musicFoundList);
    grow(_treasureFoundList, fresh._treasureFoundList);
    grow(_dressFoundList, fresh._dressFoundList);
    grow(_foodFoundList, fresh._foodFoundList);
    grow(_artFoundList, fresh._artFoundList);
    grow(_souvenirFoundList, fresh._souvenirFoundList);

    auto fix = [&](const std::string& what, auto& field, auto value) {
        report(what + " is out of range; set to " + std::to_string(static_cast<int>(value)));
        field = value;
    };
    const int selected = static_cast<int>(_selectedCountry);
    if (selected < 0 || selected >= Constants::COUNTRY_COUNT) {
        fix("_selectedCountry " + std::to_string(selected), _selectedCountry, Enums::Country::UK);
    }
    const int clear = static_cast<int>(_clearCountry);
    if (clear < -1 || clear >= Constants::COUNTRY_COUNT) {
        fix("_clearCountry " + std::to_string(clear), _clearCountry, Enums::Country::None);
    }
    // No country has more tiers than the last one; restored records may carry a tier past their
    // own country's landmark, which the screens take.
    const int top = Constants::_countryLandmarkTierArray[Constants::COUNTRY_COUNT - 1];
    for (size_t slot = 0; slot < static_cast<size_t>(Constants::COUNTRY_COUNT); ++slot) {
        int& tier = _countryFoundTier[slot];
        if (tier < 0 || tier > top) {
            fix("_countryFoundTier[" + std::to_string(slot) + "] " + std::to_string(tier), tier,
                std::clamp(tier, 0, top));
        }
    }
    const int dress = _selectedDressIndex;
    if (dress < 0 || static_cast<size_t>(dress) >= _dressFoundList.size()) {
        fix("_selectedDressIndex " + std::to_string(dress), _selectedDressIndex, 0);
    }
}

std::string PlayerStatistics::RangeProblem() const {
    PlayerStatistics copy = *this;
    std::string first;
    copy.Repair([&](const std::string& problem) {
        if (first.empty()) first = problem;
    });
    return first;
}
