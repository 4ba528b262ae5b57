// The HUD's perk strip: one entry per perk the local player owns, in id order, with the perk's
// icon and, above the first level, "Lv:" and the level.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Type.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class BuffUIPanel : public Singleton<BuffUIPanel> {
public:
    static void Describe(Type<BuffUIPanel>& type) {
        type.Field("pref", &BuffUIPanel::pref).Field("childPoint", &BuffUIPanel::childPoint);
    }

    void OnFirstFrame() override { Refesh(); }
    /// Rebuilds the strip from the local player's perks.
    void Refesh();
    /// Shows an entry: the icon on its first child, "Lv:" + (lv + 1) when above the first level.
    static void Set(Object& entry, const std::string& icon, int lv);

    /// An inactive entry that each shown entry copies: an icon image first, then a text.
    Ref<Object> pref;
    Ref<Object> childPoint;
};

}  // namespace md
