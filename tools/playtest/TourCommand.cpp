// playtest tour: opens every screen and panel of the game in a real (offscreen) window at one
// size and language and saves a picture of each: the title and its panels, the language picker,
// the hub with its HUD, the settings pages, the console, the dungeon's HUD, the death panel, the
// game-over screen, and every screen template (a template whose root is a canvas) over the hub,
// then each of its hidden panels alone, and the online screens signed in among players whom the
// tour puts on the game's own server. The last line is one JSON object with the pictures written.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>

#include <unistd.h>

#include <fmt/format.h>

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/online/EmbeddedServer.h"
#include "engine/platform/TestPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/devtools/DevConsole.h"
#include "game/devtools/TestGameAuto.h"
#include "game/dungeon/hub/HubPeople.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/items/bag/MyBag.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/items/recipes/BookDetailUI.h"
#include "game/items/ui/BagScreen.h"
#include "game/items/ui/DetailUI.h"
#include "game/items/ui/EnchantPanel.h"
#include "game/items/ui/UnlockShop.h"
#include "game/online/backend/BackendManager.h"
#include "game/online/mail/DailyRewardPanel.h"
#include "game/online/mail/EmailPanel.h"
#include "game/online/screens/AccountPanel.h"
#include "game/online/screens/GlobalChatManager.h"
#include "game/online/screens/LeaderboardManager.h"
#include "game/online/screens/UserProfilePanel.h"
#include "game/online/shop/GemExchange.h"
#include "game/screens/achievements/AchievementPanel.h"
#include "game/screens/character/Win1.h"
#include "game/screens/character/Win3.h"
#include "game/screens/death/ContinutPanel.h"
#include "game/screens/settings/SettingPanel.h"
#include "tools/playtest/Command.h"
#include "tools/playtest/TourPlayers.h"
#include "wiring/EmbeddedHost.h"

namespace md::playtest {
namespace {

class Tour {
public:
    Tour(App& app, std::filesystem::path out) : app(app), out(std::move(out)) {}

    void Frames(int count) {
        for (int i = 0; i < count; i++) app.Advance(1.0 / 60);
    }
    void Shot(const std::string& name) {
        Frames(3);
        std::filesystem::path file = out / (name + ".png");
        if (app.Get<Renderer>().Screenshot(file))
            written.push_back(name);
        else
            missing.push_back(name);
    }
    void Load(const std::string& scene) {
        app.LoadScene(scene);
        Frames(60);
    }
    Object* Root(const std::string& name) {
        for (Object* root : app.Roots())
            if (root->Name() == name) return root;
        return nullptr;
    }
    /// Shows an object of the scene for one picture, then hides it again as it was.
    void ShowFor(const std::string& name, Object* object) {
        if (!object) {
            missing.push_back(name);
            return;
        }
        bool was = object->IsActiveSelf();
        object->SetActive(true);
        Shot(name);
        object->SetActive(was);
        Frames(2);
    }
    /// A screen that the scene already holds and that opens and fills itself (its root has a
    /// `SetPanel(bool)`): opened as the game opens it for one picture, then closed. False when
    /// the scene holds no such screen.
    bool ShotThroughItsPanel(const std::string& name, const Object& source) {
        for (const auto& part : source.Components()) {
            const MethodInfo* open = part->GetType().FindMethod("SetPanel");
            if (!open || open->arity != 1) continue;
            for (Object* root : app.Roots())
                for (const auto& live : root->Components())
                    if (&live->GetType() == &part->GetType()) {
                        Call(*open, *live, true);
                        Shot(name);
                        Call(*open, *live, false);
                        Frames(2);
                        return true;
                    }
        }
        return false;
    }
    void Call(const MethodInfo& method, Component& target, bool on) {
        try {
            method.Call(target, nlohmann::json::array({on}));
        } catch (const std::exception& error) {
            Log::Error("playtest tour: {}.{}: {}", target.GetType().name, method.name, error.what());
            missing.push_back(target.GetType().name);
        }
    }
    Object* At(const std::string& root, const std::string& path) {
        Object* object = Root(root);
        return object && !path.empty() ? object->Find(path) : object;
    }

    App& app;
    std::filesystem::path out;
    std::vector<std::string> written, missing;
};

/// The loot panels as a player meets them in the hub: the item under the player with its
/// scroll, the bag's detail panel with its merge book, a skill book of the character window, and
/// the panels that the hub's people open.
void LootPanels(Tour& tour) {
    constexpr int Passive = 141;
    if (UpdatePlayerPanel* window = UpdatePlayerPanel::s()) window->SetPanel(false);
    tour.Frames(45);
    if (ControllPlayer* avatar = ControllPlayer::s()) {
        glm::vec2 home = avatar->thisPos(), at = home + glm::vec2(0.3f, 0);
        Object* holder = ItemManager::SpawnNewItem(at, Passive);
        tour.Frames(3);
        avatar->GetObject().SetPosition(at);
        tour.Shot("loot_item_under_player");
        if (holder) tour.app.Destroy(holder);
        avatar->GetObject().SetPosition(home);
        tour.Frames(10);
    }
    BagScreen* bag = BagScreen::s();
    if (bag) bag->SetActiveBag(true);
    DetailUI* detail = DetailUI::s();
    if (bag && detail && !MyBag::Items().empty()) {
        detail->Setpanel(true);
        detail->InitializeUI(MyBag::Items().front());
        tour.Shot("loot_bag_detail");
    } else {
        tour.missing.push_back("loot_bag_detail");
    }
    if (bag) bag->SetActiveBag(false);
    tour.Frames(45);
    UpdatePlayerPanel* window = UpdatePlayerPanel::s();
    Win1* screen = Win1::s();
    if (window && screen && BookDetailUI::s()) {
        window->SetPanel(true);
        screen->BookButton(1);
        BookDetailUI::s()->ShowDetailSkill(0);
        tour.Shot("loot_skill_book");
        BookDetailUI::s()->Close();
        window->SetPanel(false);
        tour.Frames(45);
    } else {
        tour.missing.push_back("loot_skill_book");
    }
    HubSeams::InstallPanels();
    struct Person {
        const char* shot;
        std::function<void()> open, close;
    };
    const Person people[] = {
        {"loot_hub_recipes", [] { (*HubSeams::openPanel)(0); }, [] { BagScreen::s()->ExitButtonClick(); }},
        {"loot_hub_achievements", [] { (*HubSeams::openPanel)(1); }, [] { AchievementPanel::s()->SetPanel(false); }},
        {"loot_hub_mail", [] { (*HubSeams::openPanel)(3); }, [] { EmailSys::EmailPanel::s()->SetPanel(false); }},
        {"loot_hub_spells", [] { (*HubSeams::openPanel)(5); }, [] { EnchantPanel::s()->SetPanel(false); }},
        {"loot_hub_unlock_shop", [] { (*HubSeams::openUnlockShop)(); }, [] { UnlockItemPanel::s()->SetPanel(false); }},
    };
    for (const Person& person : people) {
        person.open();
        tour.Frames(45);
        tour.Shot(person.shot);
        person.close();
        tour.Frames(45);
    }
}

bool ParseSize(const std::string& text, glm::ivec2& size) {
    return std::sscanf(text.c_str(), "%dx%d", &size.x, &size.y) == 2 && size.x >= 320 && size.y >= 240 &&
           size.x <= 4096 && size.y <= 4096;
}

}  // namespace
}  // namespace md::playtest

PLAYTEST_COMMAND(tour,
                 "--out DIR [--lang CODE] [--size WxH] [--content DIR] [--baked DIR]   a picture of every screen") {
    using namespace md;
    using namespace md::playtest;
    std::optional<std::string> outArg = arguments.Get("out");
    if (!outArg) {
        std::fputs("playtest tour: --out DIR is needed\n", stderr);
        return 2;
    }
    glm::ivec2 size{1280, 720};
    if (!ParseSize(arguments.Get("size", "1280x720"), size)) {
        std::fputs("playtest tour: --size is WIDTHxHEIGHT, from 320x240 to 4096x4096\n", stderr);
        return 2;
    }
    std::string lang = arguments.Get("lang", "enUS");
    std::filesystem::path out = *outArg;
    std::filesystem::create_directories(out);

    // The pictures need no display: the window is drawn offscreen unless a driver is named.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto dataFolder = std::filesystem::temp_directory_path() / fmt::format("morrowdeep-tour-{}", ::getpid());
    std::filesystem::remove_all(dataFolder);
    std::filesystem::create_directories(dataFolder);
    int exceptions = 0;
    std::vector<std::string> written, missing;
    // The online screens show players: they are on the game's own server before it starts.
    const TourPlayer you{"you@morrowdeep.test", "tour-pass", "Wanderer", lang};
    SeedTourPlayers(dataFolder / EmbeddedServer::DatabaseFile, you, TestPlatformOptions{}.calendarMillis);
    {
        auto platform = std::make_shared<TestPlatform>(
            TestPlatformOptions{.dataFolder = dataFolder, .window = true, .windowSize = size});
        if (!platform->GetWindow()) {
            std::fprintf(stderr, "playtest tour: no window: %s\n", platform->WindowError().c_str());
            return 1;
        }
        AppConfig config;
        config.platform = platform;
        config.contentFolder = arguments.Get("content", "");
        // The bake's output beside this program's folder in the build, unless --baked names it.
        std::error_code noLink;
        auto program = std::filesystem::read_symlink("/proc/self/exe", noLink);
        config.bakedFolder = arguments.Get("baked", (program.parent_path().parent_path() / "content").string());
        config.dataFolder = dataFolder;
        App app(std::move(config));
        App::Scope scope(app);
        ConnectOnlineServices(app);
        app.Get<UiSystem>();  // the screens are drawn and touched through it, as in the game
        // A player who chose this language on an earlier start.
        Corvix::Internal::DataManager::Save(SettingPanel::LangKey, lang);
        Corvix::Project::singleton().SetChosenLanguageCode(lang);
        Tour tour(app, out);

        tour.Load("Start");
        tour.ShowFor("language_picker", tour.At("language_picker", "panel"));

        tour.Load("StartScreen");
        // A new player meets the terms first and accepts them; the title and its panels follow.
        tour.ShowFor("title_terms", tour.Root("eula"));
        if (Object* accept = tour.At("eula", "frame/accept"); accept && accept->Get<Button>())
            accept->Get<Button>()->Click();
        tour.Frames(2);
        tour.Shot("title");
        tour.ShowFor("title_credits", tour.At("credits", "panel"));
        tour.ShowFor("title_difficulty", tour.At("difficulty", "panel"));

        tour.Load("Prison");
        tour.Shot("hub");
        // The character window opens at every entry; its effects page, then the yard without it.
        if (UpdatePlayerPanel* window = UpdatePlayerPanel::s()) {
            window->SetPage(1);
            tour.Shot("hub_character_effects");
            window->SetPage(0);
            window->SetPanel(false);
            tour.Frames(30);
            tour.Shot("hub_yard");
        } else {
            tour.missing.push_back("char_window");
        }
        if (SettingPanel* settings = SettingPanel::s()) {
            settings->SetPanel(true);
            settings->SetPage(0);
            tour.Shot("settings_sound");
            settings->SetPage(1);
            tour.Shot("settings_picture");
            settings->SetPage(0);
            settings->SetPanel(false);
        } else {
            tour.missing.push_back("settings");
        }
        LootPanels(tour);
        DevConsoleControl::SetEnable(true);
        DevConsole::Execute("CurScene");
        tour.Shot("console");
        DevConsoleControl::SetEnable(false);
        // The modal window and the toast, with texts the game shows in them.
        if (AnnounceManager* announce = AnnounceManager::s()) {
            auto hub = [](const char* key) { return CorvixLocal::GetStringData("Hub", key); };
            announce->ModalWindow(hub("Tip"), hub("TipCombine"), {}, {}, hub("GotIt"), hub("Cancel"));
            tour.Shot("modal_window");
            if (ModalWindow* modal = announce->modalWindow.Get()) modal->Close();
            announce->NotiSlide(hub("PurchaseFails"), hub("CantBuyItem"));
            tour.Frames(20);
            tour.Shot("toast");
            tour.Frames(300);
        }

        // Every screen template over the hub, then each of its hidden panels alone.
        // (The item panels are shown filled above.)
        std::set<std::string> seen{"settings",        "dev_console",     "hud", "hud_controls", "language_picker",
                                   "item_info_panel", "announce_manager"};
        for (const std::string& name : app.GetContent().TemplateNames()) {
            const Object* source = app.GetContent().Template(name);
            if (!source || !source->Get<Canvas>() || seen.contains(name)) continue;
            if (tour.ShotThroughItsPanel("screen_" + name, *source)) continue;
            Object* made = app.Instantiate(*source);
            if (!made) continue;
            made->SetActive(true);
            tour.Shot("screen_" + name);
            // Each hidden panel alone, as a player meets it.
            std::vector<Object*> children(made->Children().begin(), made->Children().end());
            // A row that the screen copies for each entry is not met alone.
            for (Object* child : children)
                if (!child->IsActiveSelf() && child->Name() != "entry" && child->Name() != "rowTemplate")
                    tour.ShowFor("screen_" + name + "_" + child->Name(), child);
            app.Destroy(made);
            tour.Frames(2);
        }

        // The online screens of the hub, signed in, with the players on the server, and a score of
        // the tour player's own on each board.
        if (UpdatePlayerPanel* window = UpdatePlayerPanel::s()) window->SetPanel(false);
        PlayerInfo::PlayerName(you.name);
        BackendManager::SetEmail(you.email);
        BackendManager::SetPass(you.password);
        BackendManager::Login();
        tour.Frames(60);
        for (const char* mode : {"Normal", "Hard"})
            BackendManager::WriteNewScore(LeaderboardManager::DeviceID(), you.name, 3100, mode);
        tour.Frames(60);
        auto online = [&](const std::string& name, auto* screen, auto open, auto close) {
            if (!screen) {
                tour.missing.push_back(name);
                return;
            }
            open(*screen);
            tour.Frames(90);
            tour.Shot(name);
            close(*screen);
            tour.Frames(30);
        };
        online(
            "online_profile", UserProfilePanel::s(), [](auto& s) { s.SetPanel(true); },
            [](auto& s) { s.SetPanel(false); });
        online(
            "online_leaderboard", LeaderboardManager::s(), [](auto& s) { s.SetPanel(true); },
            [](auto& s) { s.SetPanel(false); });
        online("online_chat", GlobalChatManager::s(), [](auto& s) { s.SetPanel(); }, [](auto& s) { s.SetPanel(); });
        online(
            "online_daily_reward", DailyRewardPanel::s(), [](auto& s) { s.SetPanel(true); },
            [](auto& s) { s.SetPanel(false); });
        online(
            "online_exchange", GemExchange::s(), [](auto& s) { s.SetPanel(true); }, [](auto& s) { s.SetPanel(false); });
        // Nothing in the game sends mail yet; the tour puts one in the mailbox.
        EmailSys::EmailPanel::emailGames->push_back(std::make_shared<EmailSys::EmailGame>(EmailSys::EmailGame{
            "mail.tour", "Welcome to the camp", "A small gift for the road down.", true, {{800, 50}, {801, 2}}}));
        online(
            "online_mail", EmailSys::EmailPanel::s(), [](auto& s) { s.SetPanel(true); },
            [](auto& s) { s.SetPanel(false); });
        tour.Load("StartScreen");
        online(
            "online_account", app.FindAny<AccountPanel>(true), [](auto& s) { s.SetPanel(true); },
            [](auto& s) { s.SetPanel(false); });

        tour.Load("Dung1");
        tour.Frames(120);
        tour.Shot("dungeon_hud");
        if (ContinutPanel* death = ContinutPanel::s()) {
            death->SetPanel(true);
            tour.Shot("death_panel");
            death->SetPanel(false);
        }
        tour.Load("GameOver");
        tour.Frames(600);  // the figures count up one after another
        tour.Shot("game_over");

        // Inside the editor, the developers' test area too.
        if (TestGameAuto::InEditor() && TestGameAuto::Open()) {
            tour.Frames(30);
            tour.Shot("test_area");
        }

        written = tour.written;
        missing = tour.missing;
        exceptions = Log::ExceptionCount();
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
    std::string list;
    for (const std::string& name : written) list += fmt::format("{}\"{}\"", list.empty() ? "" : ",", name);
    std::string absent;
    for (const std::string& name : missing) absent += fmt::format("{}\"{}\"", absent.empty() ? "" : ",", name);
    bool sound = missing.empty() && exceptions == 0;
    std::printf(
        "{\"result\":\"%s\",\"size\":\"%dx%d\",\"lang\":\"%s\",\"shots\":[%s],\"missing\":[%s],\"exceptions\":%d}\n",
        sound ? "ok" : "faults", size.x, size.y, lang.c_str(), list.c_str(), absent.c_str(), exceptions);
    return sound ? 0 : 1;
}
