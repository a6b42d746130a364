#pragma once
// The analytics service for tests: keeps every event with its parameters, in order. Lives while
// installed in Services.

#include <string>
#include <vector>

#include "platform/services/IAnalytics.h"

class FakeAnalytics : public IAnalytics {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
        // The parameter's value, or null when the event has none of that name.
        const AnalyticsParameter::Value* Find(std::string_view parameter) const;
    };

    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {}) override;

    const std::vector<Event>& events() const { return _events; }
    int Count(std::string_view name) const;
    // The last event of that name, or null.
    const Event* Last(std::string_view name) const;
    void Clear() { _events.clear(); }

private:
    std::vector<Event> _events;
};
