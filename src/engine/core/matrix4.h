#pragma once

#include <array>
#include <string_view>

#include "engine/core/quaternion.h"
#include "engine/core/vector.h"

namespace Engine {

/// A transformation of column vectors, stored by columns as OpenGL reads it; the identity by default.
struct Matrix4 {
    std::array<Vector4, 4> Columns{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    static constexpr Matrix4 Identity() { return {}; }
    static Matrix4 Translate(Vector3 offset);
    static Matrix4 Rotate(Quaternion rotation);
    static Matrix4 Scale(Vector3 scale);
    /// Scales, then rotates, then translates.
    static Matrix4 Trs(Vector3 position, Quaternion rotation, Vector3 scale);
    /// Both projections look along +z and map depth to [-1, 1].
    static Matrix4 Perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip);
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearClip,
                                float farClip);

    /// All zeros when the matrix has no inverse.
    Matrix4 Inverse() const;
    Matrix4 Transposed() const;
    Vector3 Position() const { return Columns[3].XYZ(); }
    const float* Data() const { return &Columns[0].x; }

    /// For affine matrices.
    Vector3 MultiplyPoint(Vector3 point) const;
    /// With the perspective divide.
    Vector3 ProjectPoint(Vector3 point) const;
    /// Without the translation.
    Vector3 MultiplyVector(Vector3 vector) const;

    bool operator==(const Matrix4&) const = default;
    Matrix4 operator*(const Matrix4& first) const;
    Vector4 operator*(Vector4 vector) const;
};

/// Sixteen numbers, column by column.
bool ParseValue(std::string_view text, Matrix4& value);

}  // namespace Engine
