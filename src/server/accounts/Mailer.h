// Sends the mails of accounts. Into a folder, one file per mail, when no SMTP server is set: a
// host reads them there, and tests read the codes from them. Over SMTP otherwise, on a thread of
// its own, so that a slow mail server never holds up the server's loop; a mail that fails is
// logged (without its text, which may hold a code) and dropped.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "server/backend/BackendConfig.h"

namespace md {

struct Mail {
    std::string to, subject, text;
};

class Mailer {
public:
    explicit Mailer(MailSettings settings);
    ~Mailer();
    Mailer(const Mailer&) = delete;
    Mailer& operator=(const Mailer&) = delete;

    void Send(Mail mail);

private:
    void WriteFile(const Mail& mail);
    void Deliver(const Mail& mail);
    void Work();

    MailSettings settings;
    uint64_t written = 0;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Mail> queue;
    bool stopping = false;
    std::thread worker;
};

}  // namespace md
