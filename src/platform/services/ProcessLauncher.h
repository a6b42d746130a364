#pragma once
// Starts a helper program of the desktop (xdg-open) from an argument list, never through a shell,
// without waiting for it; finished children are reaped once per frame from Services::Update so
// none is left as a zombie.

#include <string>
#include <vector>

class ProcessLauncher {
public:
    // argv[0] is searched in PATH. False, with a log line, when it cannot be started.
    static bool Launch(const std::vector<std::string>& argv);
    static void ReapFinished();
    static int runningCount();
};
