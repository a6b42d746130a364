#include "data/PrevData.h"

#include "data/PlayerStatistics.h"
#include "platform/NrbfList.h"

namespace {

std::shared_ptr<const NrbfClass> PrevDataClass() {
    static const auto type = [] {
        auto t = std::make_shared<NrbfClass>();
        t->name = "PrevData";
        t->libraryName = PlayerStatistics::kLibraryName;
        t->memberNames = {"_prevRideIndexList", "_prevScoreList"};
        t->memberTypes = {NrbfList::Int32ListListType(), NrbfList::Int32ListType()};
        return t;
    }();
    return type;
}

}  // namespace

NrbfValue PrevData::ToNrbf() const {
    return NrbfValue::Object(
        PrevDataClass(), {NrbfList::FromIntLists(_prevRideIndexList), NrbfList::FromInts(_prevScoreList)});
}

bool PrevData::FromNrbf(const NrbfDocument& document, PrevData& out, std::string& error) {
    const NrbfValue* root = document.Root();
    if (!root || root->kind != NrbfValue::Kind::Object || root->type->name != "PrevData" ||
        !PlayerStatistics::IsGameLibrary(root->type->libraryName) || root->type->memberNames.size() != 2) {
        error = "the blob holds no PrevData";
        return false;
    }
    const NrbfValue* snapshots = root->Member("_prevRideIndexList");
    const NrbfValue* scores = root->Member("_prevScoreList");
    if (!snapshots || !scores) {
        error = "PrevData lacks a member";
        return false;
    }
    PrevData record;
    std::string why;
    if (!NrbfList::ToIntLists(document, *snapshots, record._prevRideIndexList, why)) {
        error = "PrevData _prevRideIndexList: " + why;
        return false;
    }
    if (!NrbfList::ToInts(document, *scores, record._prevScoreList, why)) {
        error = "PrevData _prevScoreList: " + why;
        return false;
    }
    out = std::move(record);
    return true;
}
