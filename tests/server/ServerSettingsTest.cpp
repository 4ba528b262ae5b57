// The server's configuration file: what it fills in, and mistakes reported with file and line.
#include <gtest/gtest.h>

#include <fstream>

#include "server/ServerSettings.h"
#include "support/TempFolder.h"

namespace md {
namespace {

// Writes YAML text to server.yaml in a temporary folder, has ReadServerSettings fill both
// configurations from it, and checks the values or the error it returns. An empty error means the
// file was accepted. One test reads a complete file, the other a table of faulty ones.
std::string Read(const TempFolder& folder, const std::string& text, ServerConfig& server, BackendConfig& backend) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read. Opening it truncates, which lets the cases share one folder.
    std::ofstream(folder / "server.yaml") << text;
    return ReadServerSettings(folder / "server.yaml", server, backend);
}

TEST(ServerSettings, FillTheServerAndItsBackend) {
    TempFolder folder;
    // The newline must not end up in the password. The settings name this file without a folder,
    // so it has to be found beside server.yaml.
    std::ofstream(folder / "smtp-password") << "s3cret\n";
    ServerConfig server;
    BackendConfig backend;
    std::string error = Read(folder,
                             "regions: [eu, {name: us, address: \"wss://us.example.org:7750\"}]\n"
                             "remoteConfig: {checkUpdate: false}\n"
                             "giftCodes: {SPRING: {tit: Gift, des: Thanks, \"800\": 100}}\n"
                             "leaderboardRewards: {\"1\": {\"800\": 500, \"801\": 5}}\n"
                             "leaderboardPeriodHours: 24\n"
                             "mail: {smtp: \"smtps://mail.example.org:465\", user: md, passwordFile: smtp-password}\n",
                             server, backend);
    ASSERT_EQ(error, "") << error;
    // A region may be a bare name or a map; only "us" gives an address, so only it appears in
    // addresses.
    EXPECT_EQ(server.regions, (std::vector<std::string>{"eu", "us"}));
    EXPECT_EQ(server.addresses, (std::map<std::string, std::string>{{"us", "wss://us.example.org:7750"}}));
    EXPECT_EQ(backend.remoteConfig, Json({{"checkUpdate", false}}));
    EXPECT_EQ(backend.giftCodes["SPRING"]["800"], 100);
    EXPECT_EQ(backend.leaderboardRewards["1"]["801"], 5);
    // 24 hours times 3,600,000 milliseconds.
    EXPECT_EQ(backend.leaderboardPeriodMillis, 86'400'000);
    EXPECT_EQ(backend.mail.smtpPassword, "s3cret");
}

TEST(ServerSettings, AMistakeNamesItsLine) {
    TempFolder folder;
    // The second text is a fragment the error must contain; ":2" is the line of the misspelt key.
    const std::pair<const char*, const char*> cases[] = {
        {"maxPeers: 10\nregoins: [eu]\n", ":2"},
        {"giftCodes: {SPRING: {\"800\": -5}}\n", "giftCodes.SPRING.800"},
        {"giftCodes: {SPRING: {gems: 5}}\n", "no member \"gems\""},
        {"leaderboardRewards: {\"0\": {\"800\": 5}}\n", "a rank is a whole number"},
        {"leaderboardPeriodHours: 0\n", "leaderboardPeriodHours"},
        {"mail: {smtp: \"http://example.org\"}\n", "mail.smtp"},
        {"mail: {passwordFile: missing}\n", "cannot read"},
        {"regions: [eu, eu]\n", "listed twice"},
        {"regions: [{name: us, address: \"http://us.example.org\"}]\n", "regions.address"},
        {"regions: [{name: us, port: 7750}]\n", "no member \"port\""},
    };
    for (auto [text, expected] : cases) {
        // Fresh for each case, so no value carries over from the one before.
        ServerConfig server;
        BackendConfig backend;
        std::string error = Read(folder, text, server, backend);
        EXPECT_NE(error.find(expected), std::string::npos) << text << " gave: " << error;
    }
}

}  // namespace
}  // namespace md
