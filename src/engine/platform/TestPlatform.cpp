/*
 * Stands in for a real machine with state that the test drives. Time moves only through Advance,
 * input waits in a queue until PollEvents, and an HTTP answer is worked out at once but held until
 * DeliverFinished.
 */
#include "engine/platform/TestPlatform.h"

#include <cmath>

namespace md {

TestPlatform::TestPlatform(TestPlatformOptions options)
    : options(std::move(options)), calendarMillis(this->options.calendarMillis), device(this->options.dataFolder) {
    // The parameter of the same name has been moved from, so the member is read through this. A
    // failure leaves window null and the reason in windowError.
    if (this->options.window) window = GlWindow::Open("Morrowdeep test", this->options.windowSize, false, windowError);
}

TestPlatform::~TestPlatform() = default;

void TestPlatform::Advance(double duration) {
    // Written this way round so that NaN is refused along with zero and negative steps; time never
    // runs backwards here.
    if (!(duration > 0)) return;
    seconds += duration;
    calendarMillis += static_cast<int64_t>(std::llround(duration * 1000));
}

void TestPlatform::Touch(int finger, TouchPhase phase, glm::vec2 position) {
    InputEvent event{InputEvent::Kind::Touch};
    event.finger = finger;
    event.phase = phase;
    event.position = position;
    Inject(event);
}

void TestPlatform::PressKey(Key key) {
    InputEvent event{InputEvent::Kind::KeyDown};
    event.key = key;
    Inject(event);
}

void TestPlatform::ReleaseKey(Key key) {
    InputEvent event{InputEvent::Kind::KeyUp};
    event.key = key;
    Inject(event);
}

std::vector<InputEvent> TestPlatform::PollEvents() {
    std::vector<InputEvent> events;
    events.swap(queued);
    return events;
}

void TestPlatform::Http(HttpRequest request, std::function<void(HttpResponse)> done) {
    // Kept before the handler runs, so refused requests are listed too.
    requests.push_back(request);
    HttpResponse response;
    if (httpHandler)
        response = httpHandler(request);
    else
        response.error = "refused: no network in tests";
    // Answered in a later frame, as a real request would be.
    answers.emplace_back(std::move(done), std::move(response));
}

void TestPlatform::DeliverFinished() {
    // The list is taken out first because a callback may call Http again. That would add to
    // answers during the loop; instead the new answer waits for the next call.
    auto ready = std::move(answers);
    answers.clear();
    for (auto& [done, response] : ready) done(std::move(response));
}

}  // namespace md
