#include "art/Buildings.h"

#include <array>
#include <map>

#include "data/Constants.h"
#include "platform/Debug.h"
#include "platform/MeshBuilder.h"

int Buildings::TierCount(Enums::Country country) {
    if (country == Enums::Country::UK || country == Enums::Country::UK_2) return 16;
    if (country == Enums::Country::None) return 0;
    return Constants::GetCountryLandmarkTier(country);
}

MeshPtr Buildings::Get(Enums::Country country, int tier) {
    if (country == Enums::Country::UK_2) country = Enums::Country::UK;
    if (tier < 1 || tier > TierCount(country)) {
        Debug::LogError("Buildings: no model for tier " + std::to_string(tier) + " of " +
                        Enums::CountryName(country));
        return nullptr;
    }
    static std::map<std::pair<int, int>, MeshPtr> cache;
    auto key = std::make_pair(static_cast<int>(country), tier);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    MeshBuilder b;
    switch (country) {
        case Enums::Country::UK:
            UK(tier, b);
            break;
        case Enums::Country::France:
            France(tier, b);
            break;
        case Enums::Country::Egypt:
            Egypt(tier, b);
            break;
        case Enums::Country::India:
            India(tier, b);
            break;
        case Enums::Country::China:
            China(tier, b);
            break;
        case Enums::Country::Japan:
            Japan(tier, b);
            break;
        case Enums::Country::USA:
            USA(tier, b);
            break;
        default:
            break;
    }
    MeshPtr mesh = b.Build();
    cache[key] = mesh;
    return mesh;
}
