#pragma once

#include <GLES3/gl3.h>

#include <span>
#include <vector>

#include "engine/render/gl/gl_state.h"
#include "engine/render/material_property_block.h"

namespace Engine::Gl {

/// The values that one surface is drawn with. The first of these that sets a property holds: the overrides,
/// the material, the globals.
struct SurfaceProperties {
    const Vector4* Find(PropertyId id) const;
    float FloatOr(PropertyId id, float fallback) const;
    const Texture* MainTexture() const;

    const MaterialPropertyBlock* overrides = nullptr;
    const MaterialPropertyBlock* material = nullptr;
};

/// A linked pair of shaders, kept for the life of the context. A uniform named like `uModel` is set by the
/// drawing code; any other is a material property.
class Program {
public:
    /// Throws with the driver's message when a shader is faulty.
    Program(const std::string& vertexSource, const std::string& fragmentSource);

    void Use() const { State::UseProgram(_name); }

    /// These act on the program in use, and ignore a name that it lacks.
    void Set(PropertyKey name, int value) const;
    void Set(PropertyKey name, float value) const;
    void Set(PropertyKey name, Vector3 value) const;
    void Set(PropertyKey name, Vector4 value) const;
    void Set(PropertyKey name, Color value) const;
    void Set(PropertyKey name, const Matrix4& value) const;
    void Set(PropertyKey name, std::span<const Vector4> values) const;
    void Set(PropertyKey name, std::span<const Matrix4> values) const;
    void Set(PropertyKey name, std::span<const float> values) const;

    /// Sets every material property.
    void Apply(const SurfaceProperties& properties);
    /// A digest of the values that Apply would set: two surfaces with the same one look alike.
    uint64_t DigestOf(const SurfaceProperties& properties) const;

private:
    struct Uniform {
        PropertyId id;
        GLint location;
    };

    struct Property {
        PropertyId id;
        GLint location;
        bool isScalar;
        Vector4 fallback;
        Vector4 current;
    };

    void ListUniforms();
    GLint LocationOf(PropertyKey name) const;

    GLuint _name;
    std::vector<Uniform> _uniforms;
    std::vector<Property> _properties;
};

}  // namespace Engine::Gl
