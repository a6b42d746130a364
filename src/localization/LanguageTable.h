#pragma once
// A language file's text table: <text><Rovaro><ID>text</ID>...</Rovaro></text>, markup inside an
// entry dropped. Stateless; every problem is one log line naming the file.

#include <functional>
#include <map>
#include <string>
#include <string_view>

class LanguageTable {
  public:
    // Fills `table` (the first of a repeated ID stays); false when the text is no such file.
    static bool Parse(std::string_view source, const std::string& origin,
                      std::map<std::string, std::string, std::less<>>& table);
};
