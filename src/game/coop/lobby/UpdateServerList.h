// The region panel of the co-op lobby: one row per region that the service reports, in
// ascending ping, re-measured every two seconds; a tap chooses the region, which is saved.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Type.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class UiText;

/// One region row: its code and the coloured ping.
class RegionItem : public Component {
public:
    static void Describe(Type<RegionItem>& type);

    std::string regionCode;
    int ping = 0;
    Ref<UiText> textUI;

    void Setup(const std::string& code, int value);
    /// The code, a blank and the coloured ping.
    std::string getText() const;
    /// Nothing for 0; else "Nms" in green below 100, yellow below 170, red from 170.
    static std::string PingHightight(int ping);
    void OnSelectRegion();
};

class UpdateServerList : public Singleton<UpdateServerList> {
public:
    static void Describe(Type<UpdateServerList>& type);

    static constexpr const char* SelectRegionKey = "selectRegion";
    static constexpr float StepSeconds = 0.02f;

    float updateRate = 2;
    float curTime = 1;
    Ref<Object> panel;
    std::vector<Ref<RegionItem>> regionItems;
    Ref<UiText> chosenRegionText;

    static std::string selectRegion();
    static void selectRegion(const std::string& code);

    void ChoseRegion(const std::string& code);
    void RefeshUI();
    /// Row i shows the i-th measured region; rows beyond the regions are hidden.
    void RefeshDropDown();
    void SetPanel(bool isOn);

    void OnCreate() override;
    void OnPhysicsStep() override;
};

}  // namespace md
