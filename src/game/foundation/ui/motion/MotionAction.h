// One step of a UI motion sequence: what it tweens, from and to which value, when, how long,
// with which ease and loop, and the tag of the sequence it belongs to.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/time/Tween.h"
#include "game/foundation/core/RecordCodec.h"

namespace md {

/// The ease numbering that motion steps store: the engine's own.
using EaseType = Ease;

/// The same ease with its in and out forms exchanged; in-out eases and the rest stay.
Ease MirrorEase(Ease ease);

struct MotionAction {
    /// The 11 kinds of step.
    enum class Action : int {
        Scale = 0,
        MoveLocalAddition = 1,
        MoveLocal = 2,
        FadeSprite = 3,
        FadeImage = 4,
        ImageColor = 5,
        LocalRotateZ = 6,
        LocalRotateZAddition = 7,
        RectTransfromSize = 8,
        FadeText = 9,
        MoveLocalRect = 10,
    };
    enum class LoopType : int { None = 0, NormalLoop = 1, LoopPingpong = 2 };

    std::string tag = "Default";
    float delay = 0;
    bool SetTransFromOnStart = false;
    bool fromCurrentLocalPosition = false;
    glm::vec3 from{0, 0, 0};
    glm::vec3 To{0, 0, 0};
    float InTimeOnStart = 1;
    bool callOnStart = true;
    EaseType type = Ease::OutCirc;
    Action actionType = Action::MoveLocal;
    LoopType loopType = LoopType::None;
};

template <>
struct EnumNames<MotionAction::Action> {
    using A = MotionAction::Action;
    static constexpr std::pair<A, std::string_view> names[] = {
        {A::Scale, "Scale"},
        {A::MoveLocalAddition, "MoveLocalAddition"},
        {A::MoveLocal, "MoveLocal"},
        {A::FadeSprite, "FadeSprite"},
        {A::FadeImage, "FadeImage"},
        {A::ImageColor, "ImageColor"},
        {A::LocalRotateZ, "LocalRotateZ"},
        {A::LocalRotateZAddition, "LocalRotateZAddition"},
        {A::RectTransfromSize, "RectTransfromSize"},
        {A::FadeText, "FadeText"},
        {A::MoveLocalRect, "MoveLocalRect"},
    };
};

template <>
struct EnumNames<MotionAction::LoopType> {
    using L = MotionAction::LoopType;
    static constexpr std::pair<L, std::string_view> names[] = {
        {L::None, "None"}, {L::NormalLoop, "NormalLoop"}, {L::LoopPingpong, "LoopPingpong"}};
};

template <>
struct RecordFields<MotionAction> {
    using M = MotionAction;
    static constexpr auto fields = std::make_tuple(
        Member("tag", &M::tag), Member("delay", &M::delay), Member("SetTransFromOnStart", &M::SetTransFromOnStart),
        Member("fromCurrentLocalPosition", &M::fromCurrentLocalPosition), Member("from", &M::from),
        Member("To", &M::To), Member("InTimeOnStart", &M::InTimeOnStart), Member("callOnStart", &M::callOnStart),
        Member("type", &M::type), Member("actionType", &M::actionType), Member("loopType", &M::loopType));
};

}  // namespace md
