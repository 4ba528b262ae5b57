// Start-up: the game opens its first scene with the shared objects kept alive, asks for the
// language once, keeps progress and settings across a restart, and rebuilds the sound service
// after everything kept was destroyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/Log.h"
#include "engine/online/EmbeddedServer.h"
#include "engine/online/Realtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/settings/SettingComponents.h"
#include "game/foundation/startup/AssetLoader.h"
#include "game/foundation/startup/GameData.h"
#include "game/foundation/startup/StartApplication.h"
#include "game/foundation/startup/VersionCheck.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "support/GameFixture.h"
#include "support/LogCounter.h"
#include "wiring/EmbeddedHost.h"

namespace md {
namespace {

// Starts a throwaway game just to read the setting, and returns an empty string if it is absent.
// Some callers, such as ServedGame, do this while their own game is running, so two fixtures must
// be able to exist side by side.
std::string StartScene() {
    GameFixture game;
    return game.GetContent().Setting<std::string>("startScene", "");
}

// Returns null when the scene has no picker. Tests check for that first, so a missing panel isn't
// mistaken for a hidden one.
Object* PickerPanel(GameFixture& game) {
    FlagsSetting* picker = game.Find<FlagsSetting>();
    return picker ? picker->panel.Get() : nullptr;
}

// On a first start the picker is open and the update prompt is closed. The null checks are
// assertions because the lines after them use the pointers.
TEST(Startup, TheGameOpensItsFirstSceneWithTheSharedObjectsAndThePicker) {
    std::string start = StartScene();
    ASSERT_FALSE(start.empty()) << "the settings name the first scene";
    GameFixture game(GameOptions().WithScene(start));
    game.Frames(3);
    EXPECT_EQ(game.GetApp().SceneName(), start);
    ASSERT_NE(DontDestroyOnLoadThis::s(), nullptr);
    EXPECT_NE(SoundManager::s(), nullptr);
    EXPECT_NE(EffManager::s(), nullptr);
    EXPECT_NE(AnnounceManager::s(), nullptr);
    ASSERT_NE(GameData::s(), nullptr);
    EXPECT_EQ(GameData::s()->prefPath.GetPath(217), "skeleton") << "a monster the co-op hub spawns by unit id";
    ASSERT_NE(PickerPanel(game), nullptr);
    EXPECT_TRUE(PickerPanel(game)->IsActive()) << "a first start asks for the language";
    Object* prompt = game.Find<StartApplication>()->updatePanel.Get();
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->IsActiveSelf()) << "the same version needs no update";
}

TEST(Startup, TheFirstSceneShowsThePickerOverItsCamera) {
    GameFixture game(GameOptions().WithWindow().WithScene(StartScene()));
    App& app = game.GetApp();
    app.Get<UiSystem>();
    game.Frames(2);
    ASSERT_NE(game.Find<Camera>(), nullptr);
    app.Draw();
    Image frame = app.Get<Renderer>().CaptureFrame();
    // Screenshots are written only when this variable names a folder; the pixel check below runs
    // either way.
    const char* shots = std::getenv("MORROWDEEP_TEST_SHOTS");
    if (shots) EXPECT_TRUE(app.Get<Renderer>().Screenshot(std::filesystem::path(shots) / "start-scene.png"));
    int gold = 0;  // the picker frame's corners
    // Steps through four bytes per pixel and ignores alpha. The three channel differences are
    // added up: (240, 170, 50) is off by 8 + 11 + 8 = 27 and counts, while (248, 181, 100) is off
    // by 42 and does not.
    for (size_t i = 0; i + 3 < frame.pixels.size(); i += 4)
        if (std::abs(frame.pixels[i] - 248) + std::abs(frame.pixels[i + 1] - 181) + std::abs(frame.pixels[i + 2] - 58) <
            40)
            gold++;
    EXPECT_GT(gold, 20);

    Object* prompt = game.Find<StartApplication>()->updatePanel.Get();
    // The prompt is opened by hand, since a start with the same version leaves it closed.
    prompt->SetActive(true);
    game.Frame();
    UiText* message = prompt->Find("panel/message")->Get<UiText>();
    EXPECT_EQ(message->text, CorvixLocal::GetStringData("UI", "NewVersion"));
    // Two empty texts would pass the comparison above, so the message must also have content.
    EXPECT_FALSE(message->text.empty());
    app.Draw();
    if (shots) EXPECT_TRUE(app.Get<Renderer>().Screenshot(std::filesystem::path(shots) / "start-update.png"));
}

TEST(Startup, TheLanguageIsAskedOnceAndKeptWithProgressAcrossARestart) {
    GameFixture game(GameOptions().WithScene(StartScene()));
    game.Frames(2);
    FlagsSetting* picker = game.Find<FlagsSetting>();
    ASSERT_NE(picker, nullptr);
    // Flags and languages are matched by index, so both lists need the same length.
    ASSERT_EQ(picker->allFlag.size(), std::size(FlagsSetting::FlagLanguages));
    picker->allFlag[1]->Click();  // frFR
    game.FindByName("language_picker")->Find("panel/frame/next")->Get<Button>()->Click();
    game.Frames(2);
    EXPECT_FALSE(PickerPanel(game)->IsActive());
    SaveData::gem(25);
    game.GetApp().Get<Preferences>().Save("MasterVol", 0.5f);
    game.Frame();

    game.Restart();
    game.Frames(2);
    // Checked separately so that a picker missing after the restart fails here instead of crashing
    // on the next line.
    ASSERT_NE(PickerPanel(game), nullptr);
    EXPECT_FALSE(PickerPanel(game)->IsActive()) << "the picker asks only once";
    EXPECT_EQ(Corvix::Project::singleton().chosenLangCodeName, "frFR");
    EXPECT_EQ(SaveData::gem(), 25);
    EXPECT_EQ(game.GetApp().Get<Preferences>().Load("MasterVol", 1.f), 0.5f);
}

// Loading the start scene again must keep the same root and sound manager. The log counts cover
// both visits: the guarded step appears once, the unguarded one twice.
TEST(Startup, ASecondVisitRepeatsOnlyTheUnguardedSteps) {
    // Created before the game so that it also counts the messages of the first start.
    LogCounter log;
    GameFixture game(GameOptions().WithScene(StartScene()));
    game.Frames(2);
    Object* root = &DontDestroyOnLoadThis::s()->GetObject();
    SoundManager* sound = SoundManager::s();
    game.GetApp().LoadScene(StartScene());
    game.Frames(3);
    EXPECT_EQ(&DontDestroyOnLoadThis::s()->GetObject(), root) << "the first root lives on";
    EXPECT_EQ(game.FindAll<DontDestroyOnLoadThis>().size(), 1u);
    EXPECT_EQ(SoundManager::s(), sound);
    EXPECT_EQ(game.FindAll<CoreData>().size(), 1u);
    EXPECT_EQ(log.Count("ad inited"), 1);
    EXPECT_EQ(log.Count("useridInit:"), 2);
}

TEST(Startup, ASecondKeepAliveRootIsDestroyedAndTheFirstKeepsWorking) {
    GameFixture game(GameOptions().WithScene(StartScene()));
    game.Frame();
    DontDestroyOnLoadThis* first = DontDestroyOnLoadThis::s();
    Object* second = game.Spawn("keep_alive_root");
    // The duplicate is switched off during the spawn itself, before any frame runs; the frame that
    // follows removes it.
    EXPECT_FALSE(second->IsActiveSelf());
    game.Frame();
    EXPECT_EQ(DontDestroyOnLoadThis::s(), first);
    EXPECT_EQ(game.FindAll<DontDestroyOnLoadThis>().size(), 1u);
    EXPECT_EQ(game.FindAll<EffManager>().size(), 1u);
}

// Once the services are destroyed, s() must return null. The guard against duplicates therefore
// has to depend on a living instance, not on one having been made before, or this reload would
// bring nothing back.
TEST(Startup, ASoundServiceExistsAgainOnceEverythingKeptWasDestroyed) {
    GameFixture game(GameOptions().WithScene(StartScene()));
    game.Frame();
    // What the game-over screen does on its way out.
    DontDestroyOnLoadThis::DestroyAll();
    for (Object* root : game.GetApp().Roots()) game.GetApp().Destroy(root);
    game.Frame();
    EXPECT_EQ(SoundManager::s(), nullptr);
    game.GetApp().LoadScene(StartScene());
    game.Frames(2);
    EXPECT_NE(SoundManager::s(), nullptr);
    EXPECT_NE(DontDestroyOnLoadThis::s(), nullptr);
    EXPECT_EQ(game.FindAll<CoreData>().size(), 1u);
}

/// The first scene against the game's own server, whose remote configuration is given.
struct ServedGame : GameFixture {
    // The server and the dialer are installed before the scene loads, because its start-up already
    // depends on the remote configuration. The ten frames give the answers time to arrive. The
    // dialer holds the server by reference, so the server must outlive any dialling.
    explicit ServedGame(Json remoteConfig) {
        BackendConfig backend;
        backend.remoteConfig = std::move(remoteConfig);
        // What ConnectOnlineServices does, with this configuration.
        UseEmbeddedServer(GetApp(), {}, backend);
        auto& embedded = GetApp().Get<EmbeddedServer>();
        GetApp().Get<Realtime>().SetDialer([&embedded] { return embedded.Dial(); });
        GetApp().LoadScene(StartScene());
        Frames(10);
    }
    // Doesn't check for null, so it works only while the loaded scene contains a StartApplication
    // with its panel linked.
    bool PromptShown() { return Find<StartApplication>()->updatePanel->IsActiveSelf(); }
};

// Each line starts a fresh game with its own configuration. A newer or unreadable version opens
// the prompt, an older or equal one doesn't, and a false checkUpdate keeps it closed even for 2.0.
TEST(Startup, TheUpdatePromptFollowsTheRemoteVersion) {
    // The versions below are chosen around 1.0.0, so they must change if the platform reports
    // another one.
    ASSERT_EQ(ServedGame({}).GetApp().GetPlatform().Version(), "1.0.0");
    EXPECT_TRUE(ServedGame({{"verison", "1.1"}}).PromptShown());
    EXPECT_TRUE(ServedGame({{"verison", "1.0.0b"}}).PromptShown());
    EXPECT_FALSE(ServedGame({{"verison", "0.9.10"}}).PromptShown());
    EXPECT_FALSE(ServedGame({{"verison", "1.0.0"}}).PromptShown());
    EXPECT_FALSE(ServedGame({{"verison", "2.0"}, {"checkUpdate", false}}).PromptShown());
}

// The message is counted over both visits and must appear once, so the first start, which only
// obtains the id, must not log it.
TEST(Startup, AServedStartKnowsItsUserIdOnTheNextVisit) {
    LogCounter log;
    ServedGame game({});
    EXPECT_TRUE(SaveData::userIDInited());
    game.GetApp().LoadScene(StartScene());
    game.Frames(2);
    EXPECT_EQ(log.Count("your user ID: "), 1);
}

struct VersionCase {
    const char* remote;
    const char* application;
    UpdatePrompt prompt;
};

// Identical texts hide the prompt, and so does a remote version that is readable and older.
// Everything else shows it, including text that isn't a version. Parts compare as whole numbers
// from the left: 1.0.10 beats 1.0.9 because 10 is greater than 9.
TEST(Startup, VersionsAreComparedNumberByNumber) {
    const VersionCase cases[] = {
        {"1.1", "1.0.9", UpdatePrompt::Show},   // 11 against 109 would hide it
        {"1.0.10", "1.1", UpdatePrompt::Hide},  // 1010 against 11 would show it
        {"1.0.10", "1.0.9", UpdatePrompt::Show},
        {"1.0.9", "1.0.10", UpdatePrompt::Hide},
        {"1.0.0", "1.0.0", UpdatePrompt::Hide},  // the same text
        {"1.0", "1.0.0", UpdatePrompt::Show},    // not older: shown, as any other text
        {"2", "1.9.9", UpdatePrompt::Show},
        {"1.2a", "1.0.0", UpdatePrompt::Show},  // not a number
        {"", "1.0.0", UpdatePrompt::Show},
        {"1..2", "1.0.0", UpdatePrompt::Show},
        {"-1.0", "1.0.0", UpdatePrompt::Show},
        {"1.0.0", "1.x", UpdatePrompt::Show},
        {"99999999999.0", "1.0.0", UpdatePrompt::Show},  // beyond a 32-bit number
        {"0.9", "1.0.0", UpdatePrompt::Hide},
    };
    for (const VersionCase& c : cases)
        EXPECT_EQ(CheckUpdate(true, c.remote, c.application), c.prompt) << c.remote << " against " << c.application;
    // With the check switched off the answer is Keep, whether the versions differ or match.
    EXPECT_EQ(CheckUpdate(false, "9.0", "1.0.0"), UpdatePrompt::Keep);
    EXPECT_EQ(CheckUpdate(false, "1.0.0", "1.0.0"), UpdatePrompt::Keep);
}

/// A scene with a loader whose avatar is a plain tagged object.
ContentFolder LoaderContent(bool autoInit) {
    // The scene refers to the templates by the names root, core and hero, so both texts must
    // agree. The flag is spliced in as the word true or false, which YAML reads as a boolean.
    return ContentFolder{
        {"templates/startup.yaml", R"(
root: {DontDestroyOnLoadThis: {}}
core: {CoreData: {}, SoundManager: {}}
hero: {tag: Player}
)"},
        {"scenes/yard.yaml",
         "loader:\n  AssetLoader: {dontDestroyonLoad: root, coreData: core, player: hero, autoInit: " +
             std::string(autoInit ? "true" : "false") + "}\n"},
    };
}

// Loading the scene creates no avatar yet; the first frame does. Calling InitPlayer again must
// leave a single object with the Player tag.
TEST(Startup, TheLoaderSpawnsOneAvatarOnTheNextFrame) {
    ContentFolder content = LoaderContent(true);
    GameFixture game(GameOptions().WithContent(content.Path()).WithScene("yard"));
    EXPECT_EQ(AssetLoader::LocalAvatar(), nullptr) << "the scene's objects are all made first";
    game.Frame();
    EXPECT_NE(AssetLoader::LocalAvatar(), nullptr);
    AssetLoader::s()->InitPlayer();  // as a continue does
    game.Frame();
    EXPECT_EQ(game.GetApp().FindWithTag("Player").size(), 1u);
}

// The sound manager proves that the core template was spawned, while the keep-alive root and the
// avatar must both be absent.
TEST(Startup, WithoutAutoInitTheLoaderMakesOnlyTheCoreData) {
    ContentFolder content = LoaderContent(false);
    GameFixture game(GameOptions().WithContent(content.Path()).WithScene("yard"));
    game.Frames(2);
    EXPECT_NE(SoundManager::s(), nullptr);
    EXPECT_EQ(DontDestroyOnLoadThis::s(), nullptr);
    EXPECT_TRUE(game.GetApp().FindWithTag("Player").empty());
}

// Two StartGame components in one run fill the pools once between them. The log count is not reset
// by the restart, so the second fill brings the total to 2.
TEST(Startup, TheEnchantmentPoolsAreFilledOnceWhicheverSceneStartsFirst) {
    LogCounter log;
    GameFixture game;
    game.GetApp().CreateObject("dungeon start")->Add<StartGame>();
    game.Frame();
    game.GetApp().CreateObject("hub start")->Add<StartGame>();
    game.Frame();
    EXPECT_EQ(log.Count("enchantment pools filled"), 1);
    game.Restart();
    game.GetApp().CreateObject("start again")->Add<StartGame>();
    game.Frame();
    EXPECT_EQ(log.Count("enchantment pools filled"), 2) << "a new run of the game fills them again";
}

// An empty content folder has no table to load, so s() gives null. A PrefPath filled by hand still
// works without it and answers an unknown id with an empty string.
TEST(Startup, TheMasterDataIsMissingWithoutItsTable) {
    ContentFolder content;
    GameFixture game(GameOptions().WithContent(content.Path()));
    EXPECT_EQ(GameData::s(), nullptr);
    PrefPath paths;
    paths.prefs = {{7, "units/bolt"}};
    EXPECT_EQ(paths.GetPath(7), "units/bolt");
    EXPECT_EQ(paths.GetPath(8), "");
}

}  // namespace
}  // namespace md
