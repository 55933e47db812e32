/*
 * Builds a program from a vertex and a fragment shader, lists its active uniforms once after
 * linking, and then fills them by two routes. Uniforms whose names begin with a small u are set
 * one at a time through Set; the rest are surface properties, which Apply looks up in the
 * overrides, the material and the global values, in that order, before taking a fallback. DigestOf
 * makes the same lookup without calling the driver. Set and Apply write to whichever program is in
 * use, so this one has to be made current first.
 */
#include "engine/render/gl/gl_program.h"

#include <bit>
#include <stdexcept>

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace Engine::Gl {
namespace {

constexpr GLsizei MAX_TEXT_LENGTH = 1024;
constexpr const char* PREAMBLE = "#version 300 es\nprecision highp float;\n";
constexpr Vector4 ONES{1, 1, 1, 1};

// What a property is when nothing sets it, where that is not zero.
constexpr std::pair<std::string_view, Vector4> FALLBACKS[] = {
    {"_Color", ONES},          {"_BaseColor", ONES},
    {"_TintColor", ONES},      {"_ColorTint", ONES},
    {"_ScrimColor", ONES},     {"_Opacity", ONES},
    {"_Alpha", ONES},          {"_MainTex", {1, 1, 0, 0}},
    {"_Gloss", {0.15f}},       {"_RimColor", {1, 1, 1, 0.1f}},
    {"_RimMin", {0.6f}},       {"_RimMax", ONES},
    {"_OutlineWidth", ONES},   {"_GlowColor", {0.3f, 0.9f, 1, 1}},
    {"_SmallGridAlpha", ONES}, {"_GridLineWidth", {0.02f}},
};

Vector4 FallbackOf(std::string_view name) {
    for (const auto& [known, value] : FALLBACKS) {
        if (known == name) {
            return value;
        }
    }
    return {};
}

void AttachShader(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    // The version line must come before everything else in a shader, so the sources are written
    // without one of their own.
    const char* parts[] = {PREAMBLE, source.c_str()};
    glShaderSource(shader, std::size(parts), parts, nullptr);
    glCompileShader(shader);
    GLint isCompiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    if (isCompiled == 0) {
        char message[MAX_TEXT_LENGTH] = {};
        glGetShaderInfoLog(shader, MAX_TEXT_LENGTH, nullptr, message);
        throw std::runtime_error(std::string("A shader does not compile: ") + message);
    }
    glAttachShader(program, shader);
    // This only marks the shader: the driver keeps it for as long as it is attached to the
    // program.
    glDeleteShader(shader);
}

}  // namespace

// The first source that holds the value wins, so a colour set in both the overrides and the
// material comes from the overrides. Either of those may be null and is then skipped.
const Vector4* SurfaceProperties::Find(PropertyId id) const {
    for (const MaterialPropertyBlock* source : {overrides, material, &GlobalShaderProperties()}) {
        if (const Vector4* value = source != nullptr ? source->FindValue(id) : nullptr) {
            return value;
        }
    }
    return nullptr;
}

float SurfaceProperties::FloatOr(PropertyId id, float fallback) const {
    const Vector4* value = Find(id);
    return value != nullptr ? value->x : fallback;
}

const Texture* SurfaceProperties::MainTexture() const {
    // Having the property is what counts: when the overrides have it, the material is not asked,
    // even if the texture found is null. Unlike Find, this never looks at the global values.
    const bool isOverridden = overrides != nullptr && overrides->HasProperty(Material::MAIN_TEXTURE);
    const MaterialPropertyBlock* source = isOverridden ? overrides : material;
    return source != nullptr ? source->GetTexture(Material::MAIN_TEXTURE).Get() : nullptr;
}

Program::Program(const std::string& vertexSource, const std::string& fragmentSource)
    : _name(glCreateProgram()) {
    AttachShader(_name, GL_VERTEX_SHADER, vertexSource);
    AttachShader(_name, GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(_name);
    GLint isLinked = 0;
    glGetProgramiv(_name, GL_LINK_STATUS, &isLinked);
    if (isLinked == 0) {
        char message[MAX_TEXT_LENGTH] = {};
        glGetProgramInfoLog(_name, MAX_TEXT_LENGTH, nullptr, message);
        throw std::runtime_error(std::string("Two shaders do not link: ") + message);
    }
    // Locations are settled by linking, so they cannot be listed earlier.
    ListUniforms();
}

void Program::Set(PropertyKey name, int value) const {
    glUniform1i(LocationOf(name), value);
}

void Program::Set(PropertyKey name, float value) const {
    glUniform1f(LocationOf(name), value);
}

void Program::Set(PropertyKey name, Vector3 value) const {
    glUniform3f(LocationOf(name), value.x, value.y, value.z);
}

void Program::Set(PropertyKey name, Vector4 value) const {
    glUniform4f(LocationOf(name), value.x, value.y, value.z, value.w);
}

void Program::Set(PropertyKey name, Color value) const {
    glUniform4f(LocationOf(name), value.r, value.g, value.b, value.a);
}

void Program::Set(PropertyKey name, const Matrix4& value) const {
    glUniformMatrix4fv(LocationOf(name), 1, GL_FALSE, value.Data());
}

void Program::Set(PropertyKey name, std::span<const Vector4> values) const {
    // The address is taken from the first element, so the span must not be empty.
    glUniform4fv(LocationOf(name), static_cast<GLsizei>(values.size()), &values.front().x);
}

void Program::Set(PropertyKey name, std::span<const Matrix4> values) const {
    glUniformMatrix4fv(LocationOf(name), static_cast<GLsizei>(values.size()), GL_FALSE,
                       values.front().Data());
}

void Program::Set(PropertyKey name, std::span<const float> values) const {
    glUniform1fv(LocationOf(name), static_cast<GLsizei>(values.size()), values.data());
}

// Values are mixed in the order of this program's own list, so digests compare only within one
// program. Fallbacks count like set values: a property left unset and one set to its fallback give
// the same digest.
uint64_t Program::DigestOf(const SurfaceProperties& properties) const {
    // FNV-1a over the words of the values.
    constexpr uint64_t OFFSET = 14695981039346656037ULL;
    constexpr uint64_t PRIME = 1099511628211ULL;
    uint64_t digest = OFFSET;
    for (const Property& property : _properties) {
        const Vector4* found = properties.Find(property.id);
        const Vector4 value = found != nullptr ? *found : property.fallback;
        for (const float component : {value.x, value.y, value.z, value.w}) {
            // Works on the bits, so 0 and -0 give different digests. The product wraps at 64 bits,
            // as the hash expects.
            digest = (digest ^ std::bit_cast<uint32_t>(component)) * PRIME;
        }
    }
    return digest;
}

void Program::Apply(const SurfaceProperties& properties) {
    for (Property& property : _properties) {
        const Vector4* found = properties.Find(property.id);
        const Vector4 value = found != nullptr ? *found : property.fallback;
        // The new value is remembered whether or not it is sent. Uniforms start at zero after
        // linking, as `current` does, so a first value of zero needs no call. Set cannot make this
        // memory stale, since it finds only the uniforms of the other list.
        if (std::exchange(property.current, value) == value) {
            continue;
        }
        // A scalar sends x alone, though a change in y, z or w still counts as a difference above.
        // Whatever is not a plain float goes as four components, so the shader must declare it as
        // a vec4.
        if (property.isScalar) {
            glUniform1f(property.location, value.x);
        } else {
            glUniform4f(property.location, value.x, value.y, value.z, value.w);
        }
    }
}

void Program::ListUniforms() {
    GLint count = 0;
    glGetProgramiv(_name, GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index) {
        char text[MAX_TEXT_LENGTH] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_name, index, MAX_TEXT_LENGTH, nullptr, &size, &type, text);
        const GLint location = glGetUniformLocation(_name, text);
        // The driver reports an array with its first index: "uParts[0]" is kept as "uParts".
        // Without a bracket, find gives npos and the whole name stays.
        const std::string_view name = std::string_view(text).substr(0, std::string_view(text).find('['));
        if (name.starts_with('u')) {
            _uniforms.push_back({Shader::PropertyToId(name), location});
        } else {
            _properties.push_back(
                {Shader::PropertyToId(name), location, type == GL_FLOAT, FallbackOf(name), {}});
        }
    }
}

GLint Program::LocationOf(PropertyKey name) const {
    for (const Uniform& uniform : _uniforms) {
        if (uniform.id == name.id) {
            return uniform.location;
        }
    }
    // The driver silently ignores a value sent to location -1, so a caller may set a uniform that
    // this program lacks or that its compiler dropped as unused.
    return -1;
}

}  // namespace Engine::Gl
