/*
 * Draws the world around each reflection probe into a cube map and binds the one that surrounds a
 * given point. RenewReflections makes or resizes the maps and redraws their stale faces;
 * BindReflectionAt then passes over probes that have no map yet, so renewing comes first. Each map
 * is kept in its probe's `Gpu()`, which the code here casts back to CubeMap, so nothing else may
 * be stored there.
 */
#include "engine/render/gl/reflections.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/gl/gl_target.h"
#include "engine/render/gl/world_pass.h"
#include "engine/render/reflection_probe.h"
#include "engine/scene/transform.h"

namespace Engine::Gl {
namespace {

constexpr PropertyId REFLECTIVITY = Shader::PropertyToId("_Reflectivity");
constexpr int MIN_RESOLUTION = 16;
constexpr int MAX_RESOLUTION = 2048;

// The forward and up directions of a cube map's sides, in its order.
constexpr std::pair<Vector3, Vector3> FACES[ReflectionProbe::FACE_COUNT] = {
    {Vector3::Right(), Vector3::Up()},   {Vector3::Left(), Vector3::Up()},
    {Vector3::Up(), Vector3::Back()},    {Vector3::Down(), Vector3::Forward()},
    {Vector3::Forward(), Vector3::Up()}, {Vector3::Back(), Vector3::Up()}};

// One target of a face's size serves all six faces in turn; each is drawn there and then copied
// into the texture.
struct CubeMap final : GpuResource {
    explicit CubeMap(int side) : target(side, side, 1) {
        glBindTexture(GL_TEXTURE_CUBE_MAP, texture);
        glTexStorage2D(GL_TEXTURE_CUBE_MAP, 1, GL_RGBA8, side, side);
        // The default filter would take the nearest texel when shrinking; this blends neighbours
        // within the single level.
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }

    Target target;
    TextureName texture;
    FramebufferName face;
};

bool HasReflectiveMaterial(Renderer* renderer) {
    return std::ranges::any_of(renderer->SharedMaterials(), [renderer](const Ref<Material>& material) {
        return IsReflective({&renderer->PropertyBlock(), material.Get()});
    });
}

void DrawFace(const ReflectionProbe& probe, const CubeMap& cube, int face, const Camera& camera) {
    const int side = cube.target.Width();
    // A view of 90 degrees with equal sides covers exactly one side of the cube, so the six meet
    // without gaps.
    WorldPass pass({.camera = camera,
                    .position = probe.GetTransform()->Position(),
                    .rotation = Quaternion::LookRotation(FACES[face].first, FACES[face].second),
                    .projection = Matrix4::Perspective(90, 1, camera.NearClip, camera.FarClip),
                    .pixelSize = Vector2(side, side),
                    .layers = probe.CullingMask,
                    .isReflection = true});
    cube.target.Begin();
    pass.Clear(true, true);
    pass.Draw();
    cube.target.Finish();

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, cube.face);
    // The face's number is added to the first side's constant, so FACES must keep GL's order: +X,
    // -X, +Y, -Y, +Z, -Z.
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face,
                           cube.texture, 0);
    // A cube map's rows run from the top.
    cube.target.CopyPictureTo(cube.face, 0, side, side, 0);
}

void Renew(ReflectionProbe& probe, const Camera& camera) {
    const int side = std::clamp(probe.Resolution, MIN_RESOLUTION, MAX_RESOLUTION);
    // Compares with the clamped size: a probe asking for 4000 gets 2048, and would otherwise have
    // its map remade at each call.
    if (!probe.Gpu() || static_cast<CubeMap&>(*probe.Gpu()).target.Width() != side) {
        probe.Gpu() = std::make_unique<CubeMap>(side);
        // The new map has no picture yet, so a render is requested before the stale faces are
        // taken.
        probe.RenderProbe();
    }
    for (const int face : probe.TakeStaleFaces()) {
        DrawFace(probe, static_cast<CubeMap&>(*probe.Gpu()), face, camera);
    }
}

}  // namespace

bool IsReflective(const SurfaceProperties& properties) {
    return properties.FloatOr(REFLECTIVITY, 0) > 0;
}

void RenewReflections(const Camera& camera) {
    // Without a probe, or a renderer whose material reflects, no face is drawn; stale ones are
    // left untaken until one does.
    if (ReflectionProbe::All().empty() || std::ranges::none_of(Renderer::All(), &HasReflectiveMaterial)) {
        return;
    }
    for (ReflectionProbe* probe : ReflectionProbe::All()) {
        Renew(*probe, camera);
    }
}

// The first probe whose box holds the point wins, even where boxes overlap. On false the
// reflection unit keeps its earlier texture, so the caller must act on the result.
bool BindReflectionAt(Vector3 point) {
    for (ReflectionProbe* probe : ReflectionProbe::All()) {
        if (probe->Gpu() && Bounds{probe->GetTransform()->Position(), probe->Size}.Contains(point)) {
            glActiveTexture(GL_TEXTURE0 + REFLECTION_UNIT);
            glBindTexture(GL_TEXTURE_CUBE_MAP, static_cast<CubeMap&>(*probe->Gpu()).texture);
            // Makes unit 0 active again, so that later texture binds do not replace the cube map's
            // unit.
            glActiveTexture(GL_TEXTURE0);
            return true;
        }
    }
    return false;
}

}  // namespace Engine::Gl
