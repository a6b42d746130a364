// Our side of the BinaryFormatter check: the same three cases as Interop.cs, written with our
// writer or read with our reader.
//   rovaro_interop_helper write CASE FILE   two Base64 lines: PlayerStatistics, PrevData
//   rovaro_interop_helper check CASE FILE   reads FILE and compares it with CASE

#include <fstream>
#include <iostream>
#include <string>

#include "data/Constants.h"
#include "data/GameData.h"

namespace {

std::vector<int> Snapshot(int seed) {
    std::vector<int> s(16);
    for (int i = 0; i < 16; ++i) s[static_cast<size_t>(i)] = (i * 7 + seed) % 6;
    return s;
}

bool Build(const std::string& name, PlayerStatistics& stat, PrevData& prev) {
    stat = PlayerStatistics();
    prev = PrevData();
    if (name == "new") return true;
    if (name == "journey") {
        stat._selectedCountry = Enums::Country::Egypt;
        stat._clearCountry = Enums::Country::France;
        stat._countryFoundTier = {8, 10, 6, 0, 0, 0, 0};
        stat._musicFoundList = {1, 0, 1};
        stat._selectedMusicIndex = 2;
        stat._treasureFoundList = {1, 1, 0, 0, 0, 0, 0};
        stat._dressFoundList = {1, 1, 0, 0, 0, 0, 0, 0, 0};
        stat._selectedDressIndex = 1;
        stat._foodFoundList = {0, 1, 0, 0, 0};
        stat._artFoundList = {};
        stat._souvenirFoundList = {1};
        stat._clearLowTierItemCount = 0;
        stat._magicStickItemCount = 11;
        stat._startBoostItemCount = -2;
        stat._quizList = {{}, {1, 1, 1}, {}, {0}};
        prev._prevRideIndexList = {Snapshot(1), Snapshot(2), Snapshot(3)};
        prev._prevScoreList = {120, 7, 3};
        return true;
    }
    if (name == "complete") {
        stat._selectedCountry = Enums::Country::UK_2;
        stat._clearCountry = Enums::Country::UK_2;
        for (int c = 0; c < 8; ++c)
            stat._countryFoundTier[static_cast<size_t>(c)] = Constants::GetCountryLandmarkTier(c);
        for (auto* list : {&stat._musicFoundList, &stat._treasureFoundList, &stat._dressFoundList,
                           &stat._foodFoundList, &stat._artFoundList, &stat._souvenirFoundList}) {
            for (auto& v : *list) v = 1;
        }
        stat._selectedDressIndex = 7;
        stat._clearLowTierItemCount = 40;
        stat._magicStickItemCount = 2147483647;
        stat._startBoostItemCount = 1;
        prev._prevRideIndexList = {Snapshot(5)};
        return true;
    }
    return false;
}

std::string Show(const std::vector<int>& list) {
    std::string text = "[";
    for (size_t i = 0; i < list.size(); ++i) text += (i ? "," : "") + std::to_string(list[i]);
    return text + "]";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: write|check CASE FILE\n";
        return 2;
    }
    const std::string mode = argv[1], name = argv[2], file = argv[3];
    PlayerStatistics stat;
    PrevData prev;
    if (!Build(name, stat, prev)) {
        std::cerr << "unknown case " << name << "\n";
        return 2;
    }
    if (mode == "write") {
        std::ofstream(file) << GameData::EncodeRecord(stat) << "\n" << GameData::EncodeRecord(prev) << "\n";
        return 0;
    }
    std::ifstream in(file);
    std::string statText, prevText;
    std::getline(in, statText);
    std::getline(in, prevText);
    PlayerStatistics readStat;
    PrevData readPrev;
    std::string error;
    if (!GameData::DecodeRecord(statText, readStat, error) ||
        !GameData::DecodeRecord(prevText, readPrev, error)) {
        std::cerr << name << ": our reader refused mono's blob: " << error << "\n";
        return 1;
    }
    int failures = 0;
    auto same = [&](const char* what, const auto& expected, const auto& actual, auto show) {
        if (expected == actual) return;
        std::cerr << name << ": " << what << ": expected " << show(expected) << ", read " << show(actual)
                  << "\n";
        ++failures;
    };
    auto number = [](auto v) { return std::to_string(static_cast<long long>(v)); };
    auto lists = [](const std::vector<std::vector<int>>& v) {
        std::string text;
        for (const auto& l : v) text += Show(l);
        return text;
    };
    same("_selectedCountry", stat._selectedCountry, readStat._selectedCountry, number);
    same("_clearCountry", stat._clearCountry, readStat._clearCountry, number);
    same("_countryFoundTier", stat._countryFoundTier, readStat._countryFoundTier, Show);
    same("_musicFoundList", stat._musicFoundList, readStat._musicFoundList, Show);
    same("_selectedMusicIndex", stat._selectedMusicIndex, readStat._selectedMusicIndex, number);
    same("_treasureFoundList", stat._treasureFoundList, readStat._treasureFoundList, Show);
    same("_dressFoundList", stat._dressFoundList, readStat._dressFoundList, Show);
    same("_selectedDressIndex", stat._selectedDressIndex, readStat._selectedDressIndex, number);
    same("_foodFoundList", stat._foodFoundList, readStat._foodFoundList, Show);
    same("_artFoundList", stat._artFoundList, readStat._artFoundList, Show);
    same("_souvenirFoundList", stat._souvenirFoundList, readStat._souvenirFoundList, Show);
    same("_clearLowTierItemCount", stat._clearLowTierItemCount, readStat._clearLowTierItemCount, number);
    same("_magicStickItemCount", stat._magicStickItemCount, readStat._magicStickItemCount, number);
    same("_startBoostItemCount", stat._startBoostItemCount, readStat._startBoostItemCount, number);
    same("_quizList", stat._quizList, readStat._quizList, lists);
    same("_prevRideIndexList", prev._prevRideIndexList, readPrev._prevRideIndexList, lists);
    same("_prevScoreList", prev._prevScoreList, readPrev._prevScoreList, Show);
    if (failures == 0) std::cout << name << ": our reader read every value\n";
    return failures == 0 ? 0 : 1;
}
