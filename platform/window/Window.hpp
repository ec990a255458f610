#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/window/GlFunctions.hpp"

struct SDL_Window;

namespace window {

struct WindowOptions {
    std::string title = "Apex Hunt";
    int width = 1280;
    int height = 720;
    bool vsync = true;
};

class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game's desktop window with an OpenGL 3.3 core context and its entry points loaded.
// Everything GL made while it exists must be released before it goes.
class Window {
public:
    // Throws WindowError when there is no display or no suitable OpenGL.
    explicit Window(const WindowOptions& options = {});
    // What the process must be told before its first thread starts (it changes the
    // environment, which no other thread may read meanwhile), for a window to open sooner.
    static void prepareProcess();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    const GlFunctions& gl() const { return gl_; }
    // The framebuffer in pixels (equal to the window size unless the desktop scales it).
    // From now on, linked shader programs are kept in `folder` where the driver can hand them
    // out, so that the next start-up loads them instead of compiling; an empty folder keeps none.
    void keepProgramsIn(const std::filesystem::path& folder);
    glm::ivec2 drawableSize() const;
    void swap();
    std::uint32_t id() const;
    bool vsync() const { return vsync_; }
    std::string rendererName() const;

private:
    struct SdlVideo {
        SdlVideo();
        SdlVideo(const SdlVideo&) = delete;
        SdlVideo& operator=(const SdlVideo&) = delete;
        ~SdlVideo();
    };
    struct WindowDeleter {
        void operator()(SDL_Window* w) const;
    };
    struct ContextDeleter {
        void operator()(void* context) const;
    };

    SdlVideo video_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<void, ContextDeleter> context_;
    GlFunctions gl_;
    bool vsync_ = false;
};

}  // namespace window
