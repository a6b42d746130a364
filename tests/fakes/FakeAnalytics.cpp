#include "fakes/FakeAnalytics.h"

#include <algorithm>

const AnalyticsParameter::Value* FakeAnalytics::Event::Find(std::string_view parameter) const {
    for (const auto& p : parameters) {
        if (p.name == parameter) return &p.value;
    }
    return nullptr;
}

void FakeAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    _events.push_back({std::string(name), parameters});
}

int FakeAnalytics::Count(std::string_view name) const {
    return static_cast<int>(
        std::count_if(_events.begin(), _events.end(), [&](const Event& e) { return e.name == name; }));
}

const FakeAnalytics::Event* FakeAnalytics::Last(std::string_view name) const {
    for (auto it = _events.rbegin(); it != _events.rend(); ++it) {
        if (it->name == name) return &*it;
    }
    return nullptr;
}
