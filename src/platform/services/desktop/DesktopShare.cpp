#include "platform/services/desktop/DesktopShare.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "platform/services/ProcessLauncher.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The first line `xdg-user-dir PICTURES` prints, or nothing when it cannot run.
std::string XdgPicturesDir() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = "xdg-user-dir";
    char arg[] = "PICTURES";
    char* argv[] = {program, arg, nullptr};
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string out;
    if (err == 0) {
        char buffer[512];
        for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0 && out.size() < 4096;)
            out.append(buffer, static_cast<size_t>(n));
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
    }
    close(pipeFds[0]);
    if (const auto end = out.find('\n'); end != std::string::npos) out.resize(end);
    return out;
}

std::string DateOf(const fs::path& file) {
    std::error_code ec;
    const auto written = fs::last_write_time(file, ec);
    // Through the two clocks' present, as not every standard library has file_clock::to_sys.
    const auto when = ec ? std::chrono::system_clock::now()
                         : std::chrono::system_clock::now() +
                               std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                   written - fs::file_time_type::clock::now());
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Writes `bytes` to `path` only if no file of that name exists (checked and created at once).
bool WriteNew(const fs::path& path, const std::vector<char>& bytes, int& error) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = errno;
            close(fd);
            unlink(path.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (close(fd) != 0) {
        error = errno;
        unlink(path.c_str());
        return false;
    }
    return true;
}

}  // namespace

fs::path DesktopShare::ShareFolder() {
    const std::string configured = Settings::GetString("sharePicturesFolder");
    if (!configured.empty()) return fs::path(configured) / "Rovaro";
    const char* home = std::getenv("HOME");
    const fs::path homeDir = home && *home ? fs::path(home) : fs::temp_directory_path();
    // xdg-user-dir answers the home folder itself when no pictures folder is set up.
    const fs::path xdg = XdgPicturesDir();
    if (xdg.is_absolute() && xdg != homeDir && xdg != homeDir / "") return xdg / "Rovaro";
    return homeDir / "Pictures" / "Rovaro";
}

std::optional<fs::path> DesktopShare::CopyWithoutOverwrite(const fs::path& file, const fs::path& folder,
                                                           const std::string& date) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Debug::LogError("Share (desktop): cannot make " + folder.string() + ": " + ec.message());
        return std::nullopt;
    }
    const auto text = Resources::ReadFile(file);
    if (!text) {
        Debug::LogError("Share (desktop): cannot read " + file.string());
        return std::nullopt;
    }
    const std::vector<char> bytes(text->begin(), text->end());
    const std::string base = file.stem().string() + "_" + date;
    for (int n = 1; n < 1000; ++n) {
        const fs::path target = folder / (base + (n == 1 ? "" : " (" + std::to_string(n) + ")") + ".png");
        int error = 0;
        if (WriteNew(target, bytes, error)) return target;
        if (error != EEXIST) {
            Debug::LogError("Share (desktop): cannot write " + target.string() + ": " + std::strerror(error));
            return std::nullopt;
        }
    }
    Debug::LogError("Share (desktop): too many copies named " + base + " in " + folder.string());
    return std::nullopt;
}

void DesktopShare::ShareImage(const std::string& title, const std::string& text,
                              const std::string& filePath) {
    std::error_code ec;
    const fs::path file(filePath);
    const bool exists = !filePath.empty() && fs::is_regular_file(file, ec);
    Debug::Log(std::string("File exist : ") + (exists ? "True" : "False"));
    // Without a picture the phone would offer an empty message; the desktop has nothing to hand on.
    if (!exists) return;
    // A headless run (tests, bots) leaves the user's own folders alone unless given one.
    if (Application::isHeadless() && Settings::GetString("sharePicturesFolder").empty()) {
        Debug::Log("Share (desktop, headless): " + filePath);
        return;
    }
    const auto copy = CopyWithoutOverwrite(file, ShareFolder(), DateOf(file));
    if (!copy) return;
    Debug::Log("Share (desktop): " + copy->string() + (title.empty() ? "" : " \"" + title + "\"") +
               (text.empty() ? "" : " " + text));
    if (Application::isHeadless()) return;
    const std::string viewer = Settings::GetString("shareViewer", "xdg-open");
    if (!viewer.empty()) ProcessLauncher::Launch({viewer, copy->string()});
}
