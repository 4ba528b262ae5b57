/*
 * Turns each mail into a file in a folder or an SMTP upload. The settings decide which, and with
 * neither an SMTP URL nor a folder set a mail is dropped. Files are written on the thread that
 * calls Send; for SMTP, Send only queues, and one worker takes the mails off in order and hands
 * them to libcurl. The mutex guards the queue and the stop flag. The settings are read on both
 * threads without it, so they must not change after construction.
 */
#include "server/accounts/Mailer.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

#include "base/Log.h"

namespace md {

namespace {

std::string Compose(const MailSettings& settings, const Mail& mail) {
    return fmt::format("From: {}\r\nTo: {}\r\nSubject: {}\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n{}\r\n",
                       settings.from, mail.to, mail.subject, mail.text);
}

struct Upload {
    std::string text;
    size_t at = 0;
};

// libcurl calls this until it returns 0, which ends the mail. A text of 100 bytes read through a
// 64-byte buffer goes out as 64, 36 and then 0.
size_t ReadUpload(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    size_t n = std::min(size * count, upload->text.size() - upload->at);
    upload->text.copy(buffer, n, upload->at);
    upload->at += n;
    return n;
}

}  // namespace

Mailer::Mailer(MailSettings settings) : settings(std::move(settings)) {
    if (!this->settings.smtpUrl.empty()) worker = std::thread([this] { Work(); });
}

// Work returns only once the queue is empty, so the join waits until each mail still queued has
// been tried.
Mailer::~Mailer() {
    if (!worker.joinable()) return;
    {
        std::lock_guard lock(mutex);
        // Set under the mutex, or the worker could test the flag, miss the change and then sleep
        // through the wake-up.
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

void Mailer::Send(Mail mail) {
    if (!settings.smtpUrl.empty()) {
        {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(mail));
        }
        wake.notify_all();
    } else if (!settings.folder.empty()) {
        WriteFile(mail);
    }
}

void Mailer::WriteFile(const Mail& mail) {
    std::error_code error;
    std::filesystem::create_directories(settings.folder, error);
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The counter keeps two mails of the same millisecond apart, as in 1700000000000-000001.eml
    // and 1700000000000-000002.eml.
    std::string name = fmt::format("{}-{:06}.eml", millis, ++written);
    std::filesystem::path temporary = settings.folder / (name + ".part");
    // Only the server's own user may read a mail: it holds a code that resets a password.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Warn("mail: cannot write into {}: {}", settings.folder.string(), std::strerror(errno));
        return;
    }
    std::string text = Compose(settings, mail);
    bool whole = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    whole = ::fsync(fd) == 0 && whole;
    ::close(fd);
    // Renamed only after a full write and fsync, so a reader looking for .eml files never meets
    // half a mail. A successful rename also clears any error left by create_directories.
    if (whole) std::filesystem::rename(temporary, settings.folder / name, error);
    if (!whole || error) {
        Log::Warn("mail: cannot write into {}", settings.folder.string());
        std::filesystem::remove(temporary, error);
    }
}

void Mailer::Work() {
    while (true) {
        Mail mail;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty()) return;
            mail = std::move(queue.front());
            queue.pop_front();
        }
        // Runs outside the lock, so Send can queue more while a mail is on its way.
        Deliver(mail);
    }
}

void Mailer::Deliver(const Mail& mail) {
    CURL* curl = curl_easy_init();
    if (!curl) return;
    Upload upload{Compose(settings, mail)};
    curl_slist* recipients = curl_slist_append(nullptr, mail.to.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, settings.smtpUrl.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Never in the clear: a server that offers no STARTTLS gets neither the password nor the mail.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (!settings.authority.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, settings.authority.c_str());
    if (!settings.smtpUser.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, settings.smtpUser.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, settings.smtpPassword.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, settings.from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // Seconds for the whole transfer, so a server that hangs delays the mails behind it by a
    // bounded time.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK) Log::Warn("mail: the SMTP server did not take a mail: {}", curl_easy_strerror(result));
    // libcurl does not copy the list, so it may be freed only after the transfer.
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
}

}  // namespace md
