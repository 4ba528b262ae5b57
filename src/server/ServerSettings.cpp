/*
 * Turns the YAML configuration into ServerConfig and BackendConfig, one top-level key at a time,
 * and stops at the first problem with a text that says where it is. Reader holds the checks that
 * several keys share and keeps their error, while the one-off checks return theirs directly.
 * Values are stored as the walk goes on, so after an error the two configurations may be partly
 * filled and are not to be used. Keys missing from the file leave their settings as they were
 * given.
 */
#include "server/ServerSettings.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "base/Yaml.h"

namespace md {

namespace {

/// YAML reads digits as a signed number.
bool WholeNumber(const Json& node) { return node.is_number_integer() && node.get<int64_t>() >= 0; }

// Its checks return true when the value fits; otherwise they leave the reason in error, which the
// caller returns. It refers to the document, which must outlive it.
struct Reader {
    const YamlDocument& document;
    std::string error;

    // Always returns false, so that a check can end in a call to it after ||. The first problem is
    // kept; later ones do not replace it.
    bool Fail(const Json& node, const std::string& problem) {
        if (error.empty()) error = document.Where(node) + ": " + problem;
        return false;
    }
    bool Whole(const Json& node, const std::string& key) {
        return WholeNumber(node) || Fail(node, key + ": expects a whole number of 0 or more");
    }
    bool Text(const Json& node, const std::string& key, size_t most = 256) {
        return (node.is_string() && node.get_ref<const std::string&>().size() <= most) ||
               Fail(node, key + ": expects a text of at most " + std::to_string(most) + " bytes");
    }
    /// A payout {"800": gems, "801": ethernal}, with a toast for a gift code.
    bool Payout(const Json& node, const std::string& key, bool toast) {
        if (!node.is_object()) return Fail(node, key + ": expects a mapping");
        for (auto& [member, value] : node.items()) {
            std::string name = fmt::format("{}.{}", key, member);
            // Both amounts are optional, and an empty mapping passes. With toast false, "tit" and
            // "des" fall through to the unknown-member error, as they do for a leaderboard reward.
            if (member == "800" || member == "801") {
                if (!Whole(value, name)) return false;
            } else if (toast && (member == "tit" || member == "des")) {
                if (!Text(value, name)) return false;
            } else {
                return Fail(value, fmt::format("{}: no member \"{}\"", key, member));
            }
        }
        return true;
    }
};

}  // namespace

std::string ReadServerSettings(const std::filesystem::path& file, ServerConfig& config, BackendConfig& backend) {
    try {
        YamlDocument document = LoadYaml(file, file.string());
        Reader read{document, {}};
        if (!document.root.is_object()) return file.string() + ": expects a mapping";
        for (const auto& [key, value] : document.root.items()) {
            if (key == "regions") {
                if (!value.is_array() || value.empty())
                    return document.Where(value) + ": regions: expects a list of names";
                // The list in the file replaces the defaults instead of adding to them; otherwise
                // the built-in "eu" would stay as the first, default region.
                config.regions.clear();
                config.addresses.clear();
                // A region is a name, or {name, address} for one that a process of its own serves.
                for (const auto& entry : value) {
                    // An object without a name stands for itself here and then fails the text test
                    // below, so it needs no check of its own.
                    const Json& region = entry.is_object() && entry.contains("name") ? entry["name"] : entry;
                    if (!region.is_string() || region.get<std::string>().empty() ||
                        region.get<std::string>().size() > 64)
                        return document.Where(entry) + ": regions: expects names of at most 64 bytes";
                    std::string name = region.get<std::string>();
                    // Addresses are stored by region name, so a second entry of the same name
                    // could overwrite the first one's address. The comparison is exact: "eu" and
                    // "EU" are two regions.
                    if (std::find(config.regions.begin(), config.regions.end(), name) != config.regions.end())
                        return document.Where(entry) + ": regions: \"" + name + "\" is listed twice";
                    config.regions.push_back(name);
                    if (!entry.is_object()) continue;
                    for (auto& [member, setting] : entry.items()) {
                        if (member == "name") continue;
                        if (member != "address")
                            return document.Where(setting) + ": regions: no member \"" + member + "\"";
                        if (!read.Text(setting, "regions.address")) return read.error;
                        std::string address = setting.get<std::string>();
                        if (!address.starts_with("ws://") && !address.starts_with("wss://"))
                            return document.Where(setting) + ": regions.address: expects ws://HOST:PORT or wss://";
                        config.addresses[name] = address;
                    }
                }
            } else if (key == "maxPeers") {
                // The kind is tested before the number is read. Zero is refused because
                // Server::Accept turns a peer away when peers.size() >= maxPeers, which 0 >= 0
                // meets for the very first.
                if (!WholeNumber(value) || value.get<int64_t>() == 0)
                    return document.Where(value) + ": maxPeers: expects a whole number above 0";
                config.maxPeers = value.get<size_t>();
            } else if (key == "remoteConfig") {
                if (!value.is_object()) return document.Where(value) + ": remoteConfig: expects a mapping";
                backend.remoteConfig = value;
            } else if (key == "giftCodes") {
                if (!value.is_object()) return document.Where(value) + ": giftCodes: expects a mapping";
                for (auto& [code, payout] : value.items())
                    if (code.size() > 64 || !read.Payout(payout, "giftCodes." + code, true)) return read.error;
                backend.giftCodes = value;
            } else if (key == "leaderboardRewards") {
                if (!value.is_object()) return document.Where(value) + ": leaderboardRewards: expects a mapping";
                for (auto& [rank, payout] : value.items()) {
                    // Ranks are text keys, so a leading zero is refused: "07" and "7" would
                    // otherwise be two entries for one rank. Up to four digits allow "1" to
                    // "9999"; a range such as "1-3" fails on the dash.
                    if (rank.empty() || rank.size() > 4 || rank.find_first_not_of("0123456789") != std::string::npos ||
                        rank == "0" || rank[0] == '0')
                        return document.Where(payout) + ": leaderboardRewards: a rank is a whole number from 1";
                    if (!read.Payout(payout, "leaderboardRewards." + rank, false)) return read.error;
                }
                backend.leaderboardRewards = value;
            } else if (key == "leaderboardPeriodHours") {
                if (!WholeNumber(value) || value.get<int64_t>() == 0 || value.get<int64_t>() > int64_t{24} * 366)
                    return document.Where(value) + ": leaderboardPeriodHours: expects hours from 1 to a year";
                // The limit of 24 * 366 = 8784 hours gives 31,622,400,000 ms, too much for 32
                // bits, so the product is made in int64_t. A week of 168 hours becomes
                // 604,800,000.
                backend.leaderboardPeriodMillis = value.get<int64_t>() * 3'600'000;
            } else if (key == "postgres") {
                // The address may hold a password, so that it too stays in a file of its own.
                if (!read.Text(value, "postgres")) return read.error;
                std::string text = value.get<std::string>();
                if (text.starts_with("file:")) {
                    // substr(5) cuts off "file:". "file:db.txt" is looked for beside the
                    // configuration, while an absolute path replaces that folder, as operator/
                    // does for paths.
                    std::filesystem::path path = file.parent_path() / text.substr(5);
                    std::ifstream in(path);
                    if (!in) return document.Where(value) + ": postgres: cannot read " + path.string();
                    // Only the first line counts, without its line break, so an editor's final
                    // newline does no harm.
                    std::getline(in, text);
                }
                backend.postgres = text;
            } else if (key == "mail") {
                if (!value.is_object()) return document.Where(value) + ": mail: expects a mapping";
                for (auto& [member, setting] : value.items()) {
                    if (!read.Text(setting, "mail." + member)) return read.error;
                    std::string text = setting.get<std::string>();
                    if (member == "smtp") {
                        if (!text.starts_with("smtp://") && !text.starts_with("smtps://"))
                            return document.Where(setting) + ": mail.smtp: expects smtp://HOST:PORT or smtps://";
                        backend.mail.smtpUrl = text;
                    } else if (member == "user") {
                        backend.mail.smtpUser = text;
                    } else if (member == "from") {
                        backend.mail.from = text;
                    } else if (member == "authority") {
                        // Only for a mail server whose certificate the host's own authority signed.
                        backend.mail.authority = file.parent_path() / text;
                    } else if (member == "passwordFile") {
                        // The password stays out of the configuration, in a file only the host reads.
                        std::filesystem::path path = file.parent_path() / text;
                        std::ifstream in(path);
                        if (!in) return document.Where(setting) + ": mail.passwordFile: cannot read " + path.string();
                        std::getline(in, backend.mail.smtpPassword);
                    } else {
                        return document.Where(setting) + ": mail: no setting \"" + member + "\"";
                    }
                }
            } else {
                return document.Where(value) + ": no setting \"" + key + "\"";
            }
        }
    } catch (const YamlError& error) {
        // Loading errors become the returned text; exceptions of other types pass on to the
        // caller.
        return error.what();
    }
    return {};
}

}  // namespace md
