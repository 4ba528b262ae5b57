// The motion of a projectile as a shooter hands it over, and the contract of the one updater
// that moves every live projectile.
#pragma once

#include <glm/vec2.hpp>

#include "game/foundation/core/RecordCodec.h"

namespace md {

struct Projectile {
    float speed = 0;     // units per second along the projectile's facing
    float friction = 1;  // factor on the speed each frame; the speed never falls below 0.15
};

template <>
struct RecordFields<Projectile> {
    static constexpr auto fields =
        std::make_tuple(Member("speed", &Projectile::speed), Member("friction", &Projectile::friction));
};

/// A projectile as the updater drives it.
class Ibullet {
public:
    virtual ~Ibullet() = default;
    /// Arms it; a null projectile keeps the template's motion.
    virtual void SetUp(int playerID, glm::vec2 dir, const Projectile* projectile, float atk, int idTrail) = 0;
    /// One frame of flight; false: it leaves the updater.
    virtual bool UpdateBullet() = 0;
    virtual void DestroyBullet() = 0;
};

}  // namespace md
