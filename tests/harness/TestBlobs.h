#pragma once
// Progress blobs written by BinaryFormatter under Mono (tests/data/blobs/mono_<name>.txt):
// line 0 a GameData record, line 1 a PrevData record, both Base64.

#include <fstream>
#include <string>
#include <vector>

inline std::vector<std::string> MonoBlobs(const char* name) {
    std::ifstream in(std::string(ROVARO_TESTS_DIR) + "/data/blobs/mono_" + name + ".txt");
    std::vector<std::string> lines(2);
    std::getline(in, lines[0]);
    std::getline(in, lines[1]);
    return lines;
}
