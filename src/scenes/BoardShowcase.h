#pragma once
// The developers' picture of the building catalog on the real board: `--set showcase=board:UK`
// (or France, Egypt, India, China, Japan, USA, UK_2) puts one building of every tier of that
// country on the board, lowest in front; `--set showcase=landmarks` puts every country's landmark
// there. Built by the title scene only when that setting is given.

#include <string_view>

class BoardShowcase {
  public:
    // True when `setting` names one of the two pictures and it was built.
    static bool Build(std::string_view setting);
};
