#pragma once

#include "engine/render/gl/gl_program.h"

namespace Engine::Gl {

/// A batched kind draws many parts at once, each with its own place, colour, glow and outline width
/// (`uPartToWorld`, `uPartColor`, `uPartEmission`, `uPartOutline`). The units' outlines, which are drawn
/// in the colour of their material alone, take a batched kind of their own, which does no lighting.
enum class ProgramKind {
    Canvas,
    Sky,
    Lit,
    Unit,
    Outline,
    Unlit,
    Grid,
    BatchedLit,
    BatchedUnit,
    BatchedOutline,
    BatchedUnlit,
    /// Moving sprites, unlit.
    Sprites,
    /// Moving sprites on a canvas, drawn as its batches are.
    CanvasSprites
};

/// Built on first use. All of them put out colours with the alpha multiplied in.
Program& ProgramOf(ProgramKind kind);

/// How many parts one batched draw takes at most, as many as the driver's uniforms hold.
int PartsPerBatchedDraw();

}  // namespace Engine::Gl
