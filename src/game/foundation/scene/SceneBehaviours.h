// Small components that scenes and templates carry, each doing one thing when it is made,
// enabled or first updated: move, spawn, scale, fade, pick a background, scatter decoration,
// unparent itself, or hide itself outside the editor. Also the animator table of the game data.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/time/Tween.h"
#include "engine/ui/UiAction.h"
#include "game/foundation/core/RecordCodec.h"
#include "game/foundation/core/Singleton.h"

namespace md {

// UiImage, Sprite and UnitID appear here only as Ref arguments and a reference parameter, so
// naming them is enough; code that uses their members needs their own headers.
class UiImage;
class Sprite;
class UnitID;

/// Animation controllers by tag: a controller is the prefix of the atlas animations it plays.
struct AnimatorTagManager {
    // One table row. Both Find overloads lead to runtimeAnimatorController: by tag, where a miss
    // gives null, or by position in the list.
    struct AnimatorTag {
        std::string tag;
        std::string runtimeAnimatorController;
    };
    // The order matters to callers of Find(int), for whom the position is the key; inserting a row
    // in the middle shifts every index after it.
    std::vector<AnimatorTag> animatorTags;
    /// Null, and the error "Cant Find Animator", when no entry has the tag.
    const std::string* Find(const std::string& tag) const;
    // Unlike the lookup by tag, a bad index throws std::out_of_range from at(). A negative one
    // does too, since the cast turns -1 into the largest size_t. The reference points into
    // animatorTags, so it lasts only until the list changes.
    const std::string& Find(int index) const {
        return animatorTags.at(static_cast<size_t>(index)).runtimeAnimatorController;
    }
};
// Each Member pairs a record's key with the member it stands for. The string is the data's side of
// the pair: the C++ member can be renamed freely, the key only together with the data. A member
// added to the struct stays out of the records until it is listed here.
template <>
struct RecordFields<AnimatorTagManager::AnimatorTag> {
    using T = AnimatorTagManager::AnimatorTag;
    static constexpr auto fields =
        std::make_tuple(Member("tag", &T::tag), Member("runtimeAnimatorController", &T::runtimeAnimatorController));
};
// The row type's fields are specialised above, because a specialisation must be declared before
// anything instantiates the template for that type.
template <>
struct RecordFields<AnimatorTagManager> {
    static constexpr auto fields = std::make_tuple(Member("animatorTags", &AnimatorTagManager::animatorTags));
};

/// Whether the game runs inside the editor: the setting "editor".
bool InEditor();

class AutoMovingObject : public Component {
public:
    static void Describe(Type<AutoMovingObject>& type);
    float speed = 1;
    std::vector<UiAction> onComplete;
    Ref<Object> targetTrans;
    glm::vec2 targetPos{0, 0};
    glm::vec2 from{0, 0};
    void OnEnable() override;
    // Sets the two points and leaves targetTrans as it was; the overload below does the reverse,
    // so an earlier target of the other kind stays in its field.
    void Setup(glm::vec2 fromPos, glm::vec2 target) { from = fromPos, targetPos = target; }
    void Setup(Object& target) { targetTrans = Ref<Object>(&target); }
    void Spawn(const UnitID& spawnOb);
};

class AutoSpawnInTime : public Component {
public:
    static void Describe(Type<AutoSpawnInTime>& type);
    float delay = 1;
    TemplateRef ObjectToSpawn;  // a template with a UnitID
    double time = 0;            // game time of the next spawn
    // Driven by the physics step, so a spawn can fall only on a step, not between two.
    void OnPhysicsStep() override;
};

class BackToParentAffterTime : public Component {
public:
    static void Describe(Type<BackToParentAffterTime>& type);
    float time = 0;
    Ref<Object> parent;
    // The parent is noted at creation, so it is still known after the object has been moved
    // elsewhere. For an object at the root the reference is empty.
    void OnCreate() override { parent = Ref<Object>(GetObject().Parent()); }
};

struct BackroundMapping {
    std::vector<std::string> sprites;
};
template <>
struct RecordFields<BackroundMapping> {
    static constexpr auto fields = std::make_tuple(Member("sprites", &BackroundMapping::sprites));
};

class BackgroundRandom : public Component {
public:
    static void Describe(Type<BackgroundRandom>& type);
    std::vector<BackroundMapping> backroundMappings;
    std::vector<Ref<UiImage>> images;
    // A weighted choice whose result stays within 0 to 2 for any input: 0, 1 and 2 give 0, 3 gives
    // 1, and 4 or more gives 2. A list indexed with it needs at least three entries.
    static int getIndex(int rand) { return rand <= 2 ? 0 : rand == 3 ? 1 : 2; }
    void OnEnable() override;
};

class DisableOnAwke : public Component {
public:
    static void Describe(Type<DisableOnAwke>&) {}
    void OnCreate() override;
};

class EnableGameObEditor : public Component {
public:
    static void Describe(Type<EnableGameObEditor>& type);
    bool lateStart = true;
    bool isDisable = false;
    void OnCreate() override;

private:
    void Apply();
};

class EnableImageAffterTime : public Component {
public:
    static void Describe(Type<EnableImageAffterTime>& type);
    Ref<UiImage> image;
    float time = 0;
    void OnCreate() override;

private:
    Routine EnableLater();
};

class MoveToTarget : public Component {
public:
    static void Describe(Type<MoveToTarget>& type);
    Ref<Object> target;
    void OnFirstFrame() override;
};

class OnlyEditor : public Component {
public:
    static void Describe(Type<OnlyEditor>& type);
    bool useDisable = true;
    void OnFirstFrame() override;
};

class RandomGrass : public Component {
public:
    struct Trees {
        TemplateRef ob;
        int min = 0, max = 0;
    };
    static void Describe(Type<RandomGrass>& type);
    std::vector<Ref<Object>> pos;  // three corners
    std::vector<Trees> trees;
    void OnFirstFrame() override;
};
// Trees is nested, but its specialisation has to stand out here at namespace scope, after the
// class that defines it is complete.
template <>
struct RecordFields<RandomGrass::Trees> {
    using T = RandomGrass::Trees;
    static constexpr auto fields =
        std::make_tuple(Member("ob", &T::ob), Member("min", &T::min), Member("max", &T::max));
};

// The four switches ScaleOnstart, AfterTime, ControllYOnStart and SpriteFadeAffter start off, and
// spriteRenderer starts empty, so a freshly made component has none of them chosen until its data
// says so.
class ScaleGameOb : public Component {
public:
    static void Describe(Type<ScaleGameOb>& type);
    bool ScaleOnstart = false;
    glm::vec2 To{1, 1};
    float InTimeOnStart = 0.3f;
    bool AfterTime = false;
    float InTime = 0;
    float TimeAffter = 0;
    float TimeToScale = 0.3f;
    bool ControllYOnStart = false;
    float YInTime = 0.3f;
    float FromY = 0;
    Ease MoveYType = Ease::OutQuad;
    bool SpriteFadeAffter = false;
    Ref<Sprite> spriteRenderer;
    void OnEnable() override;

private:
    void StartLate();
};

class ScaleGameObTo0InTime : public Component {
public:
    static void Describe(Type<ScaleGameObTo0InTime>& type);
    float InTime = 0;
    float TimeAffter = 0;
    float TimeToScale = 0.3f;
    void OnEnable() override;
};

// Acts on enabling and not on creation, so the hook can run again if the object is switched off
// and on.
class UnParent : public Component {
public:
    static void Describe(Type<UnParent>&) {}
    void OnEnable() override;
};

}  // namespace md
