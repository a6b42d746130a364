#pragma once
// Builds the language list of the settings panel's Language tab under a parent node: the title,
// eight language buttons (each with an "Image" face and a "Text" name written in its own language
// and script) and the selection marker, and hands them to a LanguageSelectUIController.

class Node;
class LanguageSelectUIController;

class LanguageSelectPrefab {
  public:
    static LanguageSelectUIController& Create(Node& parent);
};
