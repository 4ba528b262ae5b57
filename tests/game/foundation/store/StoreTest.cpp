/*
 * Checks the saved data from single keys up to whole record files. Most tests write through one of
 * the data classes, then read back through the same class or look at the store beneath it; several
 * call Restart in between, so that what they read must have come from the data folder. Others put
 * a value of the wrong kind, or broken text, under a key or in a file and check what the reader
 * makes of it. The Migration fixture at the end runs the component that moves old keys and the old
 * record into the present ones.
 */
#include <gtest/gtest.h>

#include "engine/store/SaveStore.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/store/ObsoleteFix.h"
#include "game/foundation/store/PlayerData.h"
#include "game/foundation/store/RecordData.h"
#include "game/foundation/text/Encrypt.h"
#include "support/GameFixture.h"

namespace md {
namespace {

namespace Settings = Corvix::Internal;

// Runs the action with a temporary log sink and returns the lines it logged. Lines at Info level
// count too, not just errors, so an empty result means the action logged nothing from Info up.
std::vector<std::string> CaptureErrors(std::function<void()> action) {
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](const LogLine& line) {
        if (line.level >= LogLevel::Info) lines.push_back(line.text);
    });
    action();
    Log::RemoveSink(sink);
    return lines;
}

TEST(SaveStoreKeys, ProgressAndSettingsOutliveARestart) {
    GameFixture game;
    EXPECT_EQ(SaveData::gem(), 0);
    EXPECT_FALSE(SaveData::userIDInited());
    SaveData::gem(120);
    SaveData::monsterKillTotal(5);
    DataManager::SetIsUse("player.3", true);
    Settings::DataManager::Save("setting.music", false);
    Settings::DataManager::Save("setting.lang", "frFR");
    game.Frame();

    game.Restart();
    EXPECT_EQ(SaveData::gem(), 120);
    EXPECT_EQ(SaveData::monsterKillTotal(), 5);
    EXPECT_TRUE(DataManager::GetIsUse("player.3"));
    // SetIsUse adds its own suffix to the name: "player.3" is stored as "player.3.isUse". Renaming
    // the suffix would orphan what is already saved.
    EXPECT_TRUE(DataManager::Store().Exists("player.3.isUse"));
    // The default given here is the opposite of the stored value, so a setting lost in the restart
    // would read true and fail.
    EXPECT_FALSE(Settings::DataManager::Load("setting.music", true));
    EXPECT_EQ(Settings::DataManager::Load("setting.lang", "enUS"), "frFR");
}

TEST(SaveStoreKeys, PreferenceKeysAreStoredUnderTheirBase64Text) {
    GameFixture game;
    Settings::DataManager::Save("setting.SFX", true);
    auto& preferences = game.GetApp().Get<Preferences>();
    EXPECT_EQ(Settings::DataManager::E("setting.SFX"), "c2V0dGluZy5TRlg=");
    // A true bool is held as the integer 1 under the encoded key. The plain key must stay absent,
    // or one setting could have two entries.
    EXPECT_EQ(preferences.Load("c2V0dGluZy5TRlg=", 0), 1);
    EXPECT_FALSE(preferences.Exists("setting.SFX"));
    // A bool reads true only for a stored 1.
    preferences.Save(Settings::DataManager::E("setting.fov"), 2);
    EXPECT_FALSE(Settings::DataManager::Load("setting.fov", true));
}

TEST(SaveStoreKeys, ALoadOfAnotherKindGivesTheDefaultSilently) {
    GameFixture game;
    DataManager::Save("name", std::string("seven"));
    // The key holds text and the load asks for an int, so the caller's default of 7 comes back
    // with nothing logged.
    std::vector<std::string> lines = CaptureErrors([] { EXPECT_EQ(DataManager::Load("name", 7), 7); });
    EXPECT_TRUE(lines.empty());
    // A counter's own read does not hide a damaged value.
    DataManager::Save(KeyManager::gem, std::string("many"));
    // SaveData's counter differs from the plain Load above: text under the gem key throws instead
    // of passing for a default.
    EXPECT_THROW(SaveData::gem(), StoreKindError);
}

TEST(SaveStoreKeys, AchievementCountersPassTheirValueOn) {
    GameFixture game;
    std::vector<std::tuple<int, int, bool>> passed;
    Connection connection = SaveData::achievementValue->Connect(
        [&](int index, int value, bool smaller) { passed.emplace_back(index, value, smaller); });
    SaveData::itemSell(12);
    SaveData::finishGame(1);
    SaveData::minTimeHard(900);
    SaveData::clock(3);
    // Each entry is the achievement's index, the value just written and whether a smaller value is
    // the better one, which holds for the best time (index 15) alone here. Four counters were
    // written but three entries arrive, as clock is not an achievement.
    EXPECT_EQ(passed, (std::vector<std::tuple<int, int, bool>>{{7, 12, false}, {10, 1, false}, {15, 900, true}}));
    EXPECT_EQ(SaveData::itemSell(), 12);
}

TEST(SaveStoreKeys, ResetLeavesTheClockAndTheAchievementCounters) {
    GameFixture game;
    SaveData::gem(5);
    SaveData::clock(9);
    SaveData::itemCollector(4);
    int refreshes = 0;
    // Connected after the three writes, so the count of 2 below comes from ResetData alone.
    Connection connection = SaveData::currencyChanged->Connect([&] { refreshes++; });
    SaveData::ResetData();
    EXPECT_EQ(SaveData::gem(), 0);
    EXPECT_EQ(SaveData::clock(), 9);
    EXPECT_EQ(SaveData::itemCollector(), 4);
    EXPECT_EQ(refreshes, 2);
}

TEST(SaveStoreKeys, SaveForFSStoresByTheValuesKind) {
    GameFixture game;
    DataManager::SaveForFS("f", 1.5);
    DataManager::SaveForFS("i", 42);
    DataManager::SaveForFS("b", true);
    DataManager::SaveForFS("s", "text");
    DataManager::Save("big", 3);
    // 1 << 40 is 1099511627776, too large for a 32-bit int. The save is refused rather than cut
    // down, and the 3 stored before must survive it.
    std::vector<std::string> lines = CaptureErrors([] { DataManager::SaveForFS("big", int64_t(1) << 40); });
    EXPECT_FLOAT_EQ(DataManager::Load("f", 0.f), 1.5f);
    EXPECT_EQ(DataManager::Load("i", 0), 42);
    EXPECT_TRUE(DataManager::Load("b", false));
    EXPECT_EQ(DataManager::Load("s", ""), "text");
    EXPECT_EQ(DataManager::Load("big", 0), 3);
    ASSERT_EQ(lines.size(), 2u);
    // The message is the key, then "cant define ob" with the name of the refused kind joined on,
    // here int64.
    EXPECT_EQ(lines[1], "big cant define obint64");
    lines = CaptureErrors([] { DataManager::SaveForFS("list", nlohmann::json::array()); });
    EXPECT_EQ(lines, std::vector<std::string>{"list cant define obarray"});
    // A fraction is stored as a float, whose largest value is about 3.4e38, so 1e300 is refused
    // and no key is created.
    lines = CaptureErrors([] { DataManager::SaveForFS("huge", 1e300); });
    EXPECT_FALSE(DataManager::Store().Exists("huge"));
    EXPECT_EQ(lines.back(), "huge cant define obdouble");
}

TEST(SaveStoreKeys, SmallConversions) {
    GameFixture game;
    EXPECT_EQ(Settings::DataManager::CovertToRomandNumber(4), "IV");
    // Both 0 and 6 fall outside the numerals the conversion knows and give empty text, not an
    // error.
    EXPECT_EQ(Settings::DataManager::CovertToRomandNumber(0), "");
    EXPECT_EQ(Settings::DataManager::CovertToRomandNumber(6), "");
    // The count is in characters: ".isUse" is 6 long, which leaves "player.3".
    EXPECT_EQ(DataManager::RemoveLast("player.3.isUse", 6), "player.3");
    EXPECT_EQ(DataUltility::TryConvertToInt("12"), 12);
    EXPECT_EQ(DataUltility::TryConvertToInt(nlohmann::json::array()), 0);
    EXPECT_FLOAT_EQ(DataUltility::TryConvertToFloat(2.5), 2.5f);
    // Text is parsed for an int but not for a float: "12" gives 12 above, while "2.5" gives 0.
    EXPECT_EQ(DataUltility::TryConvertToFloat("2.5"), 0);
    Log::SetEcho(false);
    EXPECT_EQ(DataUltility::TryConvertToFloat(1e300), 0) << "not infinity";
    Log::SetEcho(true);
}

TEST(SaveStoreKeys, ADamagedDateReadsAsZeroAndIsDeleted) {
    GameFixture game;
    DateTimeSave chest("time.openchest");
    EXPECT_EQ(chest.DateTime(), DateTimeSave::Zero);
    EXPECT_FALSE(chest.IsExit());
    chest.StartNow();
    EXPECT_EQ(chest.DateTime(), game.Platform().CalendarMillis());
    // Puts text under the date's own key, where the date is otherwise kept as a number of
    // milliseconds.
    DataManager::Save("time.openchest", std::string("yesterday"));
    // The damaged value reads the same as a date never set, so a caller cannot tell the two apart.
    // IsExit then reports no date, just as before StartNow.
    EXPECT_EQ(chest.DateTime(), DateTimeSave::Zero);
    EXPECT_FALSE(chest.IsExit());
}

TEST(SaveStoreKeys, ServiceKeysAreEmptyUnlessThePlayersSettingsGiveThem) {
    GameFixture game;
    EXPECT_EQ(Settings::UserData::keyAPI(), "");
    EXPECT_EQ(Settings::UserData::address(), "");
    std::ofstream(game.DataFolder() / "settings.yaml")
        << "keys: {localisation: k1}\naddresses: {localisation: \"https://texts.test\"}\n"
           "encrypt: {password: p, salt: s}\n";
    // The restart makes the game read the settings file written just above; the first start ran
    // without it, which is why both values were empty.
    game.Restart();
    EXPECT_TRUE(game.GetContent().Faults().empty());
    EXPECT_EQ(Settings::UserData::keyAPI(), "k1");
    EXPECT_EQ(Settings::UserData::address(), "https://texts.test");
    // Checks the round trip alone, so the encrypted text itself is not pinned to any form.
    EXPECT_EQ(Encrypt::Decrypt2(Encrypt::Encrypt2("text")), "text");
}

TEST(RecordFiles, PlayerDataKeepsChangesMadeBeforeItsFirstLoad) {
    GameFixture game;
    PlayerData::s().gem = 30;
    PlayerData::Save();
    game.Restart();
    // After the restart the shared record holds defaults and has not been read from its file.
    EXPECT_FALSE(PlayerData::init());
    PlayerData::s().passTutorial = true;  // the tutorial's exit, before anything loaded the record
    // Saving must bring in the file's values for the members left unchanged. Writing the shared
    // record as it stands would lose the 30 gems.
    PlayerData::Save();
    game.Restart();
    EXPECT_EQ(PlayerData::s().gem, 30);
    EXPECT_TRUE(PlayerData::s().passTutorial);
    EXPECT_TRUE(std::filesystem::exists(game.DataFolder() / "PlayerData.brelmoxtane"));
    EXPECT_EQ(PlayerData::DataPath(), game.DataFolder() / "PlayerData.brelmoxtane");
}

TEST(RecordFiles, ADamagedRecordIsLoggedAndTheSharedRecordStays) {
    GameFixture game;
    // Broken in two ways: text where a number belongs, and no closing brace.
    std::ofstream(game.DataFolder() / "PlayerData.brelmoxtane") << "{\"gem\": \"lots\"";
    PlayerData::s().gem = 4;
    PlayerData::Load();
    // The failed load leaves the shared record as it was, so the 4 set in memory is neither
    // cleared nor half replaced.
    EXPECT_EQ(PlayerData::s().gem, 4);
    // No file named "Other" exists. That is logged as one line and does not throw.
    std::vector<std::string> lines = CaptureErrors([] { DataManager::Data<PlayerData>::Load("Other"); });
    EXPECT_EQ(lines, std::vector<std::string>{"cant find player data"});
}

// Numbers that the conversion would narrow unchecked (a fraction or a number beyond a whole-number
// member; the first was found by fuzzing the record files) make the file damaged, not a record.
TEST(RecordFiles, ANumberThatAMemberCannotHoldMakesTheFileDamaged) {
    GameFixture game;
    // In turn: far beyond any integer, a fraction, 2^40 against a 32-bit member, and 2^64 - 1 in a
    // second member. The last case has a valid gem of -1, so one bad member is enough to reject
    // the whole file.
    const char* cases[] = {
        R"({"gem": 7.77e89})",
        R"({"gem": 1.5})",
        R"({"gem": 1099511627776})",
        R"({"gem": -1, "potionUse": 18446744073709551615})",
    };
    for (const char* text : cases) {
        std::ofstream(game.DataFolder() / "PlayerData.brelmoxtane") << text;
        // Read reports the damage by throwing, while Load, called below on the same file, takes it
        // quietly and keeps the shared record.
        EXPECT_THROW(DataManager::Data<PlayerData>::Read("PlayerData"), DamagedRecord) << text;
        PlayerData::s().gem = 4;
        PlayerData::Load();
        EXPECT_EQ(PlayerData::s().gem, 4) << text;
    }
    std::ofstream(game.DataFolder() / "PlayerData.brelmoxtane") << R"({"gem": -12, "passTutorial": true})";
    EXPECT_EQ(DataManager::Data<PlayerData>::Read("PlayerData").gem, -12) << "a number that fits is read";
}

// Gives each migration test its own game and a way to run the fix in it more than once.
class Migration : public ::testing::Test {
protected:
    // Creates an object with the fix for the given character numbers, then runs a frame. The inner
    // block must close first, since OnCreate is held back until the Building ends.
    void RunFix(std::vector<int> characters) {
        App::Scope scope(game.GetApp());
        {
            App::Building building(game.GetApp());  // OnCreate waits until the fields are set
            Object* object = game.GetApp().CreateObject("fix");
            object->Add<ObsoleteFix>()->characters = std::move(characters);
        }
        game.Frame();
    }
    GameFixture game;
};

TEST_F(Migration, MovesOldStatKeysAndTheRecordOnce) {
    // The old form has no dot before the stat: "player.2Heath" is to become "player.2.Heath". The
    // ATK value below is already in the new form and has no old twin.
    DataManager::Save("player.2Heath", 7.f);
    DataManager::Save("player.2.ATK", 3.f);
    PlayerData record;
    record.gem = 11;
    record.bossKillTotal = 2;
    DataManager::Data<PlayerData>::Save("PlayerData", record);

    RunFix({2});
    EXPECT_FLOAT_EQ(DataManager::Load("player.2.Heath", 0.f), 7);
    EXPECT_FLOAT_EQ(DataManager::Load("player.2.ATK", 0.f), 3) << "an absent old key overwrote a present new one";
    // Speed was stored in neither form, and the fix must not invent an entry for it.
    EXPECT_FALSE(DataManager::Store().Exists("player.2.Speed"));
    EXPECT_EQ(SaveData::gem(), 11);
    EXPECT_EQ(SaveData::bossKillTotal(), 2);
    // Once its values are copied into the separate counters, the record file is gone, and
    // FixPlayerData marks the move as done.
    EXPECT_FALSE(PlayerData::Exit());
    EXPECT_TRUE(ObsoleteFix::FixPlayerData());

    // An old key turns up again after the move. The second run must skip it, so the health stays 7
    // and does not become 9.
    DataManager::Save("player.2Heath", 9.f);
    RunFix({2});
    EXPECT_FLOAT_EQ(DataManager::Load("player.2.Heath", 0.f), 7);
}

TEST_F(Migration, AnUnreadableRecordIsNeitherCopiedNorDeletedAndTheFixIsTriedAgain) {
    std::ofstream(game.DataFolder() / "PlayerData.brelmoxtane") << "garbage";
    SaveData::gem(5);
    RunFix({});
    // A failed read must not count as an empty record, or the 5 gems would be overwritten with 0.
    // The file stays and the mark stays unset, so a later start can try again.
    EXPECT_EQ(SaveData::gem(), 5);
    EXPECT_TRUE(PlayerData::Exit());
    EXPECT_FALSE(ObsoleteFix::FixPlayerData());

    // Replaces the garbage with a readable record of default values. The retry now succeeds and
    // copies its gem count of 0 over the 5.
    DataManager::Data<PlayerData>::Save("PlayerData", PlayerData{});
    RunFix({});
    EXPECT_TRUE(ObsoleteFix::FixPlayerData());
    EXPECT_EQ(SaveData::gem(), 0);
}

}  // namespace
}  // namespace md
