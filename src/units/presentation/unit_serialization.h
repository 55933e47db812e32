/*
 * Plain serialized records of how lights and a camera are placed and set. A model's settings carry
 * them, and the light and camera tweens take them as targets. They hold data only.
 */
#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/serialized.h"
#include "framework/tessark.h"

/// The lights and cameras with which a model asks to be shown.
namespace Taviolo::UnitSerialization {

struct TransformProperty {
    SERIALIZED(Vector3, Pos);
    SERIALIZED(Vector3, Rotation);
    SERIALIZED(Vector3, Scale);
};

struct LightSetupBase {
    SERIALIZED(TransformProperty, Transform);
    // The type is qualified because the member takes its name.
    SERIALIZED(Engine::Color, Color);
    SERIALIZED(float, Intensity);
};

struct DirectionalLight : LightSetupBase {};

struct PointLight : LightSetupBase {
    SERIALIZED(float, Range);
};

struct SpotLight : LightSetupBase {
    SERIALIZED(float, Range);
    SERIALIZED(float, InnerSpotAngle);
    SERIALIZED(float, SpotAngle);
};

// One light of each kind, so a setup describes three.
struct LightSetup {
    SERIALIZED(UnitSerialization::DirectionalLight, DirectionalLight);
    SERIALIZED(UnitSerialization::PointLight, PointLight);
    SERIALIZED(UnitSerialization::SpotLight, SpotLight);
};

struct CamSetup {
    SERIALIZED(TransformProperty, Transform);
    // Applies when a template gives no value.
    SERIALIZED(float, Fov, 40.0f);
};

}  // namespace Taviolo::UnitSerialization
