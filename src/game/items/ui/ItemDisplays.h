// Small display pieces of the item screens: the floating world label over a thing, a picture
// that shows a catalogue item, and the generic list entry over anything with an icon and a name.
#pragma once

#include <string>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/Type.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/foundation/ui/PanelBase.h"

namespace md {

class WorldText;

/// A floating world label: a name in a colour, always a little see-through.
class SetTextItemInfo : public Component {
public:
    static void Describe(Type<SetTextItemInfo>& type);

    /// The label's alpha on the 0..255 scale, whatever the colour asked.
    static constexpr float Alpha = 165;

    /// The world text on the label's own object, taken on creation.
    Ref<WorldText> text;

    void SetText(const std::string& name, glm::vec4 color);

    void OnCreate() override;
};

/// Beside an image: the image shows the picture of catalogue item `id` from its first frame on.
class SetItemUiSprite : public Component {
public:
    static void Describe(Type<SetItemUiSprite>& type);

    int id = 0;

    void OnFirstFrame() override;
};

/// A list entry that shows one thing: its icon and, when the entry has a name label, its name.
/// T is a value that implements IUIItem.
template <class T>
class UIItem : public Component {
    static_assert(std::is_base_of_v<IUIItem, T>, "a list entry shows a thing that implements IUIItem");

public:
    static void Describe(Type<UIItem>& type) {
        type.Field("icon", &UIItem::icon).Field("nameUI", &UIItem::nameUI).Method("OnClick", &UIItem::OnClick);
    }

    Ref<UiImage> icon;
    /// May be unset: the entry then shows the icon alone.
    Ref<UiText> nameUI;
    T data{};

    virtual void InitData(T newData) {
        data = std::move(newData);
        RefeshUI();
    }
    virtual void RefeshUI() {
        if (UiImage* image = icon.Get()) image->image = data.GetIcon();
        if (UiText* name = nameUI.Get()) name->text = data.GetName();
    }
    virtual void OnClick() {}
};

}  // namespace md
