// The base of the UI motions, so that callers hold any of them and play a sequence by tag,
// forwards or backwards. The steps of every motion run on unscaled time.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Type.h"

namespace md {

class BaseMotion : public Component {
public:
    static void Describe(Type<BaseMotion>&) {}
    static constexpr const char* DefaultTag = "Default";

    virtual void Run(const std::string& tag) {}
    virtual void RunReverse(const std::string& tag) {}
    virtual void SetTimeline(float time, bool isPause) {}
    virtual std::vector<std::string> GetTag() { return {}; }
    virtual float GetMaxTime() { return 0; }

    void Run() { Run(DefaultTag); }
    void RunReverse() { RunReverse(DefaultTag); }
};

}  // namespace md
