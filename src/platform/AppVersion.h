#pragma once
// The application's version string, shown as "Ver " + it and sent in the support mail. Raised by
// hand for every release.

inline constexpr char kAppVersion[] = "1.0.0";
