#include "platform/services/ProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/Debug.h"

extern char** environ;

namespace {
struct Child {
    pid_t pid;
    std::string program;
};

std::vector<Child>& Children() {
    static std::vector<Child> children;
    return children;
}

// xdg-open's own exit codes say why nothing opened; the player only sees that nothing did.
const char* ExitReason(int code) {
    switch (code) {
        case 127: return "was not found";
        case 3: return "found no program for the address";
        case 4: return "could not open the address";
        default: return "failed";
    }
}
}  // namespace

bool ProcessLauncher::Launch(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) {
        Debug::LogError("ProcessLauncher: no program given");
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (err != 0) {
        Debug::LogError("ProcessLauncher: cannot start " + argv[0] + ": " + std::strerror(err));
        return false;
    }
    Children().push_back({pid, argv[0]});
    return true;
}

void ProcessLauncher::ReapFinished() {
    auto& children = Children();
    std::erase_if(children, [](const Child& child) {
        int status = 0;
        const pid_t r = waitpid(child.pid, &status, WNOHANG);
        if (r == child.pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
                const int code = WEXITSTATUS(status);
                Debug::LogWarning("ProcessLauncher: " + child.program + " " + ExitReason(code) +
                                  " (exit " + std::to_string(code) + ")");
            }
            return true;
        }
        return r < 0 && errno == ECHILD;  // reaped elsewhere
    });
}

int ProcessLauncher::runningCount() { return static_cast<int>(Children().size()); }
