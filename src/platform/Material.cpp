#include "platform/Material.h"

Material::Material(std::string name_, const Color& color) : name(std::move(name_)) {
    SetColor("_Color", color);
}

Color Material::GetColor(std::string_view property) const {
    auto it = _colors.find(property);
    return it == _colors.end() ? Color::White() : it->second;
}

Color Material::FinalColor() const {
    return GetColor("_Color") * GetColor("_TintColor");
}
