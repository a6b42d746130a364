#include "platform/services/desktop/DesktopShare.h"

#include <filesystem>
#include <system_error>

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/services/ProcessLauncher.h"

void DesktopShare::ShareImage(const std::string& title, const std::string& text, const std::string& filePath) {
    std::error_code ec;
    const std::filesystem::path file(filePath);
    if (filePath.empty() || !std::filesystem::is_regular_file(file, ec)) {
        Debug::Log("Share (desktop): nothing to share, no file at '" + filePath + "'");
        return;
    }
    const auto folder = std::filesystem::absolute(file, ec).parent_path();
    Debug::Log("Share (desktop): " + file.string() + (title.empty() ? "" : " \"" + title + "\"") +
               (text.empty() ? "" : " " + text));
    if (Application::isHeadless()) return;
    ProcessLauncher::Launch({"xdg-open", folder.string()});
}
