// The mails of accounts over SMTP, against a small mail server that the test runs on loopback:
// the dialogue goes into TLS before anything else, signs in, and hands over the mail; a server
// that cannot speak TLS gets neither the password nor the mail; the password is never logged.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "base/Log.h"
#include "server/accounts/Mailer.h"
#include "support/Certificate.h"
#include "support/TempFolder.h"

namespace md {

namespace {

/// One SMTP session on a loopback port, on a thread of its own; what the client said, line by
/// line, with the mail's text as one entry. It offers STARTTLS only when asked to.
class TestMailServer {
public:
    TestMailServer(const Certificate& certificate, bool offersTls) : offersTls(offersTls) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        ::listen(listener, 1);
        context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate_file(context, certificate.certificate.c_str(), SSL_FILETYPE_PEM);
        SSL_CTX_use_PrivateKey_file(context, certificate.privateKey.c_str(), SSL_FILETYPE_PEM);
        worker = std::thread([this] { Serve(); });
    }
    ~TestMailServer() {
        Finish();
        SSL_CTX_free(context);
    }

    /// Waits for the session to end and returns what the client said.
    const std::vector<std::string>& Said() {
        Finish();
        return said;
    }
    bool Contains(const std::string& text) {
        for (const std::string& line : Said())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    int port = 0;
    bool wentTls = false;

private:
    void Finish() {
        if (worker.joinable()) worker.join();
        if (listener >= 0) ::close(listener);
        listener = -1;
    }

    void Serve() {
        timeval wait{5, 0};
        ::setsockopt(listener, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        connection = ::accept(listener, nullptr, nullptr);
        if (connection < 0) return;
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        Write("220 mail.test ESMTP\r\n");
        std::string line;
        while (ReadLine(line)) {
            said.push_back(line);
            std::string verb = line.substr(0, line.find(' '));
            for (char& c : verb) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (verb == "EHLO") {
                Write(tls ? "250-mail.test\r\n250 AUTH PLAIN\r\n"
                          : (offersTls ? "250-mail.test\r\n250 STARTTLS\r\n" : "250 mail.test\r\n"));
            } else if (verb == "STARTTLS" && offersTls && !tls) {
                Write("220 go ahead\r\n");
                tls = SSL_new(context);
                SSL_set_fd(tls, connection);
                if (SSL_accept(tls) != 1) break;
                wentTls = true;
            } else if (verb == "AUTH") {
                // PLAIN with the credentials on a line of their own, as a server asks for them.
                Write("334 \r\n");
                if (!ReadLine(line)) break;
                said.push_back("credentials " + line);
                Write("235 welcome\r\n");
            } else if (verb == "DATA") {
                Write("354 go on\r\n");
                std::string text;
                while (ReadLine(line) && line != ".") text += line + "\n";
                said.push_back(text);
                Write("250 queued\r\n");
            } else if (verb == "QUIT") {
                Write("221 bye\r\n");
                break;
            } else {
                Write("250 ok\r\n");
            }
        }
        if (tls) {
            SSL_shutdown(tls);
            SSL_free(tls);
        }
        ::close(connection);
    }

    void Write(const std::string& text) {
        if (tls)
            SSL_write(tls, text.data(), static_cast<int>(text.size()));
        else
            (void)::send(connection, text.data(), text.size(), MSG_NOSIGNAL);
    }

    bool ReadLine(std::string& line) {
        line.clear();
        char c = 0;
        while (true) {
            long got = tls ? SSL_read(tls, &c, 1) : ::recv(connection, &c, 1, 0);
            if (got <= 0) return false;
            if (c == '\n') break;
            if (c != '\r') line += c;
        }
        return true;
    }

    bool offersTls;
    int listener = -1, connection = -1;
    SSL_CTX* context = nullptr;
    SSL* tls = nullptr;
    std::vector<std::string> said;
    std::thread worker;
};

std::string Base64(const std::string& text) {
    std::string encoded(4 * ((text.size() + 2) / 3) + 1, '\0');
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                 reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    encoded.resize(static_cast<size_t>(length));
    return encoded;
}

struct LogLines {
    LogLines() {
        sink = Log::AddSink([this](const LogLine& line) { text += line.text + "\n"; });
    }
    ~LogLines() { Log::RemoveSink(sink); }
    int sink = 0;
    std::string text;
};

class MailerTest : public ::testing::Test {
protected:
    MailSettings Settings(int port) const {
        MailSettings settings;
        settings.smtpUrl = "smtp://127.0.0.1:" + std::to_string(port);
        settings.smtpUser = "morrowdeep";
        settings.smtpPassword = "sm7p-pa55word";
        settings.from = "noreply@morrowdeep.test";
        settings.authority = certificate.certificate;
        settings.folder = folder.Path() / "mail";
        return settings;
    }
    /// Sends one mail and waits until the mailer has handed it over or given up.
    void SendOne(const MailSettings& settings) {
        Mailer mailer(settings);
        mailer.Send({"ada@example.org", "Reset your password", "Set a new one with this code:\n\nC0DE-1234\n"});
    }

    TempFolder folder;
    Certificate certificate{folder.Path(), "IP:127.0.0.1,DNS:localhost", "mail"};
    LogLines log;
};

TEST_F(MailerTest, AMailGoesOverTlsSignedInAndWhole) {
    TestMailServer server(certificate, true);
    SendOne(Settings(server.port));
    const std::vector<std::string>& said = server.Said();
    ASSERT_TRUE(server.wentTls);
    // STARTTLS comes before anything but the greeting; the sign-in and the mail only after it.
    ASSERT_GE(said.size(), 4u);
    EXPECT_TRUE(said[0].starts_with("EHLO"));
    EXPECT_EQ(said[1], "STARTTLS");
    EXPECT_TRUE(said[2].starts_with("EHLO"));
    EXPECT_TRUE(server.Contains("AUTH PLAIN"));
    EXPECT_TRUE(server.Contains("credentials " + Base64(std::string("\0morrowdeep\0sm7p-pa55word", 25))));
    EXPECT_TRUE(server.Contains("MAIL FROM:<noreply@morrowdeep.test>"));
    EXPECT_TRUE(server.Contains("RCPT TO:<ada@example.org>"));
    EXPECT_TRUE(server.Contains("Subject: Reset your password"));
    EXPECT_TRUE(server.Contains("C0DE-1234"));
    EXPECT_TRUE(server.Contains("QUIT"));
    // Sent, not written to the folder as well.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "mail"));
    EXPECT_EQ(log.text.find("sm7p-pa55word"), std::string::npos);
}

TEST_F(MailerTest, AServerWithoutTlsGetsNeitherThePasswordNorTheMail) {
    TestMailServer server(certificate, false);
    SendOne(Settings(server.port));
    EXPECT_FALSE(server.wentTls);
    EXPECT_FALSE(server.Contains("AUTH"));
    EXPECT_FALSE(server.Contains("MAIL FROM"));
    EXPECT_FALSE(server.Contains("C0DE-1234"));
    EXPECT_NE(log.text.find("mail: the SMTP server did not take a mail"), std::string::npos);
    EXPECT_EQ(log.text.find("sm7p-pa55word"), std::string::npos);
    EXPECT_EQ(log.text.find("C0DE-1234"), std::string::npos);
}

TEST_F(MailerTest, AServerWhoseCertificateIsNotTrustedIsNotSignedInto) {
    TestMailServer server(certificate, true);
    MailSettings settings = Settings(server.port);
    settings.authority.clear();  // the system's authorities know nothing of the test's
    SendOne(settings);
    EXPECT_FALSE(server.Contains("AUTH"));
    EXPECT_FALSE(server.Contains("C0DE-1234"));
    EXPECT_NE(log.text.find("mail: the SMTP server did not take a mail"), std::string::npos);
}

}  // namespace

}  // namespace md
