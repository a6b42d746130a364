#pragma once
// Localisation-ID prefixes of the buildings per country slot (slot 7 repeats slot 0), and the
// version prefix of the settings screen. Static tables for the whole process.

#include <string>

class GameText {
  public:
    static const std::string _buildingKey[8];
    static const std::string _buildingWikiKey[8];
    static const std::string _buildingYoutubeKey[8];
    static const std::string _versionString;
};
