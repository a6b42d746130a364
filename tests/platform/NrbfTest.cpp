/*
 * Checks reading and writing of NRBF, the BinaryFormatter format, and the mapping of its records
 * to PrevData and PlayerStatistics. Stream chains raw record bytes, so a test can choose ids,
 * order and errors freely. ReadError sends bytes through the reader and then both mappings and
 * gives the reason for a refusal, or an empty string; the malformed and damaged input tests rest
 * on it. The mapping tests instead go through ToNrbf, the writer, the reader and FromNrbf.
 */
#include <gtest/gtest.h>

#include "harness/TestBlobs.h"

#include <fstream>

#include "data/PlayerStatistics.h"
#include "data/PrevData.h"
#include "platform/Base64.h"
#include "platform/NrbfList.h"
#include "platform/NrbfReader.h"
#include "platform/NrbfWriter.h"

namespace {

// Writes records by hand, so a test can lay a stream out as any BinaryFormatter might.
class Stream {
  public:
    Stream& Byte(std::uint8_t b) {
        bytes.push_back(b);
        return *this;
    }
    // Low byte first on any host. The shift works on the unsigned value, so -7 gives F9 FF FF FF.
    Stream& Int32(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // A single length byte matches the format's variable-length prefix only below 128 bytes;
    // longer names need LongString.
    Stream& String(const std::string& s) {
        Byte(static_cast<std::uint8_t>(s.size()));  // short names only
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // Record type 0, then the root id, the header id and format version 1.0.
    Stream& Header(std::int32_t root) { return Byte(0).Int32(root).Int32(-1).Int32(1).Int32(0); }
    Stream& Library(std::int32_t id, const std::string& name) { return Byte(12).Int32(id).String(name); }
    // A reference may name an object that comes earlier or later in the stream.
    Stream& Ref(std::int32_t id) { return Byte(9).Int32(id); }
    // Type 8 marks Int32 elements, and the values follow bare, without a record each.
    Stream& IntArray(std::int32_t id, std::vector<std::int32_t> values) {
        Byte(15).Int32(id).Int32(static_cast<std::int32_t>(values.size())).Byte(8);
        for (auto v : values) Int32(v);
        return *this;
    }
    // The list class record: _items a primitive Int32 array, _size and _version Int32.
    Stream& IntList(std::int32_t id, std::int32_t itemsId, std::int32_t size) {
        // Record type 4 carries no library id, as the class belongs to the system library. Of the
        // six bytes after the names, the first three give the member kinds (primitive array,
        // primitive, primitive) and the last three their Int32 element or value types.
        Byte(4).Int32(id).LongString(NrbfList::kInt32ListName);
        Int32(3)
            .String("_items")
            .String("_size")
            .String("_version")
            .Byte(7)
            .Byte(0)
            .Byte(0)
            .Byte(8)
            .Byte(8)
            .Byte(8);
        return Ref(itemsId).Int32(size).Int32(size);
    }
    // Record type 1 takes names and types from the class record metadataId, which must come
    // earlier in the stream, so only the three values follow.
    Stream& IntListAgain(std::int32_t id, std::int32_t metadataId, std::int32_t itemsId, std::int32_t size) {
        return Byte(1).Int32(id).Int32(metadataId).Ref(itemsId).Int32(size).Int32(0);
    }
    // Seven bits a byte, lowest first, with the high bit set while more follow: length 200 gives
    // C8 01. The do loop still writes one zero byte for an empty string.
    Stream& LongString(const std::string& s) {
        auto length = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = length & 0x7F;
            length >>= 7;
            Byte(static_cast<std::uint8_t>(b | (length ? 0x80 : 0)));
        } while (length);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    Stream& End() { return Byte(11); }

    std::vector<std::uint8_t> bytes;
};

// A PrevData whose lists refer to objects that come later, under ids no formatter would pick,
// with the library declared late, _items longer than _size and one array shared by two lists.
Stream OddPrevData() {
    Stream s;
    s.Header(1000).Library(-7, PlayerStatistics::kLibraryName);
    // Record type 5 lists the member names, their kinds, the class names that kind 3 asks for and
    // last the library id. The two values then follow as references.
    s.Byte(5).Int32(1000).String("PrevData").Int32(2).String("_prevRideIndexList").String("_prevScoreList");
    s.Byte(3).Byte(3).LongString(NrbfList::kInt32ListListName).LongString(NrbfList::kInt32ListName).Int32(-7);
    s.Ref(50).Ref(40);
    s.IntArray(77, {4, 5, 6, 99, 98});  // shared backing array, before the lists using it
    s.IntList(40, 77, 3);               // _prevScoreList: 4 5 6
    s.Byte(4).Int32(50).LongString(NrbfList::kInt32ListListName).Int32(3);
    s.String("_items").String("_size").String("_version").Byte(3).Byte(0).Byte(0);
    s.LongString(NrbfList::kInt32ListName + "[]").Byte(8).Byte(8);
    s.Ref(60).Int32(2).Int32(9);
    // A one-dimensional array of five lists. The slots must add up to that length: two references
    // and a null run of three.
    s.Byte(7).Int32(60).Byte(0).Int32(1).Int32(5).Byte(3).LongString(NrbfList::kInt32ListName);
    s.Ref(70).Ref(41).Byte(13).Byte(3);  // two lists, then three unused slots
    s.IntListAgain(70, 40, 77, 1);       // 4
    s.IntListAgain(41, 40, 78, 0);       // empty, its array comes last
    s.IntArray(78, {});
    s.End();
    return s;
}

// Bytes count as accepted when either class maps them. If both refuse, the reasons are joined, so
// a caller can search for the text of either.
std::string ReadError(const std::vector<std::uint8_t>& bytes) {
    NrbfDocument document;
    std::string error;
    if (!NrbfReader::Read(bytes, document, error)) return error;
    PrevData prev;
    PlayerStatistics stat;
    std::string other;
    if (!PrevData::FromNrbf(document, prev, error) && !PlayerStatistics::FromNrbf(document, stat, other)) {
        return error + " / " + other;
    }
    return "";
}

}  // namespace

TEST(Nrbf, ReadsReferencesBeforeObjectsOddIdsAndSharedArrays) {
    NrbfDocument document;
    std::string error;
    ASSERT_TRUE(NrbfReader::Read(OddPrevData().bytes, document, error)) << error;
    PrevData prev;
    ASSERT_TRUE(PrevData::FromNrbf(document, prev, error)) << error;
    EXPECT_EQ(prev._prevScoreList, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(prev._prevRideIndexList, (std::vector<std::vector<int>>{{4}, {}}));
}

TEST(Nrbf, WritesAnEmptyPrevDataByteForByteAsBinaryFormatter) {
    // The assert guards the dereference below. Comparing bytes also pins ids and record order,
    // which a round trip would let drift.
    auto mono = Base64::Decode(MonoBlobs("new")[1]);
    ASSERT_TRUE(mono);
    EXPECT_EQ(NrbfWriter::Write(PrevData().ToNrbf()), *mono);
}

TEST(Nrbf, RoundTripsRecordsThroughWriterAndReader) {
    PlayerStatistics stat;
    stat._clearCountry = Enums::Country::UK_2;
    // Empty inner lists stand before and between full ones, so dropping or shifting one breaks the
    // equality below.
    stat._quizList = {{}, {1}, {}, {2, 3}};
    stat._souvenirFoundList = {};
    NrbfDocument document;
    std::string error;
    ASSERT_TRUE(NrbfReader::Read(NrbfWriter::Write(stat.ToNrbf()), document, error)) << error;
    PlayerStatistics back;
    ASSERT_TRUE(PlayerStatistics::FromNrbf(document, back, error)) << error;
    EXPECT_EQ(back, stat);
}

TEST(Nrbf, EveryTruncationAndEveryFlippedByteIsRefusedOrReadWithoutHarm) {
    for (const auto& bytes : {OddPrevData().bytes, *Base64::Decode(MonoBlobs("journey")[0])}) {
        // n stops short of the full size, so even losing only the last byte has to give a reason.
        for (size_t n = 0; n < bytes.size(); ++n) {
            std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_NE(ReadError(prefix), "") << "prefix of " << n << " bytes";
        }
        for (size_t i = 0; i < bytes.size(); ++i) {
            // The masks flip the lowest bit, the highest (a sign or a length's continuation bit)
            // and the whole byte. Each starts from a fresh copy, so one byte differs at a time.
            for (std::uint8_t mask : {0x01, 0x80, 0xFF}) {
                auto changed = bytes;
                changed[i] ^= mask;
                ReadError(changed);  // either answer is fine; the sanitizers watch for harm
            }
        }
    }
}

TEST(Nrbf, RefusesMalformedStreamsWithAReason) {
    const std::string lib = PlayerStatistics::kLibraryName;
    struct Case {
        const char* name;
        Stream stream;
        const char* error;
    };
    // Each call gives a new stream with root id 1 and library 2 declared.
    auto base = [&] { return Stream().Header(1).Library(2, lib); };
    // Works on a copy and stops before the two member values, which the case then supplies.
    auto prevHead = [&](Stream s) {
        s.Byte(5).Int32(1).String("PrevData").Int32(2).String("_prevRideIndexList").String("_prevScoreList");
        s.Byte(3)
            .Byte(3)
            .LongString(NrbfList::kInt32ListListName)
            .LongString(NrbfList::kInt32ListName)
            .Int32(2);
        return s;
    };
    std::vector<Case> cases;
    cases.push_back({"no header", Stream().Library(2, lib).End(), "does not start with a header"});
    // Since references may point ahead, the missing object can be known only once the stream has
    // ended.
    cases.push_back(
        {"dangling reference", prevHead(base()).Ref(9).Byte(10).End(), "reference to missing object 9"});
    cases.push_back({"root missing", Stream().Header(5).IntArray(3, {1}).End(), "root object 5 is missing"});
    cases.push_back({"id used twice", base().IntArray(3, {}).IntArray(3, {}).End(), "used twice"});
    cases.push_back({"huge array", base().Byte(15).Int32(3).Int32(0x7FFFFFFF).Byte(8).End(), "too large"});
    // Unlike the case above, this length is within the limit, but 1000 values need 4000 bytes and
    // only the end record follows.
    cases.push_back({"array past the end", base().Byte(15).Int32(3).Int32(1000).Byte(8).End(), "ends early"});
    // The array has two slots and the null run claims three.
    cases.push_back({"null run past the end",
                     base().Byte(7).Int32(3).Byte(0).Int32(1).Int32(2).Byte(2).Byte(13).Byte(3).End(),
                     "null run"});
    cases.push_back({"method call record", base().Byte(21).End(), "unsupported record type 21"});
    // Object 1 is the root here, so the message is complete and only the extra byte is wrong.
    cases.push_back({"bytes after the end", base().IntArray(1, {}).End().Byte(0), "after the message end"});
    cases.push_back({"unknown library",
                     Stream().Header(1).Byte(5).Int32(1).String("X").Int32(0).Int32(9).End(),
                     "unknown library 9"});
    cases.push_back({"top-level null", base().Byte(10).End(), "not an object"});
    cases.push_back({"bad version", Stream().Byte(0).Int32(1).Int32(-1).Int32(2).Int32(0).End(), "version"});
    // Value-type objects nested in each other far deeper than any record of the game.
    Stream deep = base();
    // Each record's only member is the next record, written inline. The ids run from -3 to -42
    // without repeats, so the duplicate check cannot answer first. The stream just stops, so
    // without a depth limit the reason would be an early end.
    for (int i = 0; i < 40; ++i)
        deep.Byte(5).Int32(-(i + 3)).String("S").Int32(1).String("v").Byte(2).Int32(2);
    cases.push_back({"nested too deep", deep, "nested too deep"});
    cases.push_back(
        {"another class", base().Byte(5).Int32(1).String("Other").Int32(0).Int32(2).End(), "no PrevData"});
    Stream nullList = base();
    nullList.Byte(5)
        .Int32(1)
        .String("PrevData")
        .Int32(2)
        .String("_prevRideIndexList")
        .String("_prevScoreList");
    // The first member is declared as a plain object (kind 2), which takes no class name, so its
    // null is well formed for the reader and the mapping has to refuse it.
    nullList.Byte(2).Byte(3).LongString(NrbfList::kInt32ListName).Int32(2);
    nullList.Byte(10).Ref(4).IntList(4, 5, 3).IntArray(5, {1, 2}).End();
    cases.push_back({"null list member", nullList, "_prevRideIndexList: not a list of lists"});

    for (const auto& c : cases) {
        // An accepted stream gives an empty string, in which no expected text is found, so wrong
        // acceptance fails here too.
        const std::string error = ReadError(c.stream.bytes);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": got '" << error << "'";
    }
}

TEST(Nrbf, MapsOnlyWellShapedRecords) {
    // change alters the object before it is mapped, and edit alters the record tree afterwards.
    // The tree must still pass the writer and reader, so the refusal is known to come from
    // FromNrbf.
    auto check = [](const std::function<void(PlayerStatistics&)>& change, NrbfValue (*edit)(NrbfValue),
                    const char* expected) {
        PlayerStatistics stat;
        if (change) change(stat);
        NrbfValue root = edit(stat.ToNrbf());
        NrbfDocument document;
        std::string error;
        ASSERT_TRUE(NrbfReader::Read(NrbfWriter::Write(root), document, error)) << error;
        PlayerStatistics back;
        EXPECT_FALSE(PlayerStatistics::FromNrbf(document, back, error)) << expected;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    };
    check([](PlayerStatistics& s) { s._selectedCountry = static_cast<Enums::Country>(8); },
          [](NrbfValue v) { return v; }, "outside the enumeration");
    check(
        nullptr,
        [](NrbfValue v) {
            // The indexes follow the member order of the record ToNrbf builds; adding or moving a
            // member there shifts them.
            v.children[4] = NrbfValue::Int32(0);
            v.children[4].primitive = NrbfPrimitive::Int32;
            v.children[2] = NrbfValue{};  // a null list
            return v;
        },
        "_countryFoundTier: not a list of Int32");
    check(
        nullptr,
        [](NrbfValue v) {
            v.children[14].children[1] = NrbfValue::Int32(9);  // _size beyond _items
            return v;
        },
        "_size is not between 0 and the length of _items");
}
