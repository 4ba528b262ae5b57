/*
 * Connects the UI system to the renderer. The constructor lends the UI the atlas and, if there is
 * a font, a glyph adapter, then subscribes to the renderer's screen signal. Each signal paints the
 * UI and appends its triangles to the draw list as runs of vertices. The destructor takes the font
 * and atlas back while the adapter still exists.
 */
#include "engine/render/UiScreen.h"

#include "engine/render/Renderer.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

namespace md {

/// The renderer's font as the UI's layout sees it: offsets from the pen on the baseline.
class UiScreen::Glyphs : public GlyphSource {
public:
    explicit Glyphs(Font& font) : font(font) {}
    int LineHeight() const override { return font.LineHeight(); }
    int Ascent() const override { return font.Ascent(); }
    GlyphBox Glyph(char32_t code) override {
        GlyphBox box;
        font.GlyphCell(code, box.cell, box.offset, box.advance);
        // Moves the origin to the baseline: an offset of 3 with an ascent of 10 becomes -7.
        box.offset.y -= font.Ascent();
        return box;
    }

private:
    Font& font;
};

UiScreen::UiScreen(App& app) : app(app) {
    Renderer& renderer = app.Get<Renderer>();
    UiSystem& ui = app.Get<UiSystem>();
    ui.SetAtlas(&renderer.GetAtlas());
    if (Font* font = renderer.GetFont()) {
        glyphs = std::make_unique<Glyphs>(*font);
        ui.SetFont(glyphs.get());
    }
    drawing = renderer.onScreen.Connect([this](DrawList& list) {
        Renderer& drawer = this->app.Get<Renderer>();
        // Half a pixel in, so that solid fills sample the centre of the white pixel.
        glm::vec2 white = glm::vec2(drawer.GetAtlas().WhitePixel()) + 0.5f;
        for (const UiDraw& draw : this->app.Get<UiSystem>().Paint().Draws()) {
            bool glyphs = draw.texture == UiTexture::Glyphs;
            // A new run starts when drawing switches to or from glyphs, which keeps paint order;
            // solid and image draws share a run.
            if (list.screenRuns.empty() || list.screenRuns.back().glyphs != glyphs)
                list.screenRuns.push_back({glyphs, static_cast<uint32_t>(list.screenVertices.size()), 0});
            for (const UiVertex& vertex : draw.triangles) {
                glm::vec2 uv = draw.texture == UiTexture::Solid ? white : vertex.uv;
                list.screenVertices.push_back({vertex.position, uv, draw.colour, draw.outline});
            }
            list.screenRuns.back().count += static_cast<uint32_t>(draw.triangles.size());
        }
    });
}

UiScreen::~UiScreen() {
    if (UiSystem* ui = app.Find<UiSystem>()) {
        ui->SetFont(nullptr);
        ui->SetAtlas(nullptr);
    }
}

}  // namespace md
