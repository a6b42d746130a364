#include "data/GameText.h"

const std::string GameText::_buildingKey[8] = {"Bd_Uk",    "Bd_France", "Bd_Egypt", "Bd_India",
                                               "Bd_China", "Bd_Japan",  "Bd_Usa",   "Bd_Uk"};
const std::string GameText::_buildingWikiKey[8] = {"Wiki_UK_",    "Wiki_France_", "Wiki_Egypt_",
                                                   "Wiki_India_", "Wiki_China_",  "Wiki_Japan_",
                                                   "Wiki_USA_",   "Wiki_UK_"};
const std::string GameText::_buildingYoutubeKey[8] = {"YouTube_UK_",    "YouTube_France_", "YouTube_Egypt_",
                                                      "YouTube_India_", "YouTube_China_",  "YouTube_Japan_",
                                                      "YouTube_USA_",   "YouTube_UK_"};
const std::string GameText::_versionString = "Ver ";
