#include "engine/render/gl/canvas_drawing.h"

#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_geometry.h"
#include "engine/render/gl/gl_texture.h"
#include "engine/render/gl/programs.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/text/font_face.h"

namespace Engine::Gl {
namespace {

using Batch = DrawList::Batch;

// As the canvas shader numbers them.
enum Effect { PLAIN, DISTANCE_FIELD, GRAYSCALE, SWEEP, MASK };

constexpr Rect EVERYWHERE{-1e9f, -1e9f, 2e9f, 2e9f};
constexpr GLuint ALL_BITS = 0xFF;

Effect EffectOf(const Batch& batch) {
    if (batch.kind != Batch::Kind::Color) {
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
    const bool isColor = batch.kind == Batch::Kind::Color;
    const GLenum step = batch.kind == Batch::Kind::OpenMask ? GL_INCR : GL_DECR;
    SetCapability(GL_STENCIL_TEST, !isColor || batch.maskDepth > 0);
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
    program.Set("uCoverage",
                material != nullptr && material->Blend() == Material::BlendMode::Additive ? 0.0f : 1.0f);
    BindTexture(batch.texture ? batch.texture.Get() : properties.MainTexture());
    SetStencil(batch);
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
    SetCapability(GL_DEPTH_TEST, testsDepth);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    for (const Geometry::Run& run : Geometry::Bind(list)) {
        Prepare(program, list.Batches()[run.batch]);
        Geometry::DrawTriangles(run.firstIndex, run.indexCount);
    }
    SetStencil(Batch{});
}

}  // namespace Engine::Gl
