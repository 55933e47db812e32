/*
 * Keeps the list of enabled renderers and the materials of each. Materials start out shared; the
 * first call for own ones swaps them for copies and sets _ownsMaterials. Setting shared ones
 * clears it, so the next such call copies again.
 */
#include "engine/render/renderer.h"

#include "engine/render/instance_list.h"
#include "engine/render/texture.h"

namespace Engine {

const std::vector<Renderer*>& Renderer::All() {
    return InstanceList<Renderer>();
}

void Renderer::OnEnable() {
    InstanceList<Renderer>().push_back(this);
}

void Renderer::OnDisable() {
    std::erase(InstanceList<Renderer>(), this);
}

Ref<Material> Renderer::SharedMaterial() const {
    return _materials.empty() ? nullptr : _materials.front();
}

// Replaces the first slot and leaves the others. Copies made earlier in those slots count as
// shared from here on, and OwnMaterials copies them once more.
void Renderer::SetSharedMaterial(Ref<Material> material) {
    if (_materials.empty()) {
        _materials.emplace_back();
    }
    _materials.front() = std::move(material);
    _ownsMaterials = false;
}

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
    _materials = std::move(materials);
    _ownsMaterials = false;
}

Ref<Material> Renderer::OwnMaterial() {
    return OwnMaterials().front();
}

const std::vector<Ref<Material>>& Renderer::OwnMaterials() {
    if (_ownsMaterials) {
        return _materials;
    }
    // The empty slot gets a new material in the loop below, which gives OwnMaterial a front() to
    // take.
    if (_materials.empty()) {
        _materials.emplace_back();
    }
    for (Ref<Material>& material : _materials) {
        material = material ? material->Copy() : New<Material>();
    }
    _ownsMaterials = true;
    return _materials;
}

void Renderer::MakeTexturesReady() const {
    const auto makeReady = [](const MaterialPropertyBlock& values) {
        if (const Ref<Texture> texture = values.GetTexture(Material::MAIN_TEXTURE)) {
            texture->MakeReady();
        }
    };
    makeReady(_propertyBlock);
    for (const Ref<Material>& material : _materials) {
        if (material) {
            makeReady(*material);
        }
    }
}

// Moves the single material into the first slot, over what the list loaded there, and empties
// _material so that a later load does not apply it again.
void Renderer::OnFieldsLoaded() {
    if (_material) {
        SetSharedMaterial(std::exchange(_material, nullptr));
    }
}

}  // namespace Engine
