/*
 * Turns log lines, frame times and pushed messages into text held by UI components. MyLog queues
 * entries under a lock as the logger delivers them and rebuilds its text in the late frame when
 * something changed. FPS_Debug sums per-frame rates and refreshes its text on a timer. DevLog
 * keeps one instance and fills its lines from the top before it starts scrolling.
 */
#include "game/devtools/DevOverlays.h"

#include <cmath>

#include "base/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiText.h"

namespace md {

void MyLog::Describe(Type<MyLog>& type) { type.Field("text", &MyLog::text).Method("clearLog", &MyLog::clearLog); }
MD_COMPONENT(MyLog);

void MyLog::OnEnable() {
    // A `sink` of -1 means none is registered; without this test a second enable would add another
    // sink and queue each line twice.
    if (sink >= 0) return;
    sink = Log::AddSink([this](const LogLine& line) {
        static const char* names[] = {"Log", "Warning", "Error", "Exception"};
        HandleLog(line.text, "", names[static_cast<int>(line.level)]);
    });
}

void MyLog::OnDestroy() {
    // The sink's lambda holds `this`, so it has to be removed before the component is gone.
    if (sink >= 0) Log::RemoveSink(sink);
    sink = -1;
}

void MyLog::HandleLog(const std::string& logString, const std::string& stackTrace, const std::string& type) {
    std::lock_guard guard(lock);
    myLogQueue.push_back("\n [" + type + "] : " + logString);
    if (type == "Exception" && !stackTrace.empty()) myLogQueue.push_back("\n" + stackTrace);
    while (myLogQueue.size() > MaxEntries) myLogQueue.pop_front();
    dirty = true;
}

size_t MyLog::Count() const {
    std::lock_guard guard(lock);
    return myLogQueue.size();
}

void MyLog::clearLog() {
    std::lock_guard guard(lock);
    myLogQueue.clear();
    myLog.clear();
    dirty = false;
    if (UiText* shown = text.Get()) shown->text.clear();
}

void MyLog::OnLateFrame() {
    std::lock_guard guard(lock);
    if (!dirty) return;
    dirty = false;
    myLog.clear();
    for (const std::string& entry : myLogQueue) myLog += entry;
    if (UiText* shown = text.Get()) shown->text = myLog;
}

void FPS_Debug::Describe(Type<FPS_Debug>& type) {
    type.Field("Ver", &FPS_Debug::Ver).Field("updateFPS", &FPS_Debug::updateFPS);
}
MD_COMPONENT(FPS_Debug);

void FPS_Debug::OnCreate() {
    *s = Ref<FPS_Debug>(this);
    auto children = GetObject().Children();
    if (!children.empty()) text = children.front()->Get<UiText>();
}

void FPS_Debug::OnFrame() {
    auto& time = GetApp().Time();
    float frame = static_cast<float>(time.UnscaledDeltaTime());
    if (frame > 0) fpsAccum += 1.f / frame;
    auto now = static_cast<float>(time.UnscaledTime());
    if (now < rate) return;
    // `rate` is the time of the next refresh: at 10.2 with `updateFPS` 1 it becomes 11.2.
    rate = now + updateFPS;
    // The figure is a mean, not the current rate: 60 and 30 summed over 2 frames show 45.
    double frames = static_cast<double>(std::max<int64_t>(1, time.FrameCount()));
    if (UiText* shown = text.Get())
        shown->text = Ver + " || FPS:" + std::to_string(static_cast<long long>(std::nearbyint(fpsAccum / frames)));
}

void DevLog::Describe(Type<DevLog>& type) {
    type.Field("panel", &DevLog::panel).Field("DontDestroyOnL", &DevLog::DontDestroyOnL);
}
MD_COMPONENT(DevLog);

void DevLog::OnCreate() {
    // The first instance wins: a later one leaves before it can replace `s` or be kept across
    // loads.
    if (s->Get() && s->Get() != this) {
        GetApp().Destroy(this);
        return;
    }
    *s = Ref<DevLog>(this);
    if (DontDestroyOnL) GetApp().KeepAcrossLoads(&GetObject());
}

UiText* DevLog::getTextAt(int i) const {
    Object* lines = panel.Get();
    if (!lines || i < 0 || i >= static_cast<int>(lines->Children().size())) return nullptr;
    return lines->Children()[static_cast<size_t>(i)]->GetInChildren<UiText>(true);
}

bool DevLog::isEmp(int i) const {
    UiText* line = getTextAt(i);
    return !line || line->text.size() < 2;
}

void DevLog::setText(const std::string& text) {
    Object* lines = panel.Get();
    if (!lines) return;
    int count = static_cast<int>(lines->Children().size());
    for (int i = 0; i < count; i++)
        if (isEmp(i)) {
            if (UiText* line = getTextAt(i)) line->text = text;
            return;
        }
    // With no empty line left, each line takes the text below it and the last gets the new one:
    // a1, b2, c3 plus d4 gives b2, c3, d4.
    for (int k = 0; k + 1 < count; k++)
        if (UiText* line = getTextAt(k))
            if (UiText* next = getTextAt(k + 1)) line->text = next->text;
    if (UiText* last = getTextAt(count - 1)) last->text = text;
}

}  // namespace md
