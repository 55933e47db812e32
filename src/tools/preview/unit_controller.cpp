/*
 * Puts one unit at a time on the stage and keeps the rest of the tool informed of it. A selection
 * in the menu arrives as an action, the unit registry loads the asset, and UnitLoaded places it,
 * counts its geometry, prepares its tint stack, fills the view and announces it. A layout change
 * or a reset only moves the unit that stands. Actions reach the handlers between Initialize, which
 * registers the controller, and Shutdown, which unregisters it.
 */
#include "tools/preview/unit_controller.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "framework/assets/asset_handle.h"
#include "framework/assets/single_asset_registry.h"
#include "tools/preview/unit_view.h"
#include "units/presentation/material_property_stack.h"

namespace Tessark::Vossel {

using Taviolo::DResetUnitTransform;
using Taviolo::DVosselLayoutChangedAction;
using Taviolo::MaterialPropertyStack;
namespace MaterialPropertyStackExt = Taviolo::MaterialPropertyStackExt;

namespace {

/// Facing the world's +X axis.
constexpr Vector3 DEFAULT_UNIT_EULER_ANGLES{0, 90, 0};
constexpr int CORNERS_PER_TRIANGLE = 3;

// One matching material is enough; empty material slots are skipped.
bool UsesUnitShader(const Renderer& renderer) {
    return std::ranges::any_of(renderer.SharedMaterials(), [](const Ref<Material>& material) {
        return material && material->ShaderName() == UnitController::UNIT_SHADER_NAME;
    });
}

}  // namespace

Ref<UnitView> UnitController::UnitView() const {
    return Cast<Vossel::UnitView>(_view);
}

void UnitController::Initialize(Action finished, const Ref<SceneObject>& unitContainer) {
    _dispatchSystem->Register(this);
    _unitContainer = unitContainer;
    LoadView<Vossel::UnitView>({this, [finished](const Ref<Vossel::UnitView>&) { finished(); }}, false);
}

// Unregisters first, so that no further action reaches the handlers while the registry and the
// unit are let go. The view goes last, with the base class.
void UnitController::Shutdown() {
    _dispatchSystem->Unregister(this);
    _unitAssetRegistry->Unload();
    _currentUnit = nullptr;
    AVosselController::Shutdown();
}

void UnitController::HandleDispatchAction(DUnitMenuViewAction action) {
    switch (action.ActionType) {
        case DUnitMenuViewAction::Type::UnitSelected:
            LoadUnit(action.AssetId);
            break;
        case DUnitMenuViewAction::Type::UnloadUnit:
            UnloadUnit();
            break;
    }
}

void UnitController::HandleDispatchAction(DVosselLayoutChangedAction action) {
    // Kept even while no unit stands, so that a unit loaded later is placed by it. A null layout
    // clears the choice.
    _layout = action.Layout;
    ResetUnitTransform();
}

void UnitController::HandleDispatchAction(DResetUnitTransform) {
    ResetUnitTransform();
}

void UnitController::LoadUnit(const std::string& unitAssetId) {
    _unitAssetRegistry->GetAsset(unitAssetId, false, {this, &UnitController::UnitLoaded});
}

// Also the path for a failed load, so it must work with no unit standing and before the view
// exists.
void UnitController::UnloadUnit() {
    _currentUnit = nullptr;
    _unitAssetRegistry->Unload();
    if (const Ref<Vossel::UnitView> view = UnitView()) {
        view->HideUnitDetails();
    }
    _dispatchSystem->Dispatch(DUnitAssetAction{.ActionType = DUnitAssetAction::Type::Unloaded});
}

void UnitController::UnitLoaded(const Ref<AssetHandle>& handle) {
    const Ref<SceneObject> unit = handle->GetAsset<SceneObject>();
    if (!unit) {
        // The unit shown before has gone already, so nothing stands on the stage: the details, and the
        // browsers that take the unit as their caster, must not go on naming it.
        UnloadUnit();
        return;
    }
    unit->GetTransform()->SetParent(_unitContainer ? _unitContainer->GetTransform() : nullptr, Keep::Local);
    // Set before PlaceOnLayout, which moves _currentUnit and does not check it for null.
    _currentUnit = unit;
    if (!PlaceOnLayout()) {
        unit->GetTransform()->SetLocalPosition(DefaultUnitPosition);
        unit->GetTransform()->SetLocalEulerAngles(DEFAULT_UNIT_EULER_ANGLES);
    }

    MaterialPropertyStack::Renderers tintable;
    DUnitDisplayData display{.Name = unit->Name()};
    for (const Ref<SkinnedMeshRenderer>& renderer :
         unit->GetComponentsInChildren<SkinnedMeshRenderer>(Search::IncludeInactive)) {
        if (const Ref<Mesh>& mesh = renderer->GetMesh()) {
            display.VertCount += mesh->VertexCount();
            // Three indices make a triangle, so a mesh with 36 indices adds 12. The counts are
            // summed over the skinned renderers below the unit, inactive ones included.
            display.TriCount += static_cast<int32_t>(mesh->Data().indices.size() / CORNERS_PER_TRIANGLE);
        }
        // A renderer is listed once at most. One without a mesh adds nothing to the counts but can
        // still be tinted.
        if (UsesUnitShader(*renderer) &&
            std::ranges::find(tintable, Ref<Renderer>(renderer)) == tintable.end()) {
            tintable.push_back(renderer);
        }
    }
    MaterialPropertyStackExt::MaterialStackCreate(unit, tintable);

    if (const Ref<Vossel::UnitView> view = UnitView()) {
        view->ShowUnitDetails(display);
    }
    // Sent last, so that listeners find the unit placed and its material stack created.
    _dispatchSystem->Dispatch(
        DUnitAssetAction{.ActionType = DUnitAssetAction::Type::Loaded, .Unit = handle, .UnitObject = unit});
}

void UnitController::ResetUnitTransform() {
    if (!_currentUnit) {
        return;
    }
    if (!PlaceOnLayout()) {
        _currentUnit->GetTransform()->SetLocalPosition(Vector3::Zero());
        _currentUnit->GetTransform()->SetLocalEulerAngles(DEFAULT_UNIT_EULER_ANGLES);
    }
}

// Needs _currentUnit to be set. It uses only the first left point, and on false it leaves the unit
// untouched, so the caller must place it.
bool UnitController::PlaceOnLayout() {
    if (!_layout) {
        return false;
    }
    const std::vector<Ref<Transform>> points = _layout->LeftSpawnPoints();
    if (points.empty()) {
        return false;
    }
    // The preview container stands at the origin, so the point's world place is the unit's local one.
    _currentUnit->GetTransform()->SetLocalPosition(points.front()->Position());
    _currentUnit->GetTransform()->SetLocalEulerAngles(points.front()->LocalEulerAngles());
    return true;
}

}  // namespace Tessark::Vossel
