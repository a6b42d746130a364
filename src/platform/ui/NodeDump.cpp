#include "platform/ui/NodeDump.h"

#include <fstream>

#include "platform/Debug.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/Node.h"
#include "platform/ui/Text.h"

namespace {
void DumpNode(const Node& node, const std::string& prefix, std::string& out) {
    if (!node.activeInHierarchy() || node.IsDestroyPending()) return;
    std::string path = prefix.empty() ? node.name() : prefix + "/" + node.name();
    out += path;
    if (auto* text = node.GetComponent<Text>()) {
        out += "\t\"";
        for (char c : text->text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
        out += "\"";
    }
    out += "\n";
    for (const auto& child : node.children()) DumpNode(*child, path, out);
}
}  // namespace

std::string NodeDump::Text() {
    std::string out = "scene: " + SceneManager::GetActiveSceneName() + "\n";
    for (const auto& root : World::Get().roots()) DumpNode(*root, "", out);
    return out;
}

bool NodeDump::Write(const std::filesystem::path& file) {
    std::ofstream out(file);
    if (!out) {
        Debug::LogError("cannot write dump " + file.string() + "; run goes on");
        return false;
    }
    out << Text();
    return static_cast<bool>(out);
}
