// Draws the UI over the world: it gives the UI system the renderer's atlas and font, and puts
// the canvases' paint into each frame's screen list. Made by App::Get<UiScreen>().
#pragma once

#include <memory>

#include "engine/scene/App.h"
#include "engine/scene/Signal.h"

namespace md {

class UiScreen : public Service {
public:
    explicit UiScreen(App& app);
    ~UiScreen() override;

private:
    class Glyphs;
    App& app;
    std::unique_ptr<Glyphs> glyphs;
    Connection drawing;
};

}  // namespace md
