/*
 * Draws a filled DrawList in passes: a light map, the sorted world into an off-screen scene,
 * optional blurs of that scene, a composite scaled up to the window, and the screen quads on top.
 * The members targets and targetSize name the picture being drawn, and the passes read them, so
 * Render and RenderPanel set them first. RenderPanel stops after the world and keeps its scene,
 * which DrawScreen samples later. A panel therefore has to be drawn before the Render call that
 * shows it. All of this needs a current GL context.
 */
#include "engine/render/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/Shaders.h"

namespace md {
namespace {

// Discs and sprite lights share this layout so that one draw call can hold both. Shadow quads use
// it too, with a zero colour, because only their shape counts in the stencil.
struct LightVertex {
    glm::vec2 position;
    glm::vec2 local;   // -1..1 across a disc, or atlas pixels of a light sprite
    glm::vec4 colour;  // rgb times intensity; a = bands
    float kind;        // 0 disc, 1 sprite
};

// Records one float attribute of vertex type V, with the size of V as stride. GL stores it in the
// bound vertex array together with the bound buffer, so both must be bound beforehand.
template <class V>
void Attribute(GLuint index, int count, size_t offset) {
    glEnableVertexAttribArray(index);
    // GL takes a buffer offset in a pointer's clothing.
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(V),
                          reinterpret_cast<const void*>(offset));  // NOLINT(performance-no-int-to-ptr)
}

// Leaves the new vertex array and buffer bound on return, which the Attribute calls that follow
// depend on.
GLuint MakeVao(GLuint& buffer) {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    return vao;
}

void Bind(GLuint unit, const GlTexture& texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture.Id());
}

// Draws three vertices without any attributes, so the vertex shader has to work out the positions
// by itself. A core profile still wants a vertex array bound, even an empty one.
void DrawFullscreen(GLuint vao) {
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Each light in turn: the shadows its casters throw are marked in the stencil, then the light
// is added where nothing was marked. The shadow of an edge is the edge pushed away from the
// light past the light's reach.
void DrawShadowedLights(const DrawList& list, std::vector<LightVertex>& vertices, GlProgram& light) {
    // On entry the vertices hold six per light, in list order. Shadow quads are appended behind
    // them, so light i still starts at vertex i * 6.
    std::vector<std::pair<size_t, size_t>> shadows;  // first vertex and count, per light
    for (const LightShape& shape : list.lights) {
        // The third column of the matrix is its translation, which serves as the centre of a
        // sprite light.
        glm::vec2 centre = shape.sprite ? glm::vec2(shape.spriteMatrix[2]) : shape.position;
        float reach = shape.sprite ? 4.0f : shape.radius;
        size_t first = vertices.size();
        for (const DrawList::Edge& edge : list.shadowEdges) {
            // Finds the point of the edge closest to the light by clamping the projection to the
            // segment. For an edge from (0, 0) to (2, 0) and a light at (3, 1), the projection is
            // 1.5, clamped to 1, which gives (2, 0). The small minimum avoids dividing by zero
            // when both ends coincide.
            glm::vec2 nearest = edge.a + glm::clamp(glm::dot(centre - edge.a, edge.b - edge.a) /
                                                        std::max(1e-8f, glm::dot(edge.b - edge.a, edge.b - edge.a)),
                                                    0.0f, 1.0f) *
                                             (edge.b - edge.a);
            // An edge the light does not reach throws no shadow, which spares its six vertices.
            if (glm::distance(nearest, centre) >= reach) continue;
            auto away = [&](glm::vec2 p) {
                glm::vec2 d = p - centre;
                // The minimum length avoids a division by zero when an end of the edge lies on the
                // light itself; that point then stays where it is.
                float length = std::max(glm::length(d), 1e-4f);
                return p + d / length * reach * 4.0f;
            };
            glm::vec2 quad[4] = {edge.a, edge.b, away(edge.b), away(edge.a)};
            for (int corner : {0, 1, 2, 0, 2, 3}) vertices.push_back({quad[corner], {0, 0}, {0, 0, 0, 0}, 0});
        }
        // Stored even when the count is 0, so that this list stays parallel to the lights.
        shadows.emplace_back(first, vertices.size() - first);
    }
    // A single upload serves all lights. It has to wait for the loop above, which is still adding
    // shadow quads.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(LightVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_STENCIL_TEST);
    for (size_t i = 0; i < list.lights.size(); ++i) {
        // Without this clear, the shadows of one light would also cut holes into the next.
        glClear(GL_STENCIL_BUFFER_BIT);
        if (shadows[i].second > 0) {
            // Shadow quads write only to the stencil. Each sets the value to 1, so overlapping
            // quads mark a pixel no differently from a single one.
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glStencilFunc(GL_ALWAYS, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(shadows[i].first), static_cast<GLsizei>(shadows[i].second));
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        }
        // From here the light passes only where the stencil is still 0, and it leaves the marks
        // unchanged for the second pass.
        glStencilFunc(GL_EQUAL, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        // Light colours may have negative channels, as the default blue of LightShape does. The
        // first pass adds to the map, the second subtracts from it, and uSign tells the shader
        // which one is running.
        for (float sign : {1.0f, -1.0f}) {
            glBlendEquation(sign > 0 ? GL_FUNC_ADD : GL_FUNC_REVERSE_SUBTRACT);
            glUniform1f(light.Uniform("uSign"), sign);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(i * 6), 6);
        }
    }
    glDisable(GL_STENCIL_TEST);
}

}  // namespace

std::unique_ptr<FrameRenderer::Targets> FrameRenderer::MakeTargets(glm::ivec2 size) {
    // The blur targets have half the size, rounded down but at least 1, so a scene of 427 by 240
    // gets 213 by 120. The entries below are matched to the members of Targets by position, so
    // their order matters.
    glm::ivec2 half = glm::max(size / 2, glm::ivec2(1));
    return std::make_unique<Targets>(Targets{
        {size, 2, false}, {size, 1, true, true}, {half, 1, true}, {half, 1, true}, {half, 1, true}, {half, 1, true}});
}

// The ramp pixels must be ready before the ramp texture reads them. Members are initialised in the
// order the class declares them, whatever the order here, so that declaration order has to be
// kept.
FrameRenderer::FrameRenderer(const Atlas& atlas)
    : atlasTexture(atlas.Picture().size, atlas.Picture().pixels.data(), false),
      rampPixels(static_cast<size_t>(RampLength) * 2 * RampRows * 4, 0),
      rampTexture({RampLength * 2, RampRows}, rampPixels.data(), false),
      world(shaders::WorldVertex, shaders::WorldFragment),
      light(shaders::LightVertex, shaders::LightFragment),
      ambient(shaders::FullscreenVertex, shaders::AmbientFragment),
      blur(shaders::FullscreenVertex, shaders::BlurFragment),
      composite(shaders::FullscreenVertex, shaders::CompositeFragment),
      screen(shaders::ScreenVertex, shaders::ScreenFragment) {
    // The attribute numbers below are fixed by hand and have to agree with the inputs of the
    // shaders. A new vertex field needs a change in both places.
    worldVao = MakeVao(worldBuffer);
    Attribute<WorldVertex>(0, 2, offsetof(WorldVertex, position));
    Attribute<WorldVertex>(1, 2, offsetof(WorldVertex, uv));
    Attribute<WorldVertex>(2, 4, offsetof(WorldVertex, rect));
    Attribute<WorldVertex>(3, 4, offsetof(WorldVertex, colour));
    Attribute<WorldVertex>(4, 4, offsetof(WorldVertex, tint));
    Attribute<WorldVertex>(5, 4, offsetof(WorldVertex, effects0));
    Attribute<WorldVertex>(6, 4, offsetof(WorldVertex, effects1));
    Attribute<WorldVertex>(7, 4, offsetof(WorldVertex, outlineColour));
    lightVao = MakeVao(lightBuffer);
    Attribute<LightVertex>(0, 2, offsetof(LightVertex, position));
    Attribute<LightVertex>(1, 2, offsetof(LightVertex, local));
    Attribute<LightVertex>(2, 4, offsetof(LightVertex, colour));
    Attribute<LightVertex>(3, 1, offsetof(LightVertex, kind));
    screenVao = MakeVao(screenBuffer);
    Attribute<ScreenVertex>(0, 2, offsetof(ScreenVertex, position));
    Attribute<ScreenVertex>(1, 2, offsetof(ScreenVertex, uv));
    Attribute<ScreenVertex>(2, 4, offsetof(ScreenVertex, colour));
    Attribute<ScreenVertex>(3, 4, offsetof(ScreenVertex, outline));
    glGenVertexArrays(1, &emptyVao);
    glBindVertexArray(0);
}

FrameRenderer::~FrameRenderer() {
    GLuint arrays[] = {worldVao, lightVao, screenVao, emptyVao};
    GLuint buffers[] = {worldBuffer, lightBuffer, screenBuffer};
    glDeleteVertexArrays(4, arrays);
    glDeleteBuffers(3, buffers);
}

int FrameRenderer::ScaleFor(glm::ivec2 window) {
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(window.y) / TargetHeight)));
}

glm::ivec2 FrameRenderer::TargetSizeFor(glm::ivec2 window) {
    int scale = ScaleFor(window);
    // Rounds up so that the enlarged target covers the window. At scale 3, a width of 1000 needs
    // 334 pixels, which cover 1002.
    return {(window.x + scale - 1) / scale, (window.y + scale - 1) / scale};
}

void FrameRenderer::EnsureTargets(glm::ivec2 window) {
    glm::ivec2 wanted = TargetSizeFor(window);
    targetSize = wanted;
    // Set even when the size has not changed, because RenderPanel may have left this pointing at a
    // panel.
    targets = mainTargets.get();
    if (mainTargets && mainTargets->scene.Size() == wanted) return;
    mainTargets = MakeTargets(wanted);
    targets = mainTargets.get();
}

void FrameRenderer::SetRamp(int id, std::span<const glm::vec3> from, std::span<const glm::vec3> to) {
    // Row 0 cannot be set and stays all zero; ids outside the table are ignored.
    if (id <= 0 || id >= RampRows) return;
    size_t rowStart = static_cast<size_t>(id) * RampLength * 2 * 4;
    // The row is wiped first, so a shorter ramp does not keep entries of the one it replaces.
    std::fill_n(rampPixels.begin() + static_cast<ptrdiff_t>(rowStart), RampLength * 2 * 4, 0);
    // Extra colours on either side are dropped: 5 and 3 give 3 pairs, provided RampLength allows
    // as many.
    size_t count = std::min({from.size(), to.size(), static_cast<size_t>(RampLength)});
    for (size_t i = 0; i < count; ++i)
        for (int channel = 0; channel < 3; ++channel) {
            // Source colours fill the left half of the row and their replacements the right half,
            // RampLength columns further on. Channels must lie within 0 to 1, as they are scaled
            // straight into a byte; 0.5 becomes 128. An alpha of 255 sets used entries apart from
            // empty ones.
            rampPixels[rowStart + i * 4 + channel] = static_cast<uint8_t>(std::lround(from[i][channel] * 255));
            rampPixels[rowStart + (RampLength + i) * 4 + channel] =
                static_cast<uint8_t>(std::lround(to[i][channel] * 255));
            rampPixels[rowStart + i * 4 + 3] = rampPixels[rowStart + (RampLength + i) * 4 + 3] = 255;
        }
    // The upload waits for the next world pass, so setting many ramps costs one upload and no GL
    // call here.
    rampsDirty = true;
}

void FrameRenderer::SetCamera(const GlProgram& program) {
    // Clip space is 2 wide, hence the factor. At 100 pixels per unit and a width of 320 the scale
    // is 0.625, so a point 1.6 units from the centre lands on the edge at 1.
    glm::vec2 scale = 2.0f * pixelsPerUnit / glm::vec2(targetSize);
    // Uniforms go to the program in use, so the caller must call Use on this one first.
    glUniform2f(program.Uniform("uCentre"), cameraCentre.x, cameraCentre.y);
    glUniform2f(program.Uniform("uScale"), scale.x, scale.y);
}

void FrameRenderer::Render(DrawList& list, const FrameSettings& settings, glm::ivec2 window, const GlTexture* glyphs) {
    EnsureTargets(window);
    DrawLitWorld(list, settings);
    if (settings.bloom || settings.tiltShift) DrawBloom(settings);
    Composite(settings, window);
    DrawScreen(list, window, glyphs);
    glBindVertexArray(0);
}

void FrameRenderer::PlaceCamera(const CameraView& camera) {
    // The view is 2 * size / zoom units high. A target of 170 pixels with size 0.85 gives 100
    // pixels per unit, and zoom 2 gives 200. The lower limit on zoom avoids dividing by zero; size
    // has to be above 0.
    pixelsPerUnit = static_cast<float>(targetSize.y) / (2 * camera.size / std::max(camera.zoom, 0.01f));
    // Snapping the camera to whole target pixels keeps still pixel art from shimmering as it moves.
    cameraCentre = glm::round(camera.centre * pixelsPerUnit) / pixelsPerUnit;
    // An odd target size puts pixel edges, not centres, on the centre line.
    cameraCentre += glm::vec2(targetSize.x % 2, targetSize.y % 2) * (0.5f / pixelsPerUnit);
}

void FrameRenderer::RenderPanel(int index, DrawList& list, const FrameSettings& settings, glm::ivec2 size) {
    if (index < 0 || size.x <= 0 || size.y <= 0) return;
    if (static_cast<size_t>(index) >= panels.size()) panels.resize(static_cast<size_t>(index) + 1);
    // Taken after the resize, which may move the entries and would invalidate an earlier
    // reference.
    auto& [panelSize, panelTargets] = panels[static_cast<size_t>(index)];
    // Targets are kept from frame to frame and rebuilt only when the panel's size changes.
    if (!panelTargets || panelSize != size) {
        panelTargets = MakeTargets(size);
        panelSize = size;
    }
    // Stays set after the return; the next Render switches back to the main targets in
    // EnsureTargets.
    targets = panelTargets.get();
    targetSize = size;
    DrawLitWorld(list, settings);
    glBindVertexArray(0);
}

void FrameRenderer::DrawLitWorld(DrawList& list, const FrameSettings& settings) {
    if (rampsDirty) {
        rampTexture.Upload({0, 0}, rampTexture.Size(), rampPixels.data());
        rampsDirty = false;
    }
    // Depends on targetSize, and both the light and world passes depend on its result, so it sits
    // between them.
    PlaceCamera(settings.camera);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Precedes the world pass, which samples the map. With lighting off the map keeps its old
    // content, and uLighting tells the world shader so.
    if (settings.lighting) DrawLightMap(list, settings);
    DrawWorld(list, settings);
}

void FrameRenderer::DrawLightMap(const DrawList& list, const FrameSettings& settings) {
    targets->lightMap.Bind();
    glDisable(GL_BLEND);
    ambient.Use();
    float aspect = static_cast<float>(targetSize.x) / static_cast<float>(targetSize.y);
    glUniform3f(ambient.Uniform("uAmbient"), settings.ambient.r, settings.ambient.g, settings.ambient.b);
    glUniform1f(ambient.Uniform("uVignette"), settings.vignette);
    glUniform2f(ambient.Uniform("uAspect"), std::min(aspect, 1.0f) * aspect / std::max(aspect, 1.0f), 1.0f);
    DrawFullscreen(emptyVao);
    if (list.lights.empty()) return;

    std::vector<LightVertex> vertices;
    vertices.reserve(list.lights.size() * 6);
    for (const LightShape& shape : list.lights) {
        // Alpha carries the number of falloff steps, not an opacity.
        glm::vec4 colour(shape.colour * shape.intensity, static_cast<float>(shape.bands));
        LightVertex quad[4];
        if (shape.sprite) {
            const AtlasSprite& s = *shape.sprite;
            glm::vec4 r(s.rect);
            // The same pivot and scale of 0.01 unit per pixel as in DrawList::Sprite, so a light
            // sprite lines up with a drawn sprite that has the same matrix.
            float l = -s.pivot.x * 0.01f, rt = (r.z - s.pivot.x) * 0.01f, t = s.pivot.y * 0.01f,
                  b = -(r.w - s.pivot.y) * 0.01f;
            glm::vec2 local[4] = {{l, b}, {rt, b}, {rt, t}, {l, t}};
            glm::vec2 uv[4] = {{r.x, r.y + r.w}, {r.x + r.z, r.y + r.w}, {r.x + r.z, r.y}, {r.x, r.y}};
            for (int i = 0; i < 4; ++i) {
                glm::vec3 p = shape.spriteMatrix * glm::vec3(local[i], 1);
                quad[i] = {{p.x, p.y}, uv[i], colour, 1};
            }
        } else {
            // The corners double as local coordinates, so a distance of 1 from the middle falls
            // exactly on the light's radius.
            glm::vec2 corner[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int i = 0; i < 4; ++i) quad[i] = {shape.position + corner[i] * shape.radius, corner[i], colour, 0};
        }
        // DrawShadowedLights finds each light by this count of six vertices.
        for (int corner : {0, 1, 2, 0, 2, 3}) vertices.push_back(quad[corner]);
    }
    light.Use();
    SetCamera(light);
    Bind(0, atlasTexture);
    glUniform1i(light.Uniform("uAtlas"), 0);
    glUniform2f(light.Uniform("uAtlasSize"), atlasTexture.Size().x, atlasTexture.Size().y);
    glBindVertexArray(lightVao);
    glBindBuffer(GL_ARRAY_BUFFER, lightBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(LightVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    // With nothing casting shadows, no light needs a stencil of its own, and one call per sign
    // draws them all.
    if (list.shadowEdges.empty()) {
        for (float sign : {1.0f, -1.0f}) {
            glBlendEquation(sign > 0 ? GL_FUNC_ADD : GL_FUNC_REVERSE_SUBTRACT);
            glUniform1f(light.Uniform("uSign"), sign);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        }
    } else {
        DrawShadowedLights(list, vertices, light);
    }
    // Later passes set only the blend factors. Left on reverse subtract, they would take their
    // colours away from the picture.
    glBlendEquation(GL_FUNC_ADD);
}

void FrameRenderer::DrawWorld(DrawList& list, const FrameSettings& settings) {
    targets->scene.Bind();
    glm::vec4 bg = settings.background;
    // The attachments are cleared one by one because they need different values: the background
    // for the picture, zero for the glow.
    glClearBufferfv(GL_COLOR, 0, &bg.x);
    const float noGlow[4] = {0, 0, 0, 0};
    glClearBufferfv(GL_COLOR, 1, noGlow);
    // Comes after the clears, so an empty world still shows the background and not the previous
    // frame.
    if (list.items.empty()) return;

    // The sequence numbers differ for every item, so the order is complete and stays the same from
    // frame to frame, although std::sort is not stable. Within one layer and order, y 0.2 is drawn
    // before y 0.1, and the lower thing covers the higher.
    std::sort(list.items.begin(), list.items.end(), [](const DrawList::Item& a, const DrawList::Item& b) {
        if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
        if (a.key.order != b.key.order) return a.key.order < b.key.order;
        if (a.key.y != b.key.y) return a.key.y > b.key.y;  // further up the screen is further away
        return a.sequence < b.sequence;
    });
    // Vertices are copied in sorted order so that one draw call paints the whole world from back
    // to front. The buffer is a member, which lets it keep its memory between frames.
    sorted.clear();
    sorted.reserve(list.worldVertices.size());
    for (const DrawList::Item& item : list.items)
        sorted.insert(sorted.end(), list.worldVertices.begin() + item.first,
                      list.worldVertices.begin() + item.first + item.count);

    world.Use();
    SetCamera(world);
    Bind(0, atlasTexture);
    Bind(1, targets->lightMap.Colour());
    Bind(2, rampTexture);
    glUniform1i(world.Uniform("uAtlas"), 0);
    glUniform1i(world.Uniform("uLight"), 1);
    glUniform1i(world.Uniform("uRamps"), 2);
    glUniform2f(world.Uniform("uAtlasSize"), atlasTexture.Size().x, atlasTexture.Size().y);
    glUniform2f(world.Uniform("uTargetSize"), targetSize.x, targetSize.y);
    glUniform1f(world.Uniform("uTime"), settings.time);
    glUniform1i(world.Uniform("uLighting"), settings.lighting ? 1 : 0);
    // These factors expect colours already multiplied by alpha. An output alpha of 1 replaces what
    // is behind and 0 purely adds to it, so both can occur within the same draw call.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(worldVao);
    glBindBuffer(GL_ARRAY_BUFFER, worldBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sorted.size() * sizeof(WorldVertex)), sorted.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(sorted.size()));
}

// Leaves the result in `out`, with `across` as scratch. The two must be different targets, since
// each pass reads one while writing the other, and of equal size, since one texel step serves
// both.
void FrameRenderer::Blur(const GlTarget& source, int attachment, const GlTarget& across, const GlTarget& out) {
    // Down to half size by drawing the source into `out`, then across and back.
    glDisable(GL_BLEND);
    blur.Use();
    glUniform1i(blur.Uniform("uSource"), 0);
    // One pixel as a fraction of the picture: a target of 200 by 100 gives steps of 0.005 and
    // 0.01.
    glm::vec2 texel = 1.0f / glm::vec2(out.Size());
    auto pass = [&](const GlTexture& from, const GlTarget& to, glm::vec2 step) {
        to.Bind();
        Bind(0, from);
        glUniform2f(blur.Uniform("uStep"), step.x, step.y);
        DrawFullscreen(emptyVao);
    };
    pass(source.Colour(attachment), out, {0, 0});
    pass(out.Colour(), across, {texel.x, 0});
    pass(across.Colour(), out, {0, texel.y});
    glEnable(GL_BLEND);
}

void FrameRenderer::DrawBloom(const FrameSettings& settings) {
    // Attachment 1 holds the glow and attachment 0 the picture itself. The results end up in
    // bloomA and blurA, where Composite looks for them.
    if (settings.bloom) Blur(targets->scene, 1, targets->bloomB, targets->bloomA);
    if (settings.tiltShift) Blur(targets->scene, 0, targets->blurB, targets->blurA);
}

void FrameRenderer::Composite(const FrameSettings& settings, glm::ivec2 window) {
    int scale = ScaleFor(window);
    glm::ivec2 drawn = targetSize * scale;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.x, window.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The target is rounded up, so it may overhang the window by less than one scaled pixel
    // on the right and top; anchoring at the bottom left keeps the scale whole.
    glm::ivec2 origin = (window - drawn) / 2;
    glViewport(origin.x, origin.y, drawn.x, drawn.y);
    glDisable(GL_BLEND);
    composite.Use();
    Bind(0, targets->scene.Colour(0));
    // Bound even when the effect is off, in which case the picture may be old; the amounts set
    // below are then 0.
    Bind(1, targets->bloomA.Colour());
    Bind(2, targets->blurA.Colour());
    glUniform1i(composite.Uniform("uScene"), 0);
    glUniform1i(composite.Uniform("uBloom"), 1);
    glUniform1i(composite.Uniform("uBlurred"), 2);
    glUniform1f(composite.Uniform("uBloomAmount"), settings.bloom ? settings.bloomStrength : 0.0f);
    glUniform1f(composite.Uniform("uTilt"), settings.tiltShift ? 1.0f : 0.0f);
    glUniform1f(composite.Uniform("uGrade"), settings.colourCorrection ? 1.0f : 0.0f);
    DrawFullscreen(emptyVao);
    glEnable(GL_BLEND);
    // Screen vertices are in window pixels, so the viewport has to cover the window again and not
    // the enlarged target.
    glViewport(0, 0, window.x, window.y);
}

void FrameRenderer::DrawScreen(const DrawList& list, glm::ivec2 window, const GlTexture* glyphs) {
    if (list.screenVertices.empty()) return;
    screen.Use();
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUniform2f(screen.Uniform("uWindow"), window.x, window.y);
    glUniform1i(screen.Uniform("uTexture"), 0);
    glBindVertexArray(screenVao);
    glBindBuffer(GL_ARRAY_BUFFER, screenBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.screenVertices.size() * sizeof(ScreenVertex)),
                 list.screenVertices.data(), GL_STREAM_DRAW);
    // Runs are drawn in the order they were added, so later ones cover earlier ones. All vertices
    // are uploaded once above, and each run picks its range.
    for (const DrawList::ScreenRun& run : list.screenRuns) {
        const GlTexture* texture = run.glyphs ? glyphs : &atlasTexture;
        if (run.panel >= 0) {
            auto at = static_cast<size_t>(run.panel);
            // A panel that has not been rendered yet has no picture, and its run is skipped. So
            // are glyph runs when no glyph texture is passed.
            texture = at < panels.size() && panels[at].second ? &panels[at].second->scene.Colour(0) : nullptr;
        }
        if (!texture) continue;
        Bind(0, *texture);
        glUniform1i(screen.Uniform("uGlyphs"), run.glyphs ? 1 : 0);
        glUniform2f(screen.Uniform("uTextureSize"), texture->Size().x, texture->Size().y);
        if (run.clip.z > 0) {
            // Scissor boxes count rows from the bottom.
            glEnable(GL_SCISSOR_TEST);
            // In a window 720 high, a clip at y 100 with height 50 starts at row 720 - 100 - 50 =
            // 570.
            glScissor(static_cast<GLint>(run.clip.x), static_cast<GLint>(window.y - run.clip.y - run.clip.w),
                      static_cast<GLsizei>(run.clip.z), static_cast<GLsizei>(run.clip.w));
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        // Turned off straight away, because the scissor would also cut the next unclipped run and
        // later clears.
        if (run.clip.z > 0) glDisable(GL_SCISSOR_TEST);
    }
}

Image FrameRenderer::ReadBack(glm::ivec2 window) const {
    Image image;
    image.size = window;
    image.pixels.resize(static_cast<size_t>(window.x) * window.y * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, window.x, window.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL's rows run bottom to top.
    size_t row = static_cast<size_t>(window.x) * 4;
    // Swaps rows from both ends towards the middle. With 5 rows, 0 trades with 4 and 1 with 3, and
    // row 2 stays.
    for (int y = 0; y < window.y / 2; ++y)
        std::swap_ranges(image.pixels.begin() + static_cast<ptrdiff_t>(y * row),
                         image.pixels.begin() + static_cast<ptrdiff_t>((y + 1) * row),
                         image.pixels.begin() + static_cast<ptrdiff_t>((window.y - 1 - y) * row));
    return image;
}

// Reads the world at its own resolution, before bloom, grading and UI. The image is empty if no
// main frame has been rendered yet.
Image FrameRenderer::ReadTarget() const {
    Image image;
    if (!mainTargets) return image;
    image.size = targetSize;
    image.pixels.resize(static_cast<size_t>(targetSize.x) * targetSize.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mainTargets->scene.Framebuffer());
    // The scene has two colour attachments, so the picture has to be chosen over the glow.
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, targetSize.x, targetSize.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    size_t row = static_cast<size_t>(targetSize.x) * 4;
    for (int y = 0; y < targetSize.y / 2; ++y)
        std::swap_ranges(image.pixels.begin() + static_cast<ptrdiff_t>(y * row),
                         image.pixels.begin() + static_cast<ptrdiff_t>((y + 1) * row),
                         image.pixels.begin() + static_cast<ptrdiff_t>((targetSize.y - 1 - y) * row));
    return image;
}

}  // namespace md
