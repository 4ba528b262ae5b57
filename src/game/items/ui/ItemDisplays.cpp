/*
 * Puts a name on a world label and a catalogue picture on an image, each looked up on the
 * component's own object.
 */
#include "game/items/ui/ItemDisplays.h"

#include "base/Log.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Object.h"
#include "game/items/catalogue/ItemManager.h"

namespace md {

void SetTextItemInfo::Describe(Type<SetTextItemInfo>& type) { type.Field("text", &SetTextItemInfo::text); }

void SetTextItemInfo::OnCreate() {
    // A text set beforehand is kept.
    if (!text) text = Ref<WorldText>(Get<WorldText>());
}

void SetTextItemInfo::SetText(const std::string& name, glm::vec4 color) {
    WorldText* label = text.Get();
    if (!label) return;
    label->text = name;
    // The alpha of the given colour is dropped: 165 / 255 is about 0.65.
    label->colour = glm::vec4(glm::vec3(color), Alpha / 255.0f);
}

void SetItemUiSprite::Describe(Type<SetItemUiSprite>& type) { type.Field("id", &SetItemUiSprite::id); }

void SetItemUiSprite::OnFirstFrame() {
    UiImage* image = Get<UiImage>();
    // The item is looked up first, so an unknown id ends in the warning below with the image
    // unchanged.
    std::string sprite = ItemManager::GetItem(id) ? ItemManager::GetSprite(id) : std::string();
    if (!image || sprite.empty()) {
        Log::Warn("SetItemUiSprite: no picture for item {}", id);
        return;
    }
    image->image = sprite;
}

MD_COMPONENT(SetTextItemInfo);
MD_COMPONENT(SetItemUiSprite);

}  // namespace md
