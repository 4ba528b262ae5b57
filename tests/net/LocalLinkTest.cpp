/*
 * Drives both ends of an in-process link by a clock that the test sets by hand, so delays are
 * checked exactly and without waiting. Messages sent on one end are read on the other with
 * Receive, which is also where a malformed text is found. The tests tell apart three endings: a
 * cut, an orderly close and a broken message.
 */
#include <gtest/gtest.h>

#include "net/LocalLink.h"

namespace md {
namespace {

struct LinkPair {
    double now = 0;
    std::shared_ptr<LocalLink> a, b;
    LinkPair() {
        // The clock reads now through this, so a LinkPair must stay where it was made while its
        // links are in use.
        std::tie(a, b) = LocalLink::MakePair([this] { return now; });
    }

    std::vector<int> Numbers(Link& link) {
        std::vector<int> numbers;
        for (const Message& message : link.Receive()) numbers.push_back(message.body["n"].get<int>());
        return numbers;
    }
};

Message Numbered(int n) { return {"n", 0, {{"n", n}}}; }

TEST(LocalLink, AMessageArrivesAfterTheDelayOnTheCallersClock) {
    LinkPair pair;
    pair.a->SetDelay(0.1);
    pair.a->Send(Numbered(1));
    pair.now = 0.099;
    EXPECT_TRUE(pair.Numbers(*pair.b).empty());
    pair.now = 0.1;
    EXPECT_EQ(pair.Numbers(*pair.b), std::vector<int>{1});
}

TEST(LocalLink, NothingOvertakesWhenTheDelayShrinks) {
    LinkPair pair;
    pair.a->SetDelay(0.3);
    pair.a->Send(Numbered(1));
    pair.a->SetDelay(0.05);
    pair.a->Send(Numbered(2));
    pair.now = 0.1;
    EXPECT_TRUE(pair.Numbers(*pair.b).empty());
    pair.now = 0.3;
    // Message 2 alone would be due at 0.05, but it is held back until message 1 arrives at 0.3.
    EXPECT_EQ(pair.Numbers(*pair.b), (std::vector<int>{1, 2}));
}

TEST(LocalLink, ACutClosesBothEndsAtOnceAndLosesWhatWasInFlight) {
    LinkPair pair;
    pair.a->SetDelay(0.1);
    pair.a->Send(Numbered(1));
    pair.a->Cut("network unreachable");
    pair.now = 1;
    EXPECT_TRUE(pair.Numbers(*pair.b).empty());
    EXPECT_FALSE(pair.a->IsOpen());
    EXPECT_FALSE(pair.b->IsOpen());
    EXPECT_EQ(pair.b->CloseReason(), "network unreachable");
    pair.b->Send(Numbered(2));  // dropped, harmlessly
}

TEST(LocalLink, AClosingEndsReasonArrivesAfterWhatItSentBefore) {
    LinkPair pair;
    pair.a->SetDelay(0.1);
    pair.a->Send(Numbered(1));
    pair.a->Close("bye");
    EXPECT_FALSE(pair.a->IsOpen());
    // Unlike a cut, a close travels behind the messages already sent, so the other end stays open
    // until it has received them.
    EXPECT_TRUE(pair.b->IsOpen());
    pair.now = 0.1;
    EXPECT_EQ(pair.Numbers(*pair.b), std::vector<int>{1});
    EXPECT_FALSE(pair.b->IsOpen());
    EXPECT_EQ(pair.b->CloseReason(), "bye");
}

TEST(LocalLink, AMalformedArrivalClosesTheLinkWithTheReasonAndDropsWhatFollows) {
    LinkPair pair;
    pair.a->Send(Numbered(1));
    pair.a->SendText("{not json");
    // Well formed, yet lost, because reading stops at the broken text before it.
    pair.a->Send(Numbered(3));
    EXPECT_EQ(pair.Numbers(*pair.b), std::vector<int>{1});
    EXPECT_FALSE(pair.b->IsOpen());
    EXPECT_EQ(pair.b->CloseReason(), "message is not JSON");
    EXPECT_FALSE(pair.a->IsOpen());
    EXPECT_EQ(pair.a->CloseReason(), "message is not JSON");
}

}  // namespace
}  // namespace md
