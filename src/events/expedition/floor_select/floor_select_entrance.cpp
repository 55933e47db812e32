/*
 * Builds a floor's entrance by picking one option from each list of parts, and drives the glow of
 * the picked ones. Initialize has to run first: it fills _parts, and the other calls merely pass
 * their values on to what is in there. A part writes its glow into its renderers' materials as a
 * distance and an origin, either at the fixed open or closed values or at values handed in from
 * outside.
 */
#include "events/expedition/floor_select/floor_select_entrance.h"

#include "engine/core/random.h"

namespace Taviolo {

REGISTER_TYPE(ExpeditionFloorEntrancePart);
REGISTER_TYPE(FloorSelectEntrance);

namespace {

// Material property names, which have to match the shader's letter for letter.
constexpr const char* EMISSION_DISTANCE = "_EmissionDistance";
constexpr const char* EMISSION_ORIGIN = "_EmissionWorldOrgin";
/// Where a closed part's glow comes from: far below everything.
const Vector4 LOCKED_EMISSION_ORIGIN(0.0f, -999.0f, 0.0f, 1.0f);

}  // namespace

std::vector<Ref<Material>> ExpeditionFloorEntrancePart::EmissiveMaterials() {
    std::vector<Ref<Material>> materials;
    for (const Ref<MeshRenderer>& renderer : _emissiveObjects) {
        if (!renderer) {
            continue;
        }
        for (const Ref<Material>& material : renderer->OwnMaterials()) {
            if (material) {
                materials.push_back(material);
            }
        }
    }
    return materials;
}

void ExpeditionFloorEntrancePart::MakeMaterialsUnique() {
    // The renderer copies its shared materials the first time it is asked for its own.
    EmissiveMaterials();
}

void ExpeditionFloorEntrancePart::SetUnlocked(bool unlocked) {
    for (const Ref<SceneObject>& object : _unlockedObjects) {
        if (object) {
            object->SetActive(unlocked);
        }
    }
    // The origin is the part's position at this moment; a part moved later keeps glowing from the
    // old spot until the values are set again.
    const Vector3 position = GetTransform()->Position();
    for (const Ref<Material>& material : EmissiveMaterials()) {
        material->SetFloat(EMISSION_DISTANCE,
                           unlocked ? UNLOCKED_EMISSION_DISTANCE : LOCKED_EMISSION_DISTANCE);
        material->SetVector(EMISSION_ORIGIN, unlocked ? Vector4(position.x, position.y, position.z, 1.0f)
                                                      : LOCKED_EMISSION_ORIGIN);
    }
}

// Switches on the open floor's objects but leaves the materials alone, so the glow can still
// spread step by step through SetEmissionDistance.
void ExpeditionFloorEntrancePart::ShowUnlockVFX() {
    for (const Ref<SceneObject>& object : _unlockedObjects) {
        if (object) {
            object->SetActive(true);
        }
    }
}

void ExpeditionFloorEntrancePart::SetEmissionDistance(float value, Vector3 position) {
    for (const Ref<Material>& material : EmissiveMaterials()) {
        material->SetFloat(EMISSION_DISTANCE, value);
        material->SetVector(EMISSION_ORIGIN, Vector4(position.x, position.y, position.z, 1.0f));
    }
}

void FloorSelectEntrance::Initialize(int index, int seed, bool unlocked) {
    // Placed first, so that an open part's glow spreads from where the part stands.
    GetTransform()->SetPosition(Vector3(_width * static_cast<float>(index), 0.0f, 0.0f));
    // The same sum of index and seed gives the same picks, so index 2 with seed 5 looks like index
    // 3 with seed 4. All lists draw from this one generator in turn, so reordering them, or
    // emptying one, changes the picks that follow.
    Random random(static_cast<uint64_t>(index) + static_cast<uint64_t>(seed));
    _parts.clear();
    for (const auto* options : {&_thrones, &_backgrounds, &_foregrounds, &_entrances}) {
        if (options->empty()) {
            LogWarning("an entrance has a part without options");
            continue;
        }
        const int picked = random.Range(0, static_cast<int>(options->size()));
        for (int option = 0; option < static_cast<int>(options->size()); ++option) {
            // Every option is switched, not just the picked one, so that nothing active from the
            // scene or an earlier Initialize remains.
            if ((*options)[option]) {
                (*options)[option]->GetSceneObject()->SetActive(option == picked);
            }
        }
        const Ref<ExpeditionFloorEntrancePart>& part = (*options)[picked];
        if (!part) {
            continue;
        }
        // Done before the first glow values are written, as those would otherwise land in
        // materials shared with other entrances.
        part->MakeMaterialsUnique();
        part->SetUnlocked(unlocked);
        _parts.push_back(part);
    }
}

void FloorSelectEntrance::SetUnlocked(bool unlocked) {
    for (const Ref<ExpeditionFloorEntrancePart>& part : _parts) {
        part->SetUnlocked(unlocked);
    }
}

void FloorSelectEntrance::ShowUnlockVFX() {
    for (const Ref<ExpeditionFloorEntrancePart>& part : _parts) {
        part->ShowUnlockVFX();
    }
}

void FloorSelectEntrance::SetEmissionValues(float emissionDistance, Vector3 position) {
    for (const Ref<ExpeditionFloorEntrancePart>& part : _parts) {
        part->SetEmissionDistance(emissionDistance, position);
    }
}

Ref<Transform> FloorSelectEntrance::WidgetAnchor() const {
    return _widgetAnchor->GetTransform();
}

Ref<Transform> FloorSelectEntrance::SeekerAnchor() const {
    return _seekerAnchor->GetTransform();
}

}  // namespace Taviolo
