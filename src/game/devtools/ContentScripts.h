// The small components of the developers' test scenes: a sprite look-up over the icons of the
// achievements, items and perks; a stand that shows one decoration template after another; and a
// counter of an effect's pieces.
#pragma once

#include <string>
#include <vector>

#include "engine/render/RenderFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Type.h"

namespace md {

/// Finds where a sprite is used as an icon. The atlas is drawn without smoothing, so only the
/// sprite itself is flagged.
class CheckSprite : public Component {
public:
    static void Describe(Type<CheckSprite>& type);

    SpriteName spriteToCheck;

    /// An achievement level icon or an item that uses it ends the check with an error; each perk
    /// that uses it is logged; "check done" at the end.
    void StartCheck();

private:
    bool Matches(const std::string& sprite) const { return !sprite.empty() && sprite == spriteToCheck; }
};

/// Shows the decoration templates one at a time under a spawn point.
class ChangeDecoTest : public Component {
public:
    static void Describe(Type<ChangeDecoTest>& type);

    Ref<Object> spawnPoint;
    std::vector<TemplateRef> spawnOb;
    Ref<Object> spawnedObject;
    int index = 0;

    /// The one on show goes at once; a copy of spawnOb[index] takes its place.
    void SpawnOb();
    /// The next one, the first again after the last.
    void Next();
    /// The previous one, the last again before the first.
    void Prev();
};

/// Logs how many pieces it holds when it first becomes active.
class TestSpiteBlast : public Component {
public:
    static void Describe(Type<TestSpiteBlast>&) {}
    void OnEnable() override;

private:
    bool counted = false;
};

}  // namespace md
