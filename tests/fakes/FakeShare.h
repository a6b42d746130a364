#pragma once
// The share function for tests: keeps every share asked for. Lives while installed in Services.

#include <string>
#include <vector>

#include "platform/services/IShare.h"

class FakeShare : public IShare {
public:
    struct Shared {
        std::string title;
        std::string text;
        std::string filePath;
    };

    void ShareImage(const std::string& title, const std::string& text, const std::string& filePath) override {
        _shares.push_back({title, text, filePath});
    }
    const std::vector<Shared>& shares() const { return _shares; }

private:
    std::vector<Shared> _shares;
};
