/*
 * Stores shader values in a flat list with one entry for each id, searched from the front. All
 * kinds share one slot of four numbers: a float sits in x, a colour fills all four, and a texture
 * has its scale and offset there beside its reference. Getters fall back to a default where
 * nothing is set, while setters go through FindOrAdd, which keeps the ids unique.
 */
#include "engine/render/material_property_block.h"

#include "engine/render/texture.h"

namespace Engine {
namespace {

// A texture property's value is its scale, then its offset.
constexpr Vector4 UNMOVED_TEXTURE{1, 1, 0, 0};

}  // namespace

bool MaterialPropertyBlock::HasProperty(PropertyKey key) const {
    return Find(key.id) != nullptr;
}

float MaterialPropertyBlock::GetFloat(PropertyKey key) const {
    return GetVector(key).x;
}

Vector4 MaterialPropertyBlock::GetVector(PropertyKey key) const {
    const Vector4* value = FindValue(key.id);
    return value != nullptr ? *value : Vector4{};
}

Color MaterialPropertyBlock::GetColor(PropertyKey key) const {
    const Vector4 value = GetVector(key);
    return {value.x, value.y, value.z, value.w};
}

Ref<Texture> MaterialPropertyBlock::GetTexture(PropertyKey key) const {
    const Property* property = Find(key.id);
    return property != nullptr ? property->texture : nullptr;
}

Vector2 MaterialPropertyBlock::GetTextureOffset(PropertyKey key) const {
    const Vector4 value = GetVector(key);
    return {value.z, value.w};
}

// GetVector's zeros would mean a scale of 0, so an unset property is told apart here and gives 1,
// 1.
Vector2 MaterialPropertyBlock::GetTextureScale(PropertyKey key) const {
    const Vector4* value = FindValue(key.id);
    return value != nullptr ? Vector2{value->x, value->y} : Vector2::One();
}

void MaterialPropertyBlock::SetInt(PropertyKey key, int value) {
    SetFloat(key, static_cast<float>(value));
}

void MaterialPropertyBlock::SetFloat(PropertyKey key, float value) {
    // The other three numbers become 0, so nothing remains of a colour set before under the same
    // key.
    SetVector(key, {value, 0, 0, 0});
}

void MaterialPropertyBlock::SetVector(PropertyKey key, Vector4 value) {
    // Only the numbers change; a texture already under the key stays.
    FindOrAdd(key.id, {}).value = value;
}

void MaterialPropertyBlock::SetColor(PropertyKey key, Color value) {
    SetVector(key, {value.r, value.g, value.b, value.a});
}

void MaterialPropertyBlock::SetTexture(PropertyKey key, Ref<Texture> texture) {
    // The initial value serves a new entry only, so exchanging a texture keeps the scale and
    // offset set before.
    FindOrAdd(key.id, UNMOVED_TEXTURE).texture = std::move(texture);
}

void MaterialPropertyBlock::SetTextureOffset(PropertyKey key, Vector2 offset) {
    Vector4& value = FindOrAdd(key.id, UNMOVED_TEXTURE).value;
    // Scale 2, 2 given the offset 0.5, 0 is stored as 2, 2, 0.5, 0.
    value = {value.x, value.y, offset.x, offset.y};
}

void MaterialPropertyBlock::SetTextureScale(PropertyKey key, Vector2 scale) {
    Vector4& value = FindOrAdd(key.id, UNMOVED_TEXTURE).value;
    value = {scale.x, scale.y, value.z, value.w};
}

void MaterialPropertyBlock::CopyPropertiesFrom(const MaterialPropertyBlock& other) {
    for (const Property& property : other._properties) {
        // The whole entry is replaced, so a null texture in the other set removes the one here.
        FindOrAdd(property.id, {}) = property;
    }
}

const Vector4* MaterialPropertyBlock::FindValue(PropertyId id) const {
    const Property* property = Find(id);
    return property != nullptr ? &property->value : nullptr;
}

const MaterialPropertyBlock::Property* MaterialPropertyBlock::Find(PropertyId id) const {
    for (const Property& property : _properties) {
        if (property.id == id) {
            return &property;
        }
    }
    return nullptr;
}

// The reference holds until another property is added, which may move the entries in memory.
MaterialPropertyBlock::Property& MaterialPropertyBlock::FindOrAdd(PropertyId id, Vector4 initial) {
    if (const Property* property = Find(id)) {
        // Find gives a read-only pointer into the list; its distance from the start leads to the
        // same entry for writing.
        return _properties[property - _properties.data()];
    }
    return _properties.emplace_back(Property{id, initial, nullptr});
}

}  // namespace Engine
