#pragma once
// What the window's display can do, asked before a renderer is chosen.

struct SDL_Window;

// True when OpenGL on the window's display could only be drawn by the CPU: an X server that
// offers no direct rendering (DRI3, DRI2) and is not NVIDIA's (Xvfb, most VNC servers, a remote
// display). Mesa then emulates the GPU (llvmpipe: its LLVM code generator, some 70 MiB resident,
// and a thread per core), which costs more memory and time than SDL's own drawing into the window.
// False wherever it cannot tell.
bool DisplayHasOnlySoftwareGl(SDL_Window* window);
