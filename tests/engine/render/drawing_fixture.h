/*
 * Sets up a small world in which a test draws a picture and checks single pixels of it. Helpers
 * make a main camera, solids from a mesh and a material, and quads for the canvas, whose list and
 * placement a test changes directly. The runtime is declared before the canvas, so it is made
 * first and outlives it.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/render/art/art.h"
#include "engine/render/camera.h"
#include "engine/render/canvas_source.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/render/texture.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {

MATCHER_P(IsNear, expected, "") {
    const Color actual = arg;
    const Color error = actual - expected;
    *result_listener << "which is #" << actual.ToHexRgba();
    // The worst of the four channels decides, alpha among them; 0.03 allows about 7 steps of 255.
    return std::max({std::abs(error.r), std::abs(error.g), std::abs(error.b), std::abs(error.a)}) < 0.03f;
}

/// A screen of 100 by 100 pixels with one overlay canvas, whose draw list the test fills.
class DrawingFixture : public testing::Test {
protected:
    struct PlainCanvas final : ICanvasSource {
        // The canvas registers itself by reference, so it must stay at one address until its
        // destructor removes it.
        PlainCanvas() { AddCanvasSource(*this); }
        ~PlainCanvas() { RemoveCanvasSource(*this); }

        CanvasPlacement Placement() override { return placement; }
        const DrawList& CurrentDrawList() override { return list; }

        CanvasPlacement placement;
        DrawList list;
    };

    DrawingFixture() { Screen::SetNativeSize(100, 100); }

    static UiMesh Quad(const Rect& rect) {
        UiMesh mesh;
        mesh.AddQuad(rect, {0, 0, 1, 1}, Color::White());
        return mesh;
    }

    /// It looks at the origin from 5 units away, and sees 10 units across there.
    static Ref<Camera> AddCamera() {
        const Ref<SceneObject> object = SceneObject::Create("Camera");
        object->SetTag(Camera::MAIN_TAG);
        object->GetTransform()->SetPosition({0, 0, -5});
        const Ref<Camera> camera = object->AddComponent<Camera>();
        // The tangent of half the angle is 1, so at distance 5 the view reaches 5 units each way:
        // a unit at z = 0 is 10 pixels, and x = 3 lands at pixel 80.
        camera->FieldOfView = 90;
        return camera;
    }

    static Ref<MeshRenderer> AddSolid(std::string_view mesh, std::string_view material,
                                      Vector3 position = {}) {
        const Ref<MeshRenderer> renderer = SceneObject::Create("Solid")->AddComponent<MeshRenderer>();
        renderer->SetMesh(Art::MeshOf(mesh));
        renderer->SetSharedMaterial(Art::MaterialOf(material));
        renderer->GetTransform()->SetPosition(position);
        return renderer;
    }

    Runtime _runtime;
    PlainCanvas _canvas;
};

}  // namespace Engine
