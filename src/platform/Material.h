#pragma once
// How a mesh is coloured: a map of named colours ("_Color" the base, "_TintColor" a tint that
// multiplies it) and whether light shades it. Materials are shared: renderers hold a shared
// pointer, so recolouring a shared material recolours every mesh using it, as on the phone runtime.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Math.h"

class Material {
  public:
    explicit Material(std::string name = "Default", const Color& color = Color::White());

    std::string name;
    // False for emissive things (sky, glows): drawn with their colour as it is.
    bool lit = true;

    void SetColor(std::string_view property, const Color& color) { _colors[std::string(property)] = color; }
    // White for a property never set.
    Color GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const { return _colors.count(std::string(property)) > 0; }
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    // The colour the renderer multiplies the vertex colours by: _Color times _TintColor.
    Color FinalColor() const;

  private:
    std::map<std::string, Color, std::less<>> _colors;
};

using MaterialPtr = std::shared_ptr<Material>;
