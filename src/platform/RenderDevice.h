#pragma once
// The drawing backend: draws one frame of the world (cameras by depth, the blur, then canvases)
// into a window or an off-screen picture, draws single cameras into their target textures for
// captures, and reads frames back. The game never calls it; the main loop and Camera::Render do.
// The most recently created device that is still alive is the current one.

#include <filesystem>
#include <memory>

#include "platform/Texture2D.h"

struct SDL_Window;
class Camera;

class RenderDevice {
  public:
    RenderDevice();
    virtual ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    virtual void RenderFrame() = 0;
    // Shows the frame (window only).
    virtual void Present() = 0;
    // Runs every drawing command still queued, so the frame is complete in memory.
    virtual void Finish() = 0;
    // The frame as drawn (rendered now if the last one was already shown), 24-bit RGB.
    virtual Texture2D ReadFrame() = 0;
    // Writes the frame as a 24-bit RGB PNG; false, with a log line, when it cannot.
    bool SaveFrame(const std::filesystem::path& png);
    // Draws `camera` into its target texture and stores the pixels there.
    virtual void RenderCamera(Camera& camera) = 0;
    // Size in pixels of what it draws into (the window's drawable size on HiDPI screens).
    virtual int width() const = 0;
    virtual int height() const = 0;
    // "accelerated" or "software", and the SDL driver name.
    virtual std::string description() const = 0;

    static RenderDevice* Current();

    // Hardware accelerated where the machine has it, software otherwise.
    static std::unique_ptr<RenderDevice> CreateForWindow(SDL_Window* window);
    // An off-screen software picture, for headless runs and tests.
    static std::unique_ptr<RenderDevice> CreateSoftware(int width, int height);
};
