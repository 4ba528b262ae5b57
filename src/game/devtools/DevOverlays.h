// On-screen aids for developers, each placed in a scene by hand: the log mirror (`MyLog`), the
// version and frame-rate text (`FPS_Debug`), and a fixed stack of lines that scroll up as lines
// are added (`DevLog`).
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Type.h"

namespace md {

class UiText;

class MyLog : public Component {
public:
    static void Describe(Type<MyLog>& type);

    /// Entries kept: the newest ones; older ones are dropped.
    static constexpr size_t MaxEntries = 500;

    Ref<UiText> text;
    std::string myLog;

    /// One log line; may come from any thread. The text is rebuilt in the frame.
    void HandleLog(const std::string& logString, const std::string& stackTrace, const std::string& type);
    void clearLog();
    size_t Count() const;

    void OnEnable() override;
    void OnDestroy() override;
    void OnLateFrame() override;

private:
    mutable std::mutex lock;
    std::deque<std::string> myLogQueue;
    bool dirty = false;
    int sink = -1;
};

class FPS_Debug : public Component {
public:
    static void Describe(Type<FPS_Debug>& type);

    static inline AppLocal<Ref<FPS_Debug>> s{};
    Ref<UiText> text;
    std::string Ver;
    float updateFPS = 1;
    float rate = 0;
    float fpsAccum = 0;

    void OnCreate() override;
    void OnFrame() override;
};

class DevLog : public Component {
public:
    static void Describe(Type<DevLog>& type);

    static inline AppLocal<Ref<DevLog>> s{};
    Ref<Object> panel;
    bool DontDestroyOnL = false;

    void setText(const std::string& text);
    UiText* getTextAt(int i) const;
    bool isEmp(int i) const;

    void OnCreate() override;
};

}  // namespace md
