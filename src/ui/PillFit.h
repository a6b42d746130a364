#pragma once
// Grows a pill button with its label's text: from the width it was built with up to `maxWidth`,
// keeping one side (or its centre) in place; past the limit the label's best fit shrinks the text.
// The label keeps to one line. Measures again whenever the text or its font changes.

#include <string>

#include "platform/Behaviour.h"
#include "platform/Object.h"

class RectTransform;
class Text;

class PillFit : public Behaviour {
  public:
    Ref<Text> _label;
    float _maxWidth = 0;
    float _padding = 40;  // the pill's width beyond its label's box
    float _keepSide = 0;  // -1 keeps the left edge, 1 the right edge, 0 the centre
    float _air = 12;      // a little air between the text and the pill's round ends, once it grows

    // Sets the pill up on `label`, a child of this node; the pill's current width is its least.
    void Setup(Text& label, float maxWidth, float keepSide);
    // A neighbour on the side the pill grows toward narrows by what the pill takes (and `air` more
    // once it takes any), keeping its far edge.
    void GiveWay(RectTransform& neighbour, float air = 0);
    void Fit();
    void LateUpdate() override { Fit(); }
    float minWidth() const { return _minWidth; }

  private:
    float _minWidth = 0;
    float _homeX = 0;
    Ref<RectTransform> _neighbour;
    float _neighbourWidth = 0, _neighbourX = 0, _neighbourAir = 0;
    std::string _fittedText, _fittedFont;
};
