// HTTPS requests on one worker thread through libcurl. Answers wait in a queue until the frame
// collects them with DeliverFinished, so game code never sees another thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/platform/Platform.h"

namespace md {

class CurlHttp {
public:
    /// Answers longer than this are cut off and reported as failed.
    static constexpr size_t MaxResponseBytes = 16 << 20;

    CurlHttp();
    ~CurlHttp();
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    void Start(HttpRequest request, std::function<void(HttpResponse)> done);
    /// Runs the callbacks of requests that have finished, on the calling thread.
    void DeliverFinished();

private:
    struct Job {
        HttpRequest request;
        std::function<void(HttpResponse)> done;
        HttpResponse response;
    };
    void Work();

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> waiting;
    std::deque<Job> finished;
    bool stopping = false;
    std::thread worker;
};

/// Performs one request, blocking; what the worker runs.
HttpResponse PerformHttp(const HttpRequest& request, size_t maxBytes);

}  // namespace md
