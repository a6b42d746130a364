#include "platform/services/desktop/DesktopStoreReview.h"

#include "platform/Debug.h"

void DesktopStoreReview::RequestReview() { Debug::Log("StoreReview (desktop): review requested"); }
