#include "engine/platform/GlWindow.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <string_view>

namespace md {
namespace {

/// Keeps the GL driver's libraries loaded until the process ends. Closing the last window
/// would otherwise unload and later reload the whole driver (LLVM with it) for the next one,
/// and what the driver keeps for the process would show as leaks of code no longer there.
void PinGraphicsDriver() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            for (std::string_view part : {"/dri/", "libEGL", "libGLES", "libLLVM", "libglapi", "libGLdispatch"})
                if (name.find(part) != std::string_view::npos) {
                    // NOLOAD finds the loaded library; NODELETE keeps it; the handle is not closed.
                    dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            return 0;
        },
        nullptr);
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const std::string& title, glm::ivec2 size, bool resizable,
                                         std::string& error) {
    // Without any display to ask, SDL's probing prints its own complaints; say it once instead.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!asked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error = "no display";
        return nullptr;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // SDL falls back to its offscreen driver when no display answers; that is only wanted when
    // asked for, since a window nobody sees would look like a hang.
    std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    bool headless = driver == "offscreen" || driver == "dummy";
    if (headless && !(asked && std::string_view(asked) == driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display";
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!window) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL ES 3.0: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    PinGraphicsDriver();
    if (!headless) SDL_GL_SetSwapInterval(1);
    return std::unique_ptr<GlWindow>(new GlWindow(window, context));
}

GlWindow::~GlWindow() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    SDL_DestroyWindow(window);
}

glm::ivec2 GlWindow::Size() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return {width, height};
}

void GlWindow::Present() { SDL_GL_SwapWindow(window); }

void GlWindow::MakeCurrent() { SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context)); }

void GlWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(window, title.c_str()); }

}  // namespace md
