#include "art/GlobeContinents.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct LonLat {
    float lon, lat;
};
using Outline = std::vector<LonLat>;

// Outlines from this index on are narrow islands.
constexpr size_t kFirstNarrowIsland = 7;

const std::vector<Outline>& Outlines() {
    static const std::vector<Outline> kOutlines = {
        // North America with the Arctic islands and Central America.
        {{-165, 68}, {-140, 70}, {-115, 73}, {-95, 73}, {-80, 74}, {-65, 63}, {-56, 52}, {-66, 45}, {-70, 42},
         {-76, 35}, {-81, 31}, {-80, 25.5}, {-82.5, 28}, {-84, 30}, {-90, 29.5}, {-97, 27}, {-97, 21}, {-92, 18.5},
         {-87, 21.5}, {-88, 15.5}, {-83, 10}, {-77.5, 8.5}, {-80, 7.5}, {-86, 11}, {-92, 14}, {-105, 20},
         {-110, 24}, {-115, 30}, {-118, 34}, {-124, 40}, {-124.5, 48}, {-132, 55}, {-140, 60}, {-152, 58},
         {-165, 60}},
        // Greenland.
        {{-55, 60}, {-43, 60}, {-20, 70}, {-18, 80}, {-40, 83}, {-65, 80}, {-72, 77}, {-55, 70}},
        // South America.
        {{-77.5, 8.5}, {-75, 11}, {-62, 11}, {-50, 2}, {-35, -5}, {-35, -9}, {-39, -15}, {-41, -22}, {-48, -26},
         {-53, -34}, {-58, -38}, {-65, -41}, {-66, -47}, {-69, -52}, {-74, -53}, {-75, -46}, {-73, -37},
         {-71, -28}, {-70, -18}, {-76, -14}, {-81, -5}, {-80, 1}, {-77, 4}},
        // Eurasia, west to east along the north, back along the south and the Mediterranean.
        {{-9, 37},    {-9, 43},    {-2, 43.5},  {-1, 46},   {-4.5, 48},  {2, 51},     {5, 53},     {8, 54},
         {8, 57},     {12, 56},    {11, 59},    {5, 58},    {5, 62},     {12, 66},    {20, 70},    {28, 71},
         {40, 68},    {44, 68},    {60, 69},    {70, 73},   {80, 73},    {100, 77},   {112, 74},   {130, 71},
         {140, 72},   {160, 70},   {180, 68},   {180, 65},  {170, 60},   {162, 56},   {156, 51},   {155, 59},
         {142, 59},   {135, 54},   {141, 52},   {140, 48},  {135, 43},   {129, 40},   {129, 35},   {126, 35},
         {126, 38},   {121, 40},   {118, 38},   {122, 37},  {119, 34},   {122, 30},   {120, 26},   {116, 23},
         {110, 21},   {108, 21},   {106, 17},   {109, 12},  {105, 9},    {103, 10},   {100, 13},   {100, 7},
         {104, 1},    {101, 3},    {98, 8},     {98, 16},   {94, 17},    {92, 22},    {88, 22},    {86, 20},
         {80, 15},    {80, 10},    {77, 8},     {73, 16},   {72, 21},    {68, 23},    {62, 25},    {57, 27},
         {56, 26},    {56, 24},    {59, 22},    {56, 18},   {52, 16},    {45, 13},    {43, 13},    {39, 21},
         {35, 28},    {34, 31},    {35, 33},    {36, 36},   {30, 36.5},  {27, 37},    {26, 40},    {23, 40},
         {22, 37},    {21, 39},    {19, 42},    {14, 45},   {12, 44},    {16, 41},    {18, 40},    {16, 38},
         {12, 42},    {10, 44},    {7, 44},     {3, 43},    {0, 39},     {-2, 37},    {-5, 36}},
        // Africa.
        {{-17, 21}, {-16, 28}, {-10, 30}, {-6, 36}, {10, 37}, {11, 33}, {20, 31}, {30, 31.5}, {32.5, 31},
         {33, 28},  {38, 18},  {43, 12},  {51, 12}, {48, 5},  {40, -3}, {39, -7}, {40, -15},  {35, -24},
         {32, -29}, {27, -34}, {20, -35}, {18, -32}, {12, -18}, {13, -10}, {9, -1}, {9, 4},   {4, 6},
         {-3, 5},   {-8, 4},   {-13, 8},  {-17, 14}},
        // Madagascar.
        {{44, -25}, {47, -25}, {50, -15}, {49, -12}, {44, -17}},
        // Australia.
        {{114, -22}, {114.5, -34}, {118, -35}, {124, -33}, {131, -31.5}, {138, -35}, {141, -38}, {146, -39},
         {150, -37}, {153, -32}, {153, -25}, {146, -19}, {142, -10.8}, {141, -17}, {136, -15}, {137, -12},
         {131, -11}, {126, -14}, {122, -17}},
        // The narrow islands from here on.
        // Great Britain.
        {{-5.5, 50}, {1.5, 51}, {1.8, 52.8}, {0, 53.5}, {-1.5, 55}, {-2, 56}, {-1.8, 57.6}, {-3.5, 58.7},
         {-5.2, 58.6}, {-6.2, 57}, {-5.6, 55.3}, {-3.2, 54.6}, {-3, 53.4}, {-4.6, 53.2}, {-4.3, 52}, {-5.3, 51.7},
         {-3, 51.4}},
        // Ireland, Iceland.
        {{-10, 51.6}, {-6, 52}, {-5.8, 54.6}, {-8, 55.3}, {-10.2, 54}},
        {{-24, 65}, {-14, 64}, {-14, 66}, {-22, 66.5}},
        // Japan: Kyushu and Honshu, Hokkaido.
        {{129.6, 31}, {131.8, 33.8}, {135, 33.5}, {140, 35}, {141, 38}, {141.5, 41.3}, {140, 41}, {139.5, 38},
         {136.5, 37.2}, {132, 35.6}, {129.8, 33.8}},
        {{140, 42}, {143, 42}, {145.5, 43.5}, {142, 45.6}, {140, 43.4}},
        // Islands of south-east Asia.
        {{95, 5.5}, {98, 4}, {106, -6}, {104, -6}, {95, 3}},
        {{109, 1}, {114, 5}, {119, 5.5}, {118, 1}, {116, -4}, {110, -3}},
        {{105, -6}, {114, -7}, {114.5, -8.5}, {106, -7.5}},
        {{131, -1}, {141, -2}, {150, -10}, {143, -9}, {138, -8}},
        {{120, 18.5}, {122.5, 18.5}, {126, 7}, {122, 7}},
        {{120, 22}, {122, 25.3}, {121, 25.3}},
        {{80, 9.8}, {82, 7.5}, {81, 6}, {79.8, 7}},
        // New Zealand.
        {{172.5, -34.4}, {178.5, -37.8}, {174.5, -41.5}, {171, -46}, {166.5, -46}, {172, -41}},
        // Cuba, Sakhalin.
        {{-85, 22}, {-74, 20}, {-77.5, 19.8}},
        {{142, 46}, {143.5, 46}, {143, 54}, {142, 54}},
    };
    return kOutlines;
}

bool Inside(const Outline& outline, float lon, float lat) {
    bool inside = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const LonLat& a = outline[i];
        const LonLat& b = outline[j];
        if ((a.lat > lat) != (b.lat > lat) && lon < (b.lon - a.lon) * (lat - a.lat) / (b.lat - a.lat) + a.lon) {
            inside = !inside;
        }
    }
    return inside;
}

float Wrap(float lon) {
    while (lon > 180) lon -= 360;
    while (lon < -180) lon += 360;
    return lon;
}

// Every outline edge filed under the one-degree latitude bands it spans, so a lookup tests only the
// few edges that can cross its latitude instead of every edge of every outline. Each edge keeps its
// corners in the order Inside() uses, so the crossing arithmetic and the answers are the same.
class BandIndex {
public:
    // Every outline, and the narrow islands alone (the sea faces ask about those at each corner).
    static const BandIndex& All() {
        static const BandIndex index(0);
        return index;
    }
    static const BandIndex& NarrowIslands() {
        static const BandIndex index(kFirstNarrowIsland);
        return index;
    }

    // Bit k is set when the point lies inside outline k.
    uint64_t InsideMask(float lon, float lat) const {
        if (!(lat >= -90 && lat < 90)) return 0;  // no outline lies past a pole (and NaN)
        const int band = std::clamp(static_cast<int>(std::floor(lat + 90)), 0, kBands - 1);
        uint64_t mask = 0;
        for (uint32_t e = _start[band]; e < _start[band + 1]; ++e) {
            const Edge& edge = _edges[e];
            const LonLat& a = edge.a;
            const LonLat& b = edge.b;
            if ((a.lat > lat) != (b.lat > lat) && lon < (b.lon - a.lon) * (lat - a.lat) / (b.lat - a.lat) + a.lon) {
                mask ^= uint64_t{1} << edge.outline;
            }
        }
        return mask;
    }

private:
    static constexpr int kBands = 180;
    // Bands overlap their edges' latitude range a little, so rounding in the band number can never
    // leave out an edge that crosses.
    static constexpr float kSlack = 0.01f;

    struct Edge {
        LonLat a, b;
        uint32_t outline;
    };

    explicit BandIndex(size_t firstOutline) {
        const auto& outlines = Outlines();
        assert(outlines.size() <= 64);  // one bit of the mask per outline
        std::vector<std::vector<Edge>> bands(kBands);
        for (size_t k = firstOutline; k < outlines.size(); ++k) {
            const Outline& outline = outlines[k];
            for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
                const Edge edge{outline[i], outline[j], static_cast<uint32_t>(k)};
                const float lo = std::min(edge.a.lat, edge.b.lat) - kSlack;
                const float hi = std::max(edge.a.lat, edge.b.lat) + kSlack;
                for (int band = 0; band < kBands; ++band) {
                    const float bandLo = static_cast<float>(band - 90), bandHi = bandLo + 1;
                    if (hi >= bandLo && lo <= bandHi) bands[static_cast<size_t>(band)].push_back(edge);
                }
            }
        }
        _start.push_back(0);
        for (const auto& band : bands) {
            _edges.insert(_edges.end(), band.begin(), band.end());
            _start.push_back(static_cast<uint32_t>(_edges.size()));
        }
    }

    std::vector<Edge> _edges;
    std::vector<uint32_t> _start;
};

}  // namespace

bool GlobeContinents::IsOnNarrowIsland(float latitude, float longitude) {
    return BandIndex::NarrowIslands().InsideMask(Wrap(longitude), latitude) != 0;
}

bool GlobeContinents::IsLand(float latitude, float longitude) {
    if (latitude < -66) return true;  // Antarctica
    return BandIndex::All().InsideMask(Wrap(longitude), latitude) != 0;
}

bool GlobeContinents::IsOnNarrowIslandByOutlines(float latitude, float longitude) {
    const float lon = Wrap(longitude);
    const auto& outlines = Outlines();
    for (size_t i = kFirstNarrowIsland; i < outlines.size(); ++i) {
        if (Inside(outlines[i], lon, latitude)) return true;
    }
    return false;
}

bool GlobeContinents::IsLandByOutlines(float latitude, float longitude) {
    if (latitude < -66) return true;  // Antarctica
    const float lon = Wrap(longitude);
    for (const Outline& outline : Outlines()) {
        if (Inside(outline, lon, latitude)) return true;
    }
    return false;
}

GlobeContinents::Ground GlobeContinents::GroundAt(float latitude, float longitude) {
    const float lon = Wrap(longitude);
    if (latitude > 78 || latitude < -66) return Ground::Ice;
    if (!IsLand(latitude, lon)) {
        // Near a coast the sea is shallow and lighter.
        for (float d : {2.5f, -2.5f}) {
            if (IsLand(latitude + d, lon) || IsLand(latitude, lon + d)) return Ground::Shallow;
        }
        return Ground::Sea;
    }
    if (lon > -72 && lon < -20 && latitude > 59) return Ground::Ice;  // Greenland
    if (latitude > 64) return Ground::Tundra;
    const bool sahara = latitude > 15 && latitude < 33 && lon > -17 && lon < 60;
    const bool persia = latitude > 24 && latitude < 38 && lon >= 60 && lon < 72;
    const bool gobi = latitude > 37 && latitude < 47 && lon > 88 && lon < 115;
    const bool outback = latitude < -20 && latitude > -32 && lon > 118 && lon < 145;
    const bool southwest = latitude > 25 && latitude < 37 && lon > -118 && lon < -103;
    if (sahara || persia || gobi || outback || southwest) return Ground::Desert;
    if (latitude > 50 || (latitude > -10 && latitude < 8 && (lon < -45 || (lon > 10 && lon < 30)))) return Ground::Forest;
    return Ground::Grass;
}
