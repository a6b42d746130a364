#pragma once
// The store-review plugin for tests: counts the requests. Lives while installed in Services.

#include "platform/services/IStoreReview.h"

class FakeStoreReview : public IStoreReview {
public:
    void RequestReview() override { ++_requests; }
    int requestCount() const { return _requests; }

private:
    int _requests = 0;
};
