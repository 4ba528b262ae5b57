// What dresses a room beyond its map: decoration points, which lay out one of the theme's
// templates, take one of its sprites or turn when their room first shows on an ordinary level,
// and prize points, which lay out one of the theme's "Prize" templates a second after they first
// show. Each client dresses its rooms for itself; nothing of it blocks anyone.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Type.h"
#include "engine/time/Routine.h"

namespace md {

class SpawnObForDung : public Component {
public:
    static void Describe(Type<SpawnObForDung>& type);

    // Editor values.
    /// Draws templates from the tag's bag (each once before any repeats) rather than by weight.
    bool spawnUnit = true;
    bool SpawnDeco = false;
    std::string DecoTag;
    bool ChangeSprite = false;
    std::string SpriteTag;
    bool RandomRotate = false;
    bool SpawnPortal = false;

    void OnEnable() override;

private:
    void Dress();
    bool dressed = false;
};

/// What a prize point's children may be told: the quality of the point they stand on.
class Prize {
public:
    virtual ~Prize() = default;
    virtual void SetQuality(int q) = 0;
};

namespace MapGenerate {

class SpawnPrizePoint : public Component {
public:
    static void Describe(Type<SpawnPrizePoint>& type);

    static constexpr float SpawnDelay = 1;
    static constexpr float QualityPeriod = 0.5f;

    int ItemQuality = 0;

    void OnEnable() override;

private:
    Routine LayOut();
    bool laidOut = false;
};

}  // namespace MapGenerate

}  // namespace md
