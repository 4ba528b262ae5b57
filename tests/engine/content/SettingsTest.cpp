/*
 * Checks that settings start from the content's defaults, that a settings.yaml in the player's
 * data folder is laid over them, and that bad entries are listed as faults. The file is written
 * while a game is already running, so Restart must come before Content is read.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/Content.h"
#include "support/GameFixture.h"

namespace md {
namespace {

// The stream is a temporary, so the text is flushed and the file closed when this statement ends,
// before a Restart reads it.
void WritePlayerSettings(const std::filesystem::path& dataFolder, const std::string& text) {
    std::ofstream(dataFolder / "settings.yaml") << text;
}

}  // namespace

TEST(Settings, TheDefaultsComeFromTheContent) {
    GameFixture game;
    Content& content = game.GetContent();
    // GoogleTest evaluates the streamed message only on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(content.Faults().empty()) << content.Faults().front();
    EXPECT_EQ(content.Setting<std::string>("platform", ""), "desktop");
    EXPECT_EQ(content.Setting<std::string>("server", "?"), "");
    // The fallback is the opposite of the expected value, so a missing setting would fail here.
    EXPECT_FALSE(content.Setting("editor", true));
    EXPECT_EQ(content.Setting<std::string>("stores.android", "?"), "");
    EXPECT_EQ(content.Setting<int>("no.such", 4), 4);
}

TEST(Settings, ThePlayersFileOverridesTheDefaults) {
    GameFixture game;
    WritePlayerSettings(game.DataFolder(), "server: wss://example.org:7000\nplatform: android\nstores: {iphone: x}\n");
    game.Restart();
    Content& content = game.GetContent();
    EXPECT_TRUE(content.Faults().empty()) << content.Faults().front();
    EXPECT_EQ(content.Setting<std::string>("server", ""), "wss://example.org:7000");
    EXPECT_EQ(content.Setting<std::string>("platform", ""), "android");
    EXPECT_EQ(content.Setting<std::string>("stores.iphone", ""), "x");
    EXPECT_EQ(content.Setting<std::string>("stores.android", "?"), "") << "a mapping is overridden key by key";
}

TEST(Settings, AWrongSettingIsReportedWithFileLineAndField) {
    GameFixture game;
    WritePlayerSettings(game.DataFolder(), "editor: yes\nplatform: amiga\nstores: {android: 3}\nsound: off\n");
    game.Restart();
    const std::vector<std::string>& faults = game.GetContent().Faults();
    std::string file = (game.DataFolder() / "settings.yaml").string();
    // The whole list is compared in file order, so an extra fault fails too.
    std::vector<std::string> expected = {
        file + ":1: editor: expects true or false, not \"yes\"",
        file + ":2: platform: expects one of desktop, android, iphone, not \"amiga\"",
        file + ":3: stores.android: expects a text, not 3",
        file + ":4: sound: no such setting",
    };
    EXPECT_EQ(faults, expected);
    EXPECT_FALSE(game.GetContent().Setting("editor", false)) << "a wrong value leaves the default";
}

}  // namespace md
