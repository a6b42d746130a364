#include "data/Enums.h"

const char* Enums::CountryName(Country country) {
    switch (country) {
        case Country::None:
            return "None";
        case Country::UK:
            return "UK";
        case Country::France:
            return "France";
        case Country::Egypt:
            return "Egypt";
        case Country::India:
            return "India";
        case Country::China:
            return "China";
        case Country::Japan:
            return "Japan";
        case Country::USA:
            return "USA";
        case Country::UK_2:
            return "UK_2";
    }
    return "";
}

const char* Enums::SoundKeyName(SoundKey key) {
    switch (key) {
        case SoundKey::FireWork:
            return "FireWork";
    }
    return "";
}

const char* Enums::ItemTypeName(ItemType type) {
    switch (type) {
        case ItemType::Undo:
            return "Undo";
        case ItemType::ClearLowTier:
            return "ClearLowTier";
        case ItemType::TierUp:
            return "TierUp";
        case ItemType::StartBoost:
            return "StartBoost";
    }
    return "";
}
