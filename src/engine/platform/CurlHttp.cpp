/*
 * A job moves from waiting through the worker to finished, and its callback runs on whichever
 * thread calls DeliverFinished. One mutex guards both queues and the stopping flag, and the worker
 * lets go of it during a transfer, so Start and DeliverFinished don't wait for the network. With a
 * single worker, requests run one at a time in the order they were started.
 */
#include "engine/platform/CurlHttp.h"

#include <curl/curl.h>

namespace md {
namespace {

struct Download {
    std::string body;
    size_t limit;
    bool overflowed = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto& download = *static_cast<Download*>(user);
    size_t bytes = size * count;
    // Tested before appending, so the body never grows past the limit; an answer of exactly the
    // limit still passes.
    if (download.body.size() + bytes > download.limit) {
        download.overflowed = true;
        return 0;  // makes curl stop with an error
    }
    download.body.append(data, bytes);
    return bytes;
}

}  // namespace

HttpResponse PerformHttp(const HttpRequest& request, size_t maxBytes) {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "could not start a request";
        return response;
    }
    Download download{{}, maxBytes};
    curl_slist* headers = nullptr;
    for (auto& [name, value] : request.headers) {
        std::string line = name;
        line.append(": ").append(value);
        headers = curl_slist_append(headers, line.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for time-outs, which don't suit a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);
    // CUSTOMREQUEST changes only the method's name; without NOBODY curl would wait for a body that
    // HEAD never brings.
    if (request.method == "HEAD") curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    if (!request.body.empty() || request.method == "POST" || request.method == "PUT") {
        // curl keeps this pointer and copies nothing, so request must outlive the transfer. The
        // explicit size lets the body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    CURLcode result = curl_easy_perform(curl);
    // Checked first, because curl itself would report only a failed write.
    if (download.overflowed) {
        response.error = "answer too long";
    } else if (result != CURLE_OK) {
        response.error = curl_easy_strerror(result);
    } else {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.body = std::move(download.body);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

CurlHttp::CurlHttp() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    worker = std::thread([this] { Work(); });
}

CurlHttp::~CurlHttp() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    // The join waits for a transfer in progress. Jobs still waiting are dropped, and callbacks not
    // yet delivered never run.
    wake.notify_all();
    worker.join();
}

void CurlHttp::Start(HttpRequest request, std::function<void(HttpResponse)> done) {
    {
        std::lock_guard lock(mutex);
        waiting.push_back(Job{std::move(request), std::move(done), {}});
    }
    wake.notify_one();
}

void CurlHttp::Work() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [&] { return stopping || !waiting.empty(); });
        if (stopping) return;
        Job job = std::move(waiting.front());
        waiting.pop_front();
        lock.unlock();
        job.response = PerformHttp(job.request, MaxResponseBytes);
        lock.lock();
        finished.push_back(std::move(job));
    }
}

void CurlHttp::DeliverFinished() {
    std::deque<Job> ready;
    {
        std::lock_guard lock(mutex);
        // Takes the queue under the lock but runs the callbacks without it, so a callback may call
        // Start.
        ready.swap(finished);
    }
    for (Job& job : ready) job.done(std::move(job.response));
}

}  // namespace md
