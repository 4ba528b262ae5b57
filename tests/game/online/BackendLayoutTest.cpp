// The backend's layout: player keys, where records land, and records read back with their
// members' types checked.
#include <gtest/gtest.h>

#include "game/online/backend/BackendLayout.h"

namespace md {
namespace {

// PlayerKey turns capitals into small letters and dots into underscores, in the name as well as
// the domain. Different addresses can thus share one key, and that key decides where a player's
// records lie.
TEST(BackendLayout, AddressesThatDifferOnlyByDotOrUnderscoreShareOneNode) {
    EXPECT_EQ(BackendLayout::PlayerKey("Ann.Lee@Mail.com"), "ann_lee@mail_com");
    EXPECT_EQ(BackendLayout::PlayerKey("ann_lee@mail.com"), BackendLayout::PlayerKey("ann.lee@mail_com"));
    EXPECT_EQ(BackendLayout::RealtimeUserId("", 12345), "12345");
    EXPECT_EQ(BackendLayout::RealtimeUserId("ann@mail_com", 12345), "ann@mail_com");
    EXPECT_EQ(BackendLayout::Scores("Easy").Text(), "leaderboard/Easy/players");
    EXPECT_EQ(BackendLayout::Messages("ann", "NotiSlide").Text(), "player/ann/message/NotiSlide");
    EXPECT_EQ(BackendLayout::Rewards("Hard").Child(BackendLayout::RankKey(1)).Text(), "leaderboard/Hard/reward/1_");
}

// A key becomes part of a path, so one holding slashes could lead to another player's node. The
// path carries the problem with it, and the ordinary address at the end shows that good keys are
// still accepted.
TEST(BackendLayout, AKeyThatWouldReachAnotherNodeRefusesThePath) {
    EXPECT_TRUE(BackendLayout::Friends(BackendLayout::PlayerKey("eve/../bob@mail.com")).Problem());
    EXPECT_TRUE(BackendLayout::PlayerData(BackendLayout::PlayerKey("")).Problem());
    EXPECT_FALSE(BackendLayout::PlayerData(BackendLayout::PlayerKey("bob@mail.com")).Problem());
}

// FromJson gives an empty optional when a member is missing or has the wrong type, so callers must
// test it before use. A score may also come as text if all of it is a number: "120" reads as 120,
// while "12a" makes the whole record unreadable.
TEST(BackendLayout, RecordsWithAMemberOfTheWrongTypeReadAsNone) {
    EXPECT_EQ(ScoreRecord::FromJson({{"name", "Ann"}, {"score", "120"}})->score, 120);
    EXPECT_EQ(ScoreRecord::FromJson({{"name", "Ann"}, {"score", 120}, {"skinKey", "1;2"}})->skinKey, "1;2");
    EXPECT_FALSE(ScoreRecord::FromJson({{"name", "Ann"}, {"score", "12a"}}));
    EXPECT_FALSE(ScoreRecord::FromJson({{"name", 5}, {"score", 1}}));
    EXPECT_FALSE(NotiSlideRecord::FromJson({{"tit", "hi"}}));
    EXPECT_FALSE(ModalWindowRecord::FromJson("invite"));
    PlayerPublishInfo info;
    info.PlayerName = "Ann";
    info.skinPath = "knight;0";
    EXPECT_EQ(PlayerPublishInfo::FromJson(info.ToJson())->skinPath, "knight;0");
    GlobalChatRecord chat{"Ann", "knight;0", "3/5/7/9", "hi", ""};
    EXPECT_FALSE(chat.ToJson().contains("roomName"));
    // The name and message are there, but skinPath and postTime are missing, so the record is
    // refused as a whole.
    EXPECT_FALSE(GlobalChatRecord::FromJson({{"name", "Ann"}, {"message", "hi"}}));
}

}  // namespace
}  // namespace md
