// The game's server: the server library behind WebSocket on one port. Wiring only; see
// docs/server.md for how to host it.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/Log.h"
#include "base/Yaml.h"
#include "net/Socket.h"
#include "server/ServerSettings.h"
#include "server/SocketServer.h"

namespace {

// Goes to standard output with exit code 0 for --help, and to standard error after the error text
// with exit code 2 when the arguments or the configuration are refused.
constexpr const char* Usage = R"(usage: morrowdeep-server [options]
  --listen HOST:PORT   where to accept connections (default 127.0.0.1:7750); port 0 picks one
  --data DIR           the server's files, made if missing (default ./server-data)
  --config FILE        a YAML file of settings (see the hosting guide)
  --region NAME        serve only this region's rooms, one of the configuration's regions;
                       without it one process serves them all
  --cert FILE          the TLS certificate chain (PEM); with --key, clients connect by wss://
  --key FILE           the certificate's private key (PEM)
  --behind-proxy       serve plain WebSocket on an address other than loopback, for a proxy
                       that ends TLS in front of this server
  --help               this text
SIGTERM or SIGINT ends the server: the connected players are told, and it exits with 0.
)";

// The one thing the signal handler shares with the running server: OnSignal sets it, and main
// hands it to Serve. It is never set back to false, so a second signal changes nothing.
std::atomic<bool> stopping{false};

// A signal can interrupt the program at nearly any instruction, where allocating, locking or
// logging could deadlock. So the handler stores the flag and leaves the work of stopping to the
// normal flow of the program.
void OnSignal(int) { stopping = true; }

// The defaults hold for options that are not given; an empty string means "not given" for the four
// in config, certificate, privateKey and region. After a successful Parse, certificate and
// privateKey are either both set or both empty.
struct Arguments {
    std::string host = "127.0.0.1";
    uint16_t port = 7750;
    std::filesystem::path data = "server-data";
    std::string config, certificate, privateKey, region;
    bool behindProxy = false;
};

/// Fills the arguments; returns an error text, or empty.
std::string Parse(int argc, char** argv, Arguments& arguments, bool& help) {
    for (int i = 1; i < argc; i++) {
        std::string option = argv[i];
        if (option == "--help") {
            help = true;
            continue;
        }
        if (option == "--behind-proxy") {
            arguments.behindProxy = true;
            continue;
        }
        if (i + 1 >= argc) return option + ": expects a value";
        std::string value = argv[++i];
        if (option == "--listen") {
            // The last colon splits host from port, because an IPv6 address has colons of its own:
            // "[::1]:7750" gives "[::1]" and "7750", and the next step strips the brackets to
            // leave "::1".
            size_t colon = value.rfind(':');
            if (colon == std::string::npos) return "--listen expects HOST:PORT";
            std::string host = value.substr(0, colon), port = value.substr(colon + 1);
            if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
            // The order of the tests matters: std::stoi runs only on one to five digits, so it can
            // neither throw nor overflow. "99999" gets that far and is then refused for being
            // above 65535; "0" passes.
            if (host.empty() || port.empty() || port.size() > 5 ||
                port.find_first_not_of("0123456789") != std::string::npos || std::stoi(port) > 65535)
                return "--listen expects HOST:PORT";
            arguments.host = host;
            arguments.port = static_cast<uint16_t>(std::stoi(port));
        } else if (option == "--data") {
            arguments.data = value;
        } else if (option == "--config") {
            arguments.config = value;
        } else if (option == "--region") {
            arguments.region = value;
        } else if (option == "--cert") {
            arguments.certificate = value;
        } else if (option == "--key") {
            arguments.privateKey = value;
        } else {
            return "unknown option " + option;
        }
    }
    // Comparing the two empty() results finds the case where exactly one of the files was given.
    if (arguments.certificate.empty() != arguments.privateKey.empty()) return "--cert and --key go together";
    bool tls = !arguments.certificate.empty();
    // Plain WebSocket is accepted by default on loopback only. On another address the host must
    // either supply a certificate or state that a proxy ends TLS, so that unencrypted traffic on a
    // network is a deliberate choice. This runs after the loop, so the order of the options does
    // not matter.
    if (!md::IsLoopbackHost(arguments.host) && !tls && !arguments.behindProxy)
        return "listening on " + arguments.host +
               " needs --cert and --key, or --behind-proxy when a proxy in front ends TLS";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    bool help = false;
    std::string error = Parse(argc, argv, arguments, help);
    // Help wins over an error found later on the command line, and returns before a folder is made
    // or a setting is read.
    if (help) {
        std::fputs(Usage, stdout);
        return 0;
    }
    md::SocketServerOptions options;
    // The settings file is read before the command line's values go into the options, so --region,
    // the database path and the mail folder set below replace what the file may have put there.
    if (error.empty() && !arguments.config.empty())
        error = md::ReadServerSettings(arguments.config, options.config, options.backend);
    // The name must match an entry of the region list exactly. The check has to follow the reading
    // of the settings, which can change that list.
    if (error.empty() && !arguments.region.empty()) {
        const auto& regions = options.config.regions;
        if (std::find(regions.begin(), regions.end(), arguments.region) == regions.end())
            error = "--region " + arguments.region + ": the configuration lists no such region";
        options.config.region = arguments.region;
    }
    // Exit code 2 marks a mistake in the arguments or settings; failures of the machine, such as a
    // folder that can't be made, end with 1.
    if (!error.empty()) {
        std::fprintf(stderr, "morrowdeep-server: %s\n%s", error.c_str(), Usage);
        return 2;
    }
    std::error_code made;
    // A folder that already exists is not an error here. With the error_code overload a failure is
    // reported below instead of thrown, as this is outside the try block.
    std::filesystem::create_directories(arguments.data, made);
    if (made) {
        std::fprintf(stderr, "morrowdeep-server: cannot make %s: %s\n", arguments.data.c_str(), made.message().c_str());
        return 1;
    }
    options.listen.host = arguments.host;
    options.listen.port = arguments.port;
    options.listen.certificate = arguments.certificate;
    options.listen.privateKey = arguments.privateKey;
    options.backend.database = arguments.data / "backend.sqlite";
    // Without an SMTP server the mails of accounts wait in a folder for the host.
    options.backend.mail.folder = arguments.data / "mail";

    // The handlers are in place before the server is constructed, so a signal during startup sets
    // the flag instead of killing the process.
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    // Writing to a connection that the other side has closed raises SIGPIPE, whose default action
    // ends the process. Ignored, the write fails with an error instead.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        md::SocketServer server(options);
        // The first line on standard output says where it listens, for scripts and tests.
        std::printf("listening on %s:%u (%s)\n", arguments.host.c_str(), server.Port(),
                    arguments.certificate.empty() ? "ws" : "wss");
        // Standard output into a pipe or file is normally buffered in full, so without the flush a
        // waiting script might not see the line while the server runs.
        std::fflush(stdout);
        md::Log::Info("server: data in {}, regions {}{}", arguments.data.string(),
                      fmt::join(options.config.regions, ", "),
                      options.config.region.empty() ? "" : ", serving " + options.config.region);
        server.Serve(stopping);
    } catch (const std::runtime_error& failure) {
        // std::system_error and std::filesystem::filesystem_error derive from std::runtime_error,
        // so they end here too.
        std::fprintf(stderr, "morrowdeep-server: %s\n", failure.what());
        return 1;
    }
    md::Log::Info("server: stopped");
    return 0;
}
