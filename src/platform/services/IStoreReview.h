#pragma once
// The phone's store-review request plugin. Installed in Services for the whole run.

class IStoreReview {
public:
    virtual ~IStoreReview() = default;

    // Asks the platform to offer its rating prompt; the platform decides whether it appears.
    virtual void RequestReview() = 0;
};
