#pragma once
// Writes the loaded scene's name and the tree of active nodes, one a line with its path (and a
// label's text), so a run can be inspected from outside.

#include <filesystem>
#include <string>

namespace NodeDump {
std::string Text();
bool Write(const std::filesystem::path& file);
}  // namespace NodeDump
