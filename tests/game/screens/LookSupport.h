// Pictures of screens at three window sizes, checked for what a player would see as a fault:
// an element cut off by the window's edge, two texts or buttons that overlap, a text that does
// not fit its box, or a blank picture. With MORROWDEEP_TEST_SHOTS set to a folder the pictures
// are kept there to be looked at.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <fmt/format.h>

#include "engine/render/Renderer.h"
#include "engine/scene/App.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/screens/hud/HubHud.h"

namespace md {

inline constexpr glm::ivec2 LookSizes[] = {{1280, 720}, {2400, 1080}, {1024, 768}};

inline bool Shows(Object& object) {
    if (!object.IsActive()) return false;
    Graphic* graphic = object.Get<Graphic>();
    if (!graphic) return false;
    if (auto* text = dynamic_cast<UiText*>(graphic)) return !text->text.empty();
    return graphic->colour.a > 0.05f;
}

/// What is wrong with the laid-out canvases, one fault a line.
inline std::string LayoutFaults(App& app) {
    UiSystem& ui = app.Get<UiSystem>();
    ui.Layout();
    glm::vec2 canvas = ui.CanvasSize();
    float scale = ui.CanvasScale();
    std::string faults;
    std::function<void(Object&, bool)> visit = [&](Object& object, bool masked) {
        if (!object.IsActive()) return;
        UiRect* rect = object.Get<UiRect>();
        // A progress bar slides in from the window's edge on purpose; what a mask clips (a text
        // that scrolls) may reach past it.
        bool slides = object.Parent() && object.Parent()->Get<ProgessBar>();
        if (rect && Shows(object) && !slides) {
            Rect bounds = rect->CanvasBounds();
            bool outside =
                bounds.min.x < -1 || bounds.min.y < -1 || bounds.max.x > canvas.x + 1 || bounds.max.y > canvas.y + 1;
            if (outside && !masked) faults += object.Name() + " leaves the window\n";
            auto* text = object.Get<UiText>();
            if (text && !text->shrinkToFit) {
                glm::vec2 need = text->PreferredSize(rect->LocalRect().Size().x, scale);
                if (need.y > rect->LocalRect().Size().y + 2 || (!text->wrap && need.x > rect->LocalRect().Size().x + 2))
                    faults += object.Name() + " \"" + text->text + "\" does not fit\n";
            }
        }
        std::vector<Object*> shown;
        for (Object* child : object.Children())
            if (child->IsActive() && child->Get<UiRect>() && (child->Get<UiText>() || child->Get<Button>()) &&
                Shows(*child))
                shown.push_back(child);
        for (size_t i = 0; i < shown.size(); i++)
            for (size_t j = i + 1; j < shown.size(); j++) {
                Rect a = shown[i]->Get<UiRect>()->CanvasBounds(), b = shown[j]->Get<UiRect>()->CanvasBounds();
                glm::vec2 overlap = glm::min(a.max, b.max) - glm::max(a.min, b.min);
                if (overlap.x > 1 && overlap.y > 1)
                    faults += object.Name() + ": " + shown[i]->Name() + " overlaps " + shown[j]->Name() + "\n";
            }
        Mask* mask = object.Get<Mask>();
        for (Object* child : object.Children()) visit(*child, masked || (mask && mask->clips));
    };
    for (Object* root : app.Roots())
        if (root->Get<Canvas>()) visit(*root, false);
    return faults;
}

/// Draws the screen, keeps the picture when asked, and checks that it is not one flat colour.
inline void LookDrawn(App& app, const std::string& name, glm::ivec2 size) {
    app.Draw();
    Image frame = app.Get<Renderer>().CaptureFrame();
    if (const char* shots = std::getenv("MORROWDEEP_TEST_SHOTS"))
        frame.SavePng(std::filesystem::path(shots) / fmt::format("{}-{}x{}.png", name, size.x, size.y));
    int differing = 0;
    for (size_t i = 0; i + 3 < frame.pixels.size(); i += 16)
        if (std::abs(frame.pixels[i] - frame.pixels[0]) + std::abs(frame.pixels[i + 1] - frame.pixels[1]) > 30)
            differing++;
    EXPECT_GT(differing, 200) << name << " is blank";
}

/// The layout's faults, then the picture.
inline void Look(App& app, const std::string& name, glm::ivec2 size) {
    EXPECT_EQ(LayoutFaults(app), "") << name << " at " << size.x << "x" << size.y;
    LookDrawn(app, name, size);
}

}  // namespace md
