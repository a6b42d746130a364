// libFuzzer target for scripted input files: every line becomes an action or a logged error, and
// the actions come out in time order with real numbers only.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> errors;
    const auto actions = ScriptedInput::Parse(std::string(reinterpret_cast<const char*>(data), size), errors);
    for (size_t i = 0; i < actions.size(); ++i) {
        const auto& a = actions[i];
        if (!std::isfinite(a.time) || a.time < 0 || !std::isfinite(a.duration) || a.duration < 0) std::abort();
        if (i > 0 && actions[i - 1].time > a.time) std::abort();
    }
    return 0;
}
