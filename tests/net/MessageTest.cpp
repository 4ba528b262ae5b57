/*
 * Checks the two steps by which text from a peer becomes usable values. DecodeMessage tests the
 * envelope and its limits on size, nesting and type length, and BodyReader then tests single
 * fields of the body. Both refuse by throwing a MessageError, whose text the tests search for the
 * reason.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/BodyReader.h"
#include "net/Message.h"

namespace md {
namespace {

TEST(Message, SurvivesEncodingWithItsTypeIdAndBody) {
    Message sent{"relay.call", 7, {{"args", {1, "two", 3.5}}}};
    Message read = DecodeMessage(EncodeMessage(sent));
    EXPECT_EQ(read.type, "relay.call");
    EXPECT_EQ(read.id, 7);
    EXPECT_EQ(read.body, sent.body);
}

TEST(Message, ABodyMayBeLeftOutAndReadsAsEmpty) {
    Message read = DecodeMessage(R"({"type":"relay.joinLobby"})");
    EXPECT_EQ(read.id, 0);
    EXPECT_EQ(read.body, Json::object());
}

// Gives depth arrays inside one another, so Nested(2) is [[]].
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(Message, WhatBreaksTheEnvelopeOrTheLimitsIsRefusedWithAReason) {
    MessageLimits limits{.maxBytes = 200, .maxDepth = 8, .maxTypeLength = 16};
    struct Case {
        std::string text, reason;
    };
    // In the last text the envelope and the body add two levels to the eight arrays, which makes
    // 10 against a limit of 8. In the one before, the 200 letters use up the byte limit by
    // themselves and the envelope takes it over.
    const Case cases[] = {
        {"{\"type\":\"a\",", "not JSON"},
        {"[1,2]", "not an object"},
        {R"({"body":{}})", "no type"},
        {R"({"type":""})", "no type"},
        {R"({"type":7})", "no type"},
        {R"({"type":"a-type-longer-than-sixteen"})", "too long"},
        {R"({"type":"a","id":-1})", "not a request id"},
        {R"({"type":"a","id":1.5})", "not a request id"},
        {R"({"type":"a","body":[1]})", "body is not an object"},
        {R"({"type":"a","body":{"x":")" + std::string(200, 'x') + "\"}}", "over the limit of 200"},
        {R"({"type":"a","body":{"x":)" + Nested(8) + "}}", "nested 10 deep"},
    };
    for (const Case& c : cases) {
        try {
            DecodeMessage(c.text, limits);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const MessageError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.text << ": " << error.what();
        }
    }
}

TEST(Message, BracketsInsideTextDoNotCountAsNesting) {
    MessageLimits limits{.maxDepth = 3};
    // The real nesting is 2. The escaped quote matters: a count that took it for the end of the
    // text would see the brackets after it as nesting.
    Message read = DecodeMessage(R"({"type":"a","body":{"text":"[[[[{{{{ \" [[["}})", limits);
    EXPECT_EQ(read.body["text"], "[[[[{{{{ \" [[[");
}

TEST(BodyReader, ChecksTypeAndRangeOfEachField) {
    Message message{"relay.createRoom",
                    1,
                    {{"name", "Den"},
                     {"maxPlayers", 40},
                     {"open", "yes"},
                     {"properties", {{"version", 1}}},
                     {"huge", 1e300},
                     {"ids", {"a", 2}}}};
    BodyReader body(message);
    EXPECT_EQ(body.String("name"), "Den");
    // An absent field gives the fallback, the last argument, while "absent" below has no fallback
    // and is refused.
    EXPECT_EQ(body.Int("missing", 1, 3, 3), 3);
    auto refuses = [](auto read, const std::string& reason) {
        try {
            read();
            ADD_FAILURE() << "accepted a field that should fail with " << reason;
        } catch (const MessageError& error) {
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
        }
    };
    refuses([&] { body.Int("maxPlayers", 1, 16); }, "relay.createRoom: maxPlayers is outside 1..16");
    refuses([&] { body.Bool("open", true); }, "open is not true or false");
    // The field is an object here, so the entry at fault is reported by its key.
    refuses([&] { body.Strings("properties"); }, "\"version\" is not text");
    // 1e300 is a valid number, so the range alone refuses it.
    refuses([&] { body.Number("huge", -1e6, 1e6); }, "huge is outside");
    refuses([&] { body.Strings("ids", 8, 8); }, "ids holds an entry that is not text");
    refuses([&] { body.String("absent"); }, "absent is missing");
    refuses([&] { body.String("name", 2); }, "name is longer than 2 bytes");
}

}  // namespace
}  // namespace md
