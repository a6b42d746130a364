#pragma once
// The drawing backend: draws one frame of the world (cameras, then canvases) into a window or an
// off-screen picture, and saves the last frame as a PNG. The game never calls it; the main loop does.

#include <filesystem>
#include <memory>

struct SDL_Window;

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual void RenderFrame() = 0;
    // Shows the frame (window only).
    virtual void Present() = 0;
    // Writes the last frame as a 24-bit RGB PNG; false, with a log line, when it cannot.
    virtual bool SaveFrame(const std::filesystem::path& png) = 0;
    // Size in pixels of what it draws into.
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Hardware accelerated where the machine has it, software otherwise.
    static std::unique_ptr<RenderDevice> CreateForWindow(SDL_Window* window);
    // An off-screen software picture, for headless runs and tests.
    static std::unique_ptr<RenderDevice> CreateSoftware(int width, int height);
};
