#pragma once
// The desktop's analytics service: every event is appended as one JSON line to
// <data>/analytics.jsonl with its name, parameters, game time and wall time (UTC, ISO 8601), so a
// run can be read afterwards. Lives while installed in Services.

#include <filesystem>

#include "platform/services/IAnalytics.h"

class DesktopAnalytics : public IAnalytics {
public:
    DesktopAnalytics();

    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {}) override;
    const std::filesystem::path& file() const { return _file; }

private:
    std::filesystem::path _file;
    bool _warned = false;
};
