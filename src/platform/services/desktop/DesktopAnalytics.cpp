#include "platform/services/desktop/DesktopAnalytics.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Time.h"

namespace {

std::string WallTimeUtc() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", text, static_cast<int>(ms));
    return out;
}

}  // namespace

DesktopAnalytics::DesktopAnalytics() {
    const auto& data = Application::persistentDataPath();
    if (!data.empty()) _file = data / "analytics.jsonl";
}

void DesktopAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& p : parameters) {
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    }
    nlohmann::json line = {{"event", std::string(name)},
                           {"params", std::move(params)},
                           {"gameTime", Time::time()},
                           {"wallTime", WallTimeUtc()}};
    if (_file.empty()) {
        if (!_warned) Debug::LogWarning("Analytics (desktop): no data folder; events are not written");
        _warned = true;
        return;
    }
    // Opened per event: events are rare, and every line is on disk when the run ends abruptly.
    std::ofstream out(_file, std::ios::app);
    // Invalid UTF-8 in a parameter is written replaced, never thrown.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out && !_warned) {
        Debug::LogWarning("Analytics (desktop): cannot write " + _file.string());
        _warned = true;
    }
}
