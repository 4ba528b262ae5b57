// An SDL window with an OpenGL ES 3.0 context made current on it. With
// SDL_VIDEODRIVER=offscreen the context has no display, which is how tests and the playtest
// draw real frames.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/Platform.h"

struct SDL_Window;

namespace md {

class GlWindow final : public Window {
public:
    /// A window of `size` pixels, or null with the reason in `error` (no display, no OpenGL).
    static std::unique_ptr<GlWindow> Open(const std::string& title, glm::ivec2 size, bool resizable,
                                          std::string& error);
    ~GlWindow() override;

    glm::ivec2 Size() const override;
    void Present() override;
    void SetTitle(const std::string& title) override;
    void MakeCurrent() override;
    SDL_Window* Handle() const { return window; }

private:
    GlWindow(SDL_Window* window, void* context) : window(window), context(context) {}
    SDL_Window* window;
    void* context;
};

}  // namespace md
