/*
 * Works out how much of a distance to cover in one step; the vector form scales by a single share,
 * which keeps the direction.
 */
#include "engine/animation/camera/camera_state.h"

#include <cmath>

namespace Engine {

namespace {

constexpr float SHARE_LEFT_AFTER_DAMPING = 0.01f;

}  // namespace

float Damp(float distance, float dampingS, float deltaS) {
    if (deltaS < 0 || dampingS < Math::EPSILON) {
        return distance;
    }
    // The shares left multiply from step to step, so the result does not depend on the frame rate:
    // half of `dampingS` leaves a tenth, and the other half a tenth of that.
    return distance * (1 - std::pow(SHARE_LEFT_AFTER_DAMPING, deltaS / dampingS));
}

Vector3 Damp(Vector3 distance, float dampingS, float deltaS) {
    return distance * Damp(1.0f, dampingS, deltaS);
}

}  // namespace Engine
