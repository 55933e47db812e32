/*
 * Keeps the edited map beside its id and draws it as thin boxes. `SetMapData` fills both fields,
 * `Map` treats an empty id as no map, and `CreateGizmos` relies on that test. Waking clears the
 * map but leaves the id, so afterwards `MapId` can still answer while `Map` gives null.
 */
#include "battle/authoring/battle_map_editable_data.h"

#include "battle/model/battle_math_util.h"
#include "engine/render/art/art.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace Taviolo {

REGISTER_TYPE(BattleMapEditableData);

namespace {

constexpr float TILE = BattleMathUtil::GRID_SCALE;
constexpr float LINE_WIDTH = 0.04f;
constexpr float OBSTRUCTION_HEIGHT = 0.2f;

void AddBox(const Ref<SceneObject>& parent, const Bounds& box, Color color) {
    const Ref<SceneObject> object = SceneObject::Create("Gizmo", parent->GetTransform());
    object->GetTransform()->SetPosition(box.Center);
    object->GetTransform()->SetLocalScale(box.Size);
    // The colour is set on the material itself, so each box needs its own copy.
    const Ref<Material> material = Art::MaterialOf("unlit blend=transparent")->Copy();
    material->SetColor(Material::COLOR, color);
    const Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMesh(Art::MeshOf("box"));
    renderer->SetSharedMaterial(material);
}

}  // namespace

const Gamedata::Json::BattleMap* BattleMapEditableData::Map() const {
    return _battleMap.id.empty() ? nullptr : &_battleMap;
}

void BattleMapEditableData::SetMapData(std::optional<Gamedata::Json::BattleMap> map) {
    // Passing nothing clears both fields, since a default map has an empty id.
    _battleMap = std::move(map).value_or(Gamedata::Json::BattleMap{});
    _battleMapId = _battleMap.id;
}

Ref<SceneObject> BattleMapEditableData::CreateGizmos() const {
    if (Map() == nullptr) {
        return nullptr;
    }
    const Ref<SceneObject> gizmos = SceneObject::Create("Map Gizmos");
    const float width = TILE * _battleMap.NumTilesX();
    const float depth = TILE * _battleMap.NumTilesY();
    // `<=` draws the closing edge too: three rows of tiles take four lines.
    for (uint32_t row = 0; row <= _battleMap.NumTilesY(); ++row) {
        AddBox(gizmos, {{width / 2, 0, TILE * row}, {width, LINE_WIDTH, LINE_WIDTH}}, GIZMO_MAP_COLOR);
    }
    for (uint32_t column = 0; column <= _battleMap.NumTilesX(); ++column) {
        AddBox(gizmos, {{TILE * column, 0, depth / 2}, {LINE_WIDTH, LINE_WIDTH, depth}}, GIZMO_MAP_COLOR);
    }
    for (const Gamedata::Json::BattleMapObstruction& run : _battleMap.obstructions) {
        // Both ends count, hence the + 1. With 2-unit tiles, x_start 2, x_end 4 and y 1 give a
        // width of 6 centred on x 7, so the box covers 4 to 10, at depth 2 to 4.
        const Vector3 size{TILE * (run.x_end - run.x_start + 1), OBSTRUCTION_HEIGHT, TILE};
        const Vector3 centre{TILE * run.x_start + size.x / 2, 0, TILE * run.y + TILE / 2};
        AddBox(gizmos, {centre, size}, GIZMO_OBSTRUCTION_COLOR);
    }
    return gizmos;
}

}  // namespace Taviolo
