#include "localization/LanguageTable.h"

#include <pugixml.hpp>

#include "platform/Debug.h"

namespace {

// The element's text with all markup removed.
std::string InnerText(const pugi::xml_node& element) {
    std::string text;
    for (auto node : element.select_nodes(".//text()")) text += node.node().value();
    return text;
}

}  // namespace

bool LanguageTable::Parse(std::string_view source, const std::string& origin,
                          std::map<std::string, std::string, std::less<>>& table) {
    pugi::xml_document doc;
    auto parsed = doc.load_buffer(source.data(), source.size());
    if (!parsed) {
        Debug::LogError(origin + " is not valid XML: " + parsed.description() + " at byte " +
                        std::to_string(parsed.offset));
        return false;
    }
    auto entries = doc.child("text").child("Rovaro");
    if (!entries) {
        Debug::LogError(origin + " has no text/Rovaro element");
        return false;
    }
    for (auto entry : entries.children()) {
        if (entry.type() != pugi::node_element) continue;
        if (!table.emplace(entry.name(), InnerText(entry)).second)
            Debug::LogWarning(origin + " repeats the ID " + entry.name() + "; the first one stays");
    }
    return true;
}
