/*
 * Runs the text download end to end and checks what it leaves in the UI grid: the service's
 * records on success, the local texts on failure. ServiceContent writes a content folder whose
 * settings hold the key and the address, the game is built on that folder, and SyncDataCorvix then
 * sends requests that FakeService answers from its record count. One fixture gives FakeService to
 * the platform as its HTTP handler; the other puts it behind LoopbackServer, so that the bytes
 * cross a socket. Folder and handler must be in place before the component is added.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "engine/platform/CurlHttp.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/text/LoopbackServer.h"
#include "game/foundation/text/SyncDataCorvix.h"
#include "support/GameFixture.h"

namespace md {
namespace {

// Spliced into a std::regex_replace format string, where a dollar sign would be read as a group
// reference, so it must hold none.
constexpr const char* Key = "test-key-3f9a";

// A file that cannot be opened gives an empty string, in which neither replacement in
// ServiceContent finds a match.
std::string RepositorySettings() {
    std::ifstream file(GameFixture::RepositoryContent() / "settings.yaml");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Content with one grid kept in the service under view "v1", and the service switched on.
std::filesystem::path ServiceContent(ContentFolder& content, bool withKey,
                                     const std::string& address = "https://texts.test") {
    // Only UI names a view. Local has none and is the control: its text must survive a download.
    content.Write("data/localisation.yaml",
                  "langSupports: [{languagesSuport: enUS}, {languagesSuport: frFR}]\n"
                  "grids: [{nameGrid: UI, choesenViewID: v1}, {nameGrid: Local}]\n");
    // Only English is written although French is listed too. The single UI entry is why a grid
    // left untouched counts one record.
    content.Write("text/enUS.yaml", "UI:\n  hello: Hello\nLocal:\n  kept: Kept\n");
    std::string settings = RepositorySettings();
    // The key takes the first match only. An empty localisation entry under addresses fits this
    // pattern too, and filling it here would leave the address replacement nothing to find.
    if (withKey)
        settings =
            std::regex_replace(settings, std::regex("localisation: \"\"\n"),
                               std::string("localisation: \"") + Key + "\"\n", std::regex_constants::format_first_only);
    settings = std::regex_replace(settings, std::regex("addresses:\n  localisation: \"\""),
                                  "addresses:\n  localisation: \"" + address + "\"");
    content.Write("settings.yaml", settings);
    return content.Path();
}

/// The service: a view of `count` records, page by page; some pages can be made to fail.
struct FakeService {
    int count = 0;
    // Keyed by page index, not by offset: key 2 replaces the answer for offset 2000.
    std::map<int, HttpResponse> brokenPages;
    std::string address = "https://texts.test";

    HttpResponse operator()(const HttpRequest& request) const {
        std::smatch match;
        // The percent-encoded form of {"offset": N, "limit": 1000} with plus signs for spaces. The
        // page size is fixed in the pattern, so a request with another limit gets the 404.
        std::regex page(R"(/v1/views/v1/records\?page=%7B%22offset%22%3A\+(\d+)%2C\+%22limit%22%3A\+1000%7D$)");
        if (!request.url.starts_with(address) || !std::regex_search(request.url, match, page))
            return {404, "unknown", ""};
        int offset = std::stoi(match[1]);
        if (auto broken = brokenPages.find(offset / 1000); broken != brokenPages.end()) return broken->second;
        nlohmann::json records = nlohmann::json::array();
        // With 2500 records, offset 2000 yields r2000 to r2499, and offset 3000 never enters the
        // loop: a page past the end is an empty array with status 200, not an error.
        for (int i = offset; i < std::min(count, offset + 1000); i++)
            records.push_back({{"id", fmt::format("r{}", i)},
                               {"path", "UI/"},
                               {"extra", 1},
                               {"cells", {{{"columnId", "enUS"}, {"value", fmt::format("text {}", i)}}}}});
        return {200, records.dump(), ""};
    }
};

class TextDownload : public ::testing::Test {
protected:
    explicit TextDownload(bool withKey = true) : folder(ServiceContent(content, withKey)) {}

    /// Starts a download against the service and runs until it settles.
    void Download(FakeService service) {
        // The handler and the sink go in before the component, so that its first request and first
        // log line are caught. The signal is connected after Add, so a completion raised inside
        // Add would not be counted.
        game.Platform().SetHttpHandler(service);
        sink = Log::AddSink([this](const LogLine& line) { lines.push_back(line.text); });
        Object* object = game.GetApp().CreateObject("sync");
        sync = object->Add<SyncDataCorvix>();
        connection = sync->completed.Connect([this] { completions++; });
        game.Frames(10);
        Log::RemoveSink(sink);
    }
    // Counts since the game was built, over all downloads; a test that downloads repeatedly has to
    // subtract the earlier total.
    int Requests() { return static_cast<int>(game.Platform().HttpRequests().size()); }
    bool Logged(std::string_view text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    size_t Records() { return Corvix::Project::singleton().GetGrid("UI")->records.size(); }

    // Declaration order matters here: folder is made from content, and game is built from folder.
    ContentFolder content;
    std::filesystem::path folder;
    GameFixture game{GameOptions().WithContent(folder)};
    SyncDataCorvix* sync = nullptr;
    Connection connection;
    int completions = 0;
    int sink = 0;
    std::vector<std::string> lines;
};

// A pair is two requests, and another pair follows only when the second page came back full. 2500
// records need offsets 0, 1000, 2000 and 3000. 2000 records also need four, since page 1 is full
// and only the empty page 3 ends the run. 1000 records stop after two.
TEST_F(TextDownload, FetchesPagesInPairsUntilTheSecondOfAPairIsShort) {
    struct Case {
        int records, requests;
    };
    for (Case c : {Case{2500, 4}, Case{2000, 4}, Case{1000, 2}, Case{10, 2}}) {
        SCOPED_TRACE(c.records);
        size_t before = game.Platform().HttpRequests().size();
        completions = 0;
        lines.clear();
        // The previous case's component is destroyed, and a frame run, before the next starts, so
        // that one SyncDataCorvix at a time works on the grid.
        if (sync) game.GetApp().Destroy(&sync->GetObject());
        game.Frame();
        Download({c.records, {}, "https://texts.test"});
        EXPECT_EQ(Requests() - static_cast<int>(before), c.requests);
        EXPECT_EQ(completions, 1);
        ASSERT_EQ(Records(), static_cast<size_t>(c.records));
        // The last record's ID shows that the pages were joined in offset order.
        EXPECT_EQ(Corvix::Project::singleton().GetGrid("UI")->records.back().recordID,
                  fmt::format("r{}", c.records - 1));
        EXPECT_TRUE(Logged("Finished downloading"));
    }
    const HttpRequest& request = game.Platform().HttpRequests().front();
    EXPECT_EQ(request.headers,
              (std::vector<std::pair<std::string, std::string>>{{"Authorization", std::string("ApiKey ") + Key}}));
    EXPECT_FALSE(Logged(Key)) << "the key was logged";
    EXPECT_EQ(CorvixLocal::GetStringData("UI", "r3"), "text 3");
    EXPECT_EQ(CorvixLocal::GetStringData("UI", "hello"), "") << "the service's records replace the grid's";
    EXPECT_EQ(CorvixLocal::GetStringData("Local", "kept"), "Kept") << "a grid without a view is not downloaded";
    // FakeService sends enUS cells only, so a French lookup can succeed only if the English text
    // was copied across.
    Corvix::Project::singleton().SetChosenLanguageCode("frFR");
    EXPECT_EQ(CorvixLocal::GetStringData("UI", "r3"), "text 3") << "downloaded records get the English text too";
}

// Page 2 opens the second pair, so 2000 good records have already arrived when it fails. None of
// them may reach the grid: it keeps its one local entry.
TEST_F(TextDownload, AFailedOrUnreadablePageLeavesTheGridAsItWasAndStillCompletes) {
    // An error status, a success status with a body that is not JSON, an empty body, and a
    // transport failure with status 0.
    for (HttpResponse broken :
         {HttpResponse{500, "{\"error\": \"busy\"}", ""}, HttpResponse{200, "<html>busy</html>", ""},
          HttpResponse{200, "", ""}, HttpResponse{0, "", "refused"}}) {
        SCOPED_TRACE(broken.body);
        completions = 0;
        lines.clear();
        if (sync) game.GetApp().Destroy(&sync->GetObject());
        game.Frame();
        Download({2500, {{2, broken}}, "https://texts.test"});
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(CorvixLocal::GetStringData("UI", "hello"), "Hello");
        EXPECT_EQ(Records(), 1u);
        EXPECT_FALSE(Logged("Finished downloading"));
        EXPECT_TRUE(Logged("failed pages"));
    }
}

TEST(TextDownloadReplies, CellArraysAreJoinedAndOtherMembersIgnored) {
    auto records = CorvixFunction::ParseRecords(
        R"([{"id": "a", "path": "p/", "x": 3, "cells": [{"columnId": "enUS", "value": ["one", "two"]}, {"columnId": "frFR", "value": "un"}]}])");
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ((*records)[0].pathTag, "p/");
    ASSERT_EQ((*records)[0].columns.size(), 2u);
    EXPECT_EQ((*records)[0].columns[0].text, "one;two");
    EXPECT_EQ((*records)[0].columns[1].text, "un");
    // Valid JSON is not enough: the top level must be an array.
    EXPECT_FALSE(CorvixFunction::ParseRecords("{\"id\": 1}"));
    EXPECT_FALSE(CorvixFunction::ParseRecords("not json"));
}

class TextDownloadWithoutKey : public TextDownload {
protected:
    TextDownloadWithoutKey() : TextDownload(false) {}
};

TEST_F(TextDownloadWithoutKey, RequestsNothing) {
    Download({10, {}, "https://texts.test"});
    EXPECT_EQ(Requests(), 0);
    EXPECT_TRUE(Logged("Please enter yout api key to use this feature"));
    EXPECT_EQ(CorvixLocal::GetStringData("UI", "hello"), "Hello");
}

/// The same service behind a real socket on loopback, reached through the desktop's HTTP client.
class TextDownloadOverLoopback : public ::testing::Test {
protected:
    // The address is known only once the server exists, so service and server are declared ahead
    // of content, folder and game.
    TextDownloadOverLoopback() : folder(ServiceContent(content, true, server.Address())) {
        game.Platform().SetHttpHandler(
            [](const HttpRequest& request) { return PerformHttp(request, CurlHttp::MaxResponseBytes); });
    }
    int Run(FakeService fake) {
        service = std::move(fake);
        // Replaces whatever address the caller gave, which is why the tests pass an empty one.
        service.address = server.Address();
        int completions = 0;
        Object* object = game.GetApp().CreateObject("sync");
        Connection connection = object->Add<SyncDataCorvix>()->completed.Connect([&] { completions++; });
        game.Frames(10);
        // The component goes before the function returns, because its signal handler refers to the
        // local counter.
        game.GetApp().Destroy(object);
        game.Frame();
        return completions;
    }
    size_t Records() { return Corvix::Project::singleton().GetGrid("UI")->records.size(); }

    FakeService service;
    LoopbackServer server{[this](const LoopbackServer::Request& request) {
        HttpRequest asked;
        // The server sees only the path and query, while FakeService checks the whole URL, so the
        // address is put back in front.
        asked.url = server.Address() + request.target;
        return service(asked);
    }};
    ContentFolder content;
    std::filesystem::path folder;
    GameFixture game{GameOptions().WithContent(folder)};
};

TEST_F(TextDownloadOverLoopback, PagesAFailedPageAndAReplyThatIsNotJson) {
    EXPECT_EQ(Run({2500, {}, ""}), 1);
    EXPECT_EQ(Records(), 2500u);
    std::vector<LoopbackServer::Request> requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_NE(requests[0].head.find(std::string("Authorization: ApiKey ") + Key), std::string::npos);
    // Index 3 is the second page of the second pair, hence offset 3000.
    EXPECT_EQ(requests[3].target, "/v1/views/v1/records?page=%7B%22offset%22%3A+3000%2C+%22limit%22%3A+1000%7D");

    // The service now has fewer records, but its second pair fails: the grid keeps all 2500.
    for (HttpResponse broken :
         {HttpResponse{503, "busy", ""}, HttpResponse{200, "<html>", ""}, HttpResponse{0, "", ""}}) {
        SCOPED_TRACE(broken.status);
        EXPECT_EQ(Run({2200, {{2, broken}}, ""}), 1);
        EXPECT_EQ(Records(), 2500u);
    }
    // Going from 2500 to 1200 shows that a good download replaces the old records instead of
    // merging with them.
    EXPECT_EQ(Run({1200, {}, ""}), 1);
    EXPECT_EQ(Records(), 1200u);
    EXPECT_EQ(CorvixLocal::GetStringData("UI", "r1199"), "text 1199");
}

TEST_F(TextDownloadOverLoopback, TheDesktopClientDeliversAPageInTheFrameThatCollectsIt) {
    service = {3, {}, server.Address()};
    CurlHttp client;
    HttpRequest request;
    request.url = server.Address() + "/v1/views/v1/records?page=%7B%22offset%22%3A+0%2C+%22limit%22%3A+1000%7D";
    std::optional<HttpResponse> answer;
    client.Start(request, [&](HttpResponse response) { answer = std::move(response); });
    // The callback fills the answer during DeliverFinished, so the loop must keep calling it. 500
    // rounds of 10 ms cap the wait at about 5 seconds, after which the assertion fails instead of
    // the test hanging.
    for (int i = 0; i < 500 && !answer; i++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        client.DeliverFinished();
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    auto records = CorvixFunction::ParseRecords(answer->body);
    ASSERT_TRUE(records);
    EXPECT_EQ(records->size(), 3u);
}

}  // namespace
}  // namespace md
