#include "platform/services/StoredId.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

#include "platform/Debug.h"
#include "platform/Resources.h"

std::string StoredId::Generate() {
    std::random_device device;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        id += part;
    }
    return id;
}

bool StoredId::IsWellFormed(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string StoredId::ReadOrCreate(const std::filesystem::path& file) {
    if (file.empty()) {
        Debug::LogWarning("StoredId: no data folder; using an ID for this run only");
        return Generate();
    }
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::string id = Resources::ReadFile(file, 4096).value_or("");
        while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
        if (IsWellFormed(id)) return id;
        Debug::LogWarning("StoredId: " + file.string() + " is damaged; writing a new ID");
    }
    std::string id = Generate();
    // Written beside and renamed over, so a crash never leaves half an ID behind.
    auto temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << id << '\n';
        out.flush();
        if (!out) {
            Debug::LogWarning("StoredId: cannot write " + temp.string() + "; using an ID for this run only");
            std::filesystem::remove(temp, ec);
            return id;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        Debug::LogWarning("StoredId: cannot keep " + file.string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
    }
    return id;
}
