// The base of the info panels (shown and hidden as a whole, filled when shown) and the general
// item panel: an icon, a name, a level and a description, with buttons bound by id.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Type.h"

namespace md {

class UiImage;
class UiText;

/// What an info panel shows of a thing (an enchantment, an item).
class IUIItem {
public:
    virtual ~IUIItem() = default;
    /// An atlas sprite name.
    virtual std::string GetIcon() = 0;
    virtual std::string GetName() = 0;
    virtual std::string GetDes() = 0;
    virtual std::string GetLv() = 0;
};

class PanelBase : public Component {
public:
    static void Describe(Type<PanelBase>& type);

    Ref<Object> panel;

    /// Shows or hides the panel; showing fills it.
    virtual void SetPanel(bool isOn);
    virtual void InitData() { RefeshUI(); }
    virtual void RefeshUI() {}
    void TurnOnPanel() { SetPanel(true); }
};

class GeneralPanelInfo : public PanelBase {
public:
    static void Describe(Type<GeneralPanelInfo>& type);

    Ref<UiImage> icon;
    Ref<UiText> nameItem;
    Ref<UiText> lvUI;
    Ref<UiText> des;
    std::map<std::string, std::function<void()>> useButton;

    void InitPanel(IUIItem& itemUI);
    /// Shows the panel and sets each widget that is present.
    void InitPanel(const std::string& iconSprite, const std::string& nameText, const std::string& desText,
                   const std::string& lvText);
    void SetButton(const std::string& id, std::function<void()> action) { useButton[id] = std::move(action); }
    /// Runs the action bound to id; nothing for an unbound id.
    void OnButtonClick(const std::string& id);
};

}  // namespace md
