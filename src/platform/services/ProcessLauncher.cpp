#include "platform/services/ProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/Debug.h"

extern char** environ;

namespace {
std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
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
    Children().push_back(pid);
    return true;
}

void ProcessLauncher::ReapFinished() {
    auto& children = Children();
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
                Debug::LogWarning("ProcessLauncher: a helper program was not found");
            return true;
        }
        return r < 0 && errno == ECHILD;  // reaped elsewhere
    });
}

int ProcessLauncher::runningCount() { return static_cast<int>(Children().size()); }
