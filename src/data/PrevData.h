#pragma once
// The undo record: the board snapshots, oldest first, and a score list that is stored but unused.
// GameData holds the one live copy and stores it as an MS-NRBF blob of class "PrevData" in
// "Assembly-CSharp", members in this declaration order.

#include <string>
#include <vector>

#include "platform/NrbfValue.h"

class PrevData {
  public:
    std::vector<std::vector<int>> _prevRideIndexList;
    std::vector<int> _prevScoreList;

    bool operator==(const PrevData&) const = default;

    NrbfValue ToNrbf() const;
    // False with `error` when the document's root is another class or a member is malformed.
    static bool FromNrbf(const NrbfDocument& document, PrevData& out, std::string& error);
};
