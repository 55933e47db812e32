#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/shader.h"

namespace Engine {

class Texture;

/// Names a material property, by its text or by its id.
struct PropertyKey {
    constexpr PropertyKey(PropertyId id) : id(id) {}
    constexpr PropertyKey(const char* name) : id(Shader::PropertyToId(name)) {}
    constexpr PropertyKey(std::string_view name) : id(Shader::PropertyToId(name)) {}
    PropertyKey(const std::string& name) : id(Shader::PropertyToId(name)) {}

    PropertyId id;
};

/// A set of named values for a shader. Reading one that is not set gives zero, or no texture.
class MaterialPropertyBlock {
public:
    bool HasProperty(PropertyKey key) const;

    float GetFloat(PropertyKey key) const;
    Vector4 GetVector(PropertyKey key) const;
    Color GetColor(PropertyKey key) const;
    Ref<Texture> GetTexture(PropertyKey key) const;
    Vector2 GetTextureOffset(PropertyKey key) const;
    Vector2 GetTextureScale(PropertyKey key) const;

    void SetInt(PropertyKey key, int value);
    void SetFloat(PropertyKey key, float value);
    void SetVector(PropertyKey key, Vector4 value);
    void SetColor(PropertyKey key, Color value);
    void SetTexture(PropertyKey key, Ref<Texture> texture);
    void SetTextureOffset(PropertyKey key, Vector2 offset);
    void SetTextureScale(PropertyKey key, Vector2 scale);

    /// Takes over every value of the other set, and keeps those that it lacks.
    void CopyPropertiesFrom(const MaterialPropertyBlock& other);
    void Clear() { _properties.clear(); }

    struct Property {
        PropertyId id;
        Vector4 value;
        Ref<Texture> texture;
    };

    /// For the drawing code: the value, or null when it is not set. A texture's is its scale and offset.
    const Vector4* FindValue(PropertyId id) const;
    /// Every value that is set, in the order in which each was first set.
    std::span<const Property> Properties() const { return _properties; }

private:
    const Property* Find(PropertyId id) const;
    Property& FindOrAdd(PropertyId id, Vector4 initial);

    std::vector<Property> _properties;
};

/// The values set through Shader::SetGlobalColor and its like.
const MaterialPropertyBlock& GlobalShaderProperties();

}  // namespace Engine
