/*
 * Draws a canvas's batches one after another: as coloured triangles, as masks that change only the
 * stencil, or as instanced sprites. DrawCanvas first sets what the whole list shares, and Prepare
 * then sets what differs from batch to batch. Sprites take a program and geometry of their own, so
 * DrawSprites has to put the canvas's program and the list's geometry back before the next run.
 * Masks change the stencil counts that later batches test, so the order of the runs matters.
 */
#include "engine/render/gl/canvas_drawing.h"

#include <algorithm>
#include <array>

#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_geometry.h"
#include "engine/render/gl/gl_state.h"
#include "engine/render/gl/gl_texture.h"
#include "engine/render/gl/programs.h"
#include "engine/render/material.h"
#include "engine/render/moving_sprites.h"
#include "engine/render/texture.h"
#include "engine/text/font_face.h"

namespace Engine::Gl {
namespace {

using Batch = DrawList::Batch;

// As the canvas shader numbers them.
enum Effect { PLAIN, DISTANCE_FIELD, GRAYSCALE, SWEEP, MASK };

constexpr Rect EVERYWHERE{-1e9f, -1e9f, 2e9f, 2e9f};
constexpr GLuint ALL_BITS = 0xFF;

// A sprite's two triangles.
constexpr GLsizei SPRITE_CORNERS = 6;

bool ShowsColor(const Batch& batch) {
    return batch.kind == Batch::Kind::Color || batch.kind == Batch::Kind::Sprites;
}

// The first match wins: a distance field texture keeps its effect even under a grayscale or
// gradient material.
Effect EffectOf(const Batch& batch) {
    if (!ShowsColor(batch)) {
        return MASK;
    }
    if (batch.texture && batch.texture->IsDistanceField()) {
        return DISTANCE_FIELD;
    }
    if (!batch.material) {
        return PLAIN;
    }
    if (batch.material->ShaderName() == Shader::UI_GRAYSCALE) {
        return GRAYSCALE;
    }
    return batch.material->ShaderName() == Shader::UI_GRADIENT ? SWEEP : PLAIN;
}

// The stencil counts the open masks that cover a pixel.
void SetStencil(const Batch& batch) {
    const bool isColor = ShowsColor(batch);
    const GLenum step = batch.kind == Batch::Kind::OpenMask ? GL_INCR : GL_DECR;
    // Masks test even at depth 0, because GL leaves the stencil unchanged while its test is off.
    SetCapability(GL_STENCIL_TEST, !isColor || batch.maskDepth > 0);
    // An opening mask of depth 0 raises the pixels it covers from 0 to 1, and a batch of depth 1
    // then draws only there. The closing mask must carry depth 1 to match those pixels and lower
    // them to 0 again.
    glStencilFunc(GL_EQUAL, batch.maskDepth, ALL_BITS);
    glStencilOp(GL_KEEP, GL_KEEP, isColor ? GL_KEEP : step);
    glColorMask(isColor, isColor, isColor, isColor);
}

void Prepare(Program& program, const Batch& batch) {
    const Material* material = batch.material.Get();
    const SurfaceProperties properties{.material = material};
    const Rect clip = batch.clip.value_or(EVERYWHERE);
    program.Apply(properties);
    program.Set("uEffect", EffectOf(batch));
    program.Set("uFieldStep", FontFace::FIELD_STEP);
    program.Set("uClip", Vector4{clip.x, clip.y, clip.XMax(), clip.YMax()});
    // With the frame's blending of ONE and ONE_MINUS_SRC_ALPHA, a source alpha of 0 keeps all that
    // lies behind and adds the colour to it, hence 0 for additive materials.
    program.Set("uCoverage",
                material != nullptr && material->Blend() == Material::BlendMode::Additive ? 0.0f : 1.0f);
    BindTexture(batch.texture ? batch.texture.Get() : properties.MainTexture());
    SetStencil(batch);
}

/// The groups' scales, four to a vector, as the canvas's program takes them.
std::array<Vector4, DrawList::MAX_GROUPS / 4> ScalesOf(const DrawList& list) {
    std::array<float, DrawList::MAX_GROUPS> scales{};
    std::ranges::fill(scales, 1.0f);
    // Groups that the list doesn't have keep a scale of 1, and scales beyond MAX_GROUPS are
    // dropped.
    std::ranges::copy(list.GroupScales().first(std::min(list.GroupScales().size(), scales.size())),
                      scales.begin());
    std::array<Vector4, DrawList::MAX_GROUPS / 4> fours;
    for (size_t four = 0; four < fours.size(); ++four) {
        // Group 6, for example, lands in the third component of vector 1.
        fours[four] = {scales[4 * four], scales[4 * four + 1], scales[4 * four + 2], scales[4 * four + 3]};
    }
    return fours;
}

// Leaves the canvas's program in use, drawing from the list again.
void DrawSprites(Program& program, const DrawList& list, const Batch& batch, const Matrix4& toClip) {
    MovingSprites& sprites = *batch.sprites;
    const MovingSprites::Motion& motion = sprites.motion;
    if (motion.showing == 0) {
        // Their copy at the driver is made with the first frame that could show them, so that the first to
        // show in the middle of a fight makes nothing.
        if (!sprites.Gpu()) {
            Geometry::Bind(sprites);
            Geometry::Bind(list);
        }
        return;
    }
    Program& flight = ProgramOf(ProgramKind::CanvasSprites);
    flight.Use();
    Prepare(flight, batch);
    Geometry::Bind(sprites);
    flight.Set("uToClip", toClip);
    // As the canvas's program places and fades the group's vertices.
    const Vector4 group = list.Groups()[batch.group];
    // Applied from right to left: the sprites' own space, the batch's, then the group's.
    // SpritesArea in frame_key.cpp uses the same product, and the two must agree, or sprites would
    // be cut off where only part of the screen is drawn again.
    flight.Set("uToCanvas", list.ToCanvasOf(batch.group) * batch.toCanvas * motion.toWorld);
    flight.Set("uTint", batch.tint.WithAlpha(batch.tint.a * group.w));
    flight.Set("uNow", motion.nowS);
    flight.Set("uFall", Vector4{motion.gravity.x, motion.gravity.y, motion.gravity.z, motion.drag});
    flight.Set("uSizeOverLife", std::span<const float>(motion.sizeOverLife));
    flight.Set("uColorOverLife", std::span<const Vector4>(motion.colorOverLife));
    // Draws the slots in use, not motion.showing, which here only tells whether there is anything
    // to draw.
    State::DrawInstances(SPRITE_CORNERS, static_cast<GLsizei>(sprites.SlotsInUse()));
    program.Use();
    Geometry::Bind(list);
}

}  // namespace

void DrawCanvas(const DrawList& list, const Matrix4& toClip, bool testsDepth) {
    if (list.Batches().empty()) {
        return;
    }
    Program& program = ProgramOf(ProgramKind::Canvas);
    program.Use();
    program.Set("uToClip", toClip);
    program.Set("uGroups", list.Groups());
    const std::array<Vector4, DrawList::MAX_GROUPS / 4> scales = ScalesOf(list);
    program.Set("uGroupScales", std::span<const Vector4>(scales));
    SetCapability(GL_DEPTH_TEST, testsDepth);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    for (const Geometry::Run& run : Geometry::Bind(list)) {
        const Batch& batch = list.Batches()[run.batch];
        if (batch.kind == Batch::Kind::Sprites) {
            DrawSprites(program, list, batch, toClip);
            continue;
        }
        Prepare(program, batch);
        Geometry::DrawTriangles(run.firstIndex, run.indexCount);
    }
    // The last batch may have been a mask, and a colour mask left off would also stop later
    // clears.
    SetStencil(Batch{});
}

}  // namespace Engine::Gl
