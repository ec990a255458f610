#include "platform/window/Window.hpp"

#include <SDL.h>

#include <cstdlib>

#include "platform/window/ProgramBinaryCache.hpp"

namespace window {

// The game reads keys, never typed text, yet opening SDL's input method on X11 makes Xlib parse
// the compose table of the player's locale: for UTF-8 thousands of key sequences, about a tenth
// of the time to the first frame. An empty table is read instead, unless the player named one.
void Window::prepareProcess() {
    setenv("XCOMPOSEFILE", "/dev/null", 0);
}

Window::SdlVideo::SdlVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw WindowError(std::string("no display: ") + SDL_GetError());
    }
}

Window::SdlVideo::~SdlVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::WindowDeleter::operator()(SDL_Window* w) const {
    SDL_DestroyWindow(w);
}

void Window::ContextDeleter::operator()(void* context) const {
    SDL_GL_DeleteContext(context);
}

Window::Window(const WindowOptions& options) {
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both calls.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    window_.reset(SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
        options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        throw WindowError(std::string("cannot open the window: ") + SDL_GetError());
    }
    context_.reset(SDL_GL_CreateContext(window_.get()));
    if (!context_) {
        throw WindowError(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    }
    // Looking up entry points needs a current context; SDL_GL_CreateContext has just made the new
    // one current.
    std::string missing = gl_.load([](const char* name) { return SDL_GL_GetProcAddress(name); });
    if (!missing.empty()) {
        throw WindowError("the OpenGL driver lacks " + missing);
    }
    // Adaptive vsync first (a late frame tears instead of waiting a whole refresh), then plain.
    vsync_ = options.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!vsync_) {
        SDL_GL_SetSwapInterval(0);
    }
}

// Members go in reverse order of declaration: the GL functions with their program cache, the
// context, the window, then SDL's video subsystem. Reordering the fields would break this.
Window::~Window() = default;

void Window::keepProgramsIn(const std::filesystem::path& folder) {
    gl_.programs = ProgramBinaryCache::open(gl_, folder);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_.get(), &w, &h);
    return {w, h};
}

void Window::swap() {
    SDL_GL_SwapWindow(window_.get());
}

std::uint32_t Window::id() const {
    return SDL_GetWindowID(window_.get());
}

std::string Window::rendererName() const {
    // glGetString returns null on an error, and a std::string must not be built from null.
    const GLubyte* name = gl_.glGetString(GL_RENDERER);
    return name == nullptr ? std::string("unknown")
                           : std::string(reinterpret_cast<const char*>(name));
}

}  // namespace window
