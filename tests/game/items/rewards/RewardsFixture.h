// The hub with its reward chests, against a server whose clock the test holds apart from the
// device's, so that a story can set either one forward or back. Stories press the chests as
// the pick-up button would and tap the panels' buttons with a finger.
#pragma once

#include <memory>
#include <string>

#include "engine/online/backend/BackendClient.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "net/LocalLink.h"
#include "server/Server.h"
#include "server/backend/Backend.h"
#include "support/GameFixture.h"

namespace md {

inline constexpr int64_t HourMillis = 3'600'000;

class RewardsGame {
public:
    explicit RewardsGame(GameOptions options = {}) : game(std::move(options)) { Begin(); }

    /// Quits and comes back, as a player would, to the same data and the same server.
    void Restart() {
        game.Restart();
        Begin();
    }
    /// Loads a scene; in the hub, the character window it shows on arrival is closed with its
    /// button, as a player closes it before walking to the chests.
    void Load(const std::string& scene) {
        App::Scope scope(game.GetApp());
        game.GetApp().LoadScene(scene);
        Step(3);
        if (Object* close = Find("character_window", "panel/frame/close"); close && close->IsActive()) Tap(close);
    }
    /// Frames in which the server reads its links before the game reads its own.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; i++) {
            server->Poll();
            game.Frame();
        }
    }
    void Run(double seconds) { Step(static_cast<int>(seconds * 60)); }
    /// Moves the device's calendar without moving the server's.
    void SetDeviceClock(int64_t millis) { game.Platform().SetCalendarMillis(millis); }
    int64_t DeviceClock() { return game.GetApp().GetPlatform().CalendarMillis(); }

    Object* Find(const std::string& root, const std::string& path = "") {
        App::Scope scope(game.GetApp());
        for (Object* candidate : game.GetApp().Roots())
            if (candidate->Name() == root) return path.empty() ? candidate : candidate->Find(path);
        return nullptr;
    }
    /// A finger down and up on a shown element of a panel.
    void Tap(Object* element) {
        ASSERT_NE(element, nullptr);
        ASSERT_TRUE(element->IsActive()) << element->Name() << " is hidden";
        App::Scope scope(game.GetApp());
        UiSystem& ui = game.GetApp().Get<UiSystem>();
        ui.Layout();
        // A row of a long list is scrolled into view first, as a player would.
        for (Object* up = element->Parent(); up; up = up->Parent())
            if (auto* scroll = up->Get<ScrollView>()) {
                Rect view = up->Get<UiRect>()->CanvasBounds();
                Rect row = element->Get<UiRect>()->CanvasBounds();
                if (row.min.y < view.min.y || row.max.y > view.max.y) {
                    scroll->ScrollTo(*element->Get<UiRect>());
                    Step();
                    ui.Layout();
                }
            }
        glm::vec2 at = ui.CanvasToWindow(element->Get<UiRect>()->CanvasBounds().Centre());
        game.Platform().Touch(2, TouchPhase::Began, at);
        Step();
        game.Platform().Touch(2, TouchPhase::Ended, at);
        Step(2);
    }
    std::string Text(Object* element) { return element ? element->Get<UiText>()->text : ""; }

    /// The server's clock; starts where the device's does.
    int64_t serverMillis = 1'767'225'600'000;
    std::unique_ptr<Server> server;
    GameFixture game;

private:
    void Begin() {
        if (!server) {
            BackendConfig config;
            config.calendarMillis = [this] { return serverMillis; };
            server = std::make_unique<Server>(ServerConfig{}, config);
        }
        App::Scope scope(game.GetApp());
        game.GetApp().Get<BackendClient>().SetDialer([this] {
            auto [client, serverEnd] = LocalLink::MakePair([this] { return game.Platform().RealSeconds(); });
            server->Accept(serverEnd);
            return client;
        });
        game.GetApp().Get<UiSystem>();
    }
};

}  // namespace md
