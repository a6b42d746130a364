#pragma once
// Lays a row of tabs out across the row's width: a tab whose label does not fit at full size
// widens, taking the room from its neighbours down to what their own labels need; when every
// label fits the tabs keep the width they were built with. Measures again when a text changes.

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Object.h"

class RectTransform;
class Text;

class TabRowFit : public Behaviour {
  public:
    struct Tab {
        Ref<RectTransform> rect;
        Ref<Text> label;
    };
    std::vector<Tab> _tabs;
    float _builtWidth = 0;  // each tab's width as built, its least unless the row is too full
    float _inset = 0;       // the tab's width beyond its label's box
    float _gap = 0;         // between two tabs
    float _rowWidth = 0;    // the most the row may take, centred on the row's middle

    // Adds a tab (a node with a RectTransform and a child "Text"); all tabs share one size.
    void Add(RectTransform& tab, Text& label);
    void Fit();
    void LateUpdate() override { Fit(); }

  private:
    std::vector<std::string> _fitted;
};
