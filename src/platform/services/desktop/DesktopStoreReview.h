#pragma once
// The desktop has no store: a review request writes one log line and does nothing. Lives while
// installed in Services.

#include "platform/services/IStoreReview.h"

class DesktopStoreReview : public IStoreReview {
public:
    void RequestReview() override;
};
