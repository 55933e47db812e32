/*
 * Builds and applies transformations, leaving rotations, projections, inverses and transposes to
 * GLM through copies. Translate and Scale go through Trs, and the products are worked out here
 * from columns.
 */
#include "engine/core/matrix4.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/glm_conversions.h"
#include "engine/core/scalar.h"

namespace Engine {

Matrix4 Matrix4::Translate(Vector3 offset) {
    return Trs(offset, {}, Vector3::One());
}

Matrix4 Matrix4::Rotate(Quaternion rotation) {
    return rotation == Quaternion::Identity() ? Matrix4{} : FromGlm(glm::mat4_cast(ToGlm(rotation)));
}

Matrix4 Matrix4::Scale(Vector3 scale) {
    return Trs({}, {}, scale);
}

Matrix4 Matrix4::Trs(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4 matrix = Rotate(rotation);
    // Scaling the columns of the rotation, not its rows, is what makes the scale act first, along
    // the unrotated axes.
    matrix.Columns[0] *= scale.x;
    matrix.Columns[1] *= scale.y;
    matrix.Columns[2] *= scale.z;
    matrix.Columns[3] = {position.x, position.y, position.z, 1.0f};
    return matrix;
}

Matrix4 Matrix4::Perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip) {
    // GLM divides by the aspect, so zero, a negative number or NaN becomes EPSILON; fmax passes
    // over a NaN.
    return FromGlm(glm::perspectiveLH_NO(verticalFovDegrees * Math::DEG_TO_RAD,
                                         std::fmax(aspect, Math::EPSILON), nearClip, farClip));
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float nearClip,
                              float farClip) {
    return FromGlm(glm::orthoLH_NO(left, right, bottom, top, nearClip, farClip));
}

Matrix4 Matrix4::Inverse() const {
    const glm::mat4 matrix = ToGlm(*this);
    // The inverse divides by the determinant, so zero, subnormal, infinite and NaN ones are all
    // refused. A uniform scale of 1e-13 has a determinant of about 1e-39, which is subnormal in a
    // float, and so gives zeros.
    return FromGlm(std::isnormal(glm::determinant(matrix)) ? glm::inverse(matrix) : glm::mat4(0.0f));
}

Matrix4 Matrix4::Transposed() const {
    return FromGlm(glm::transpose(ToGlm(*this)));
}

Vector3 Matrix4::MultiplyPoint(Vector3 point) const {
    return MultiplyVector(point) + Position();
}

Vector3 Matrix4::ProjectPoint(Vector3 point) const {
    const Vector4 projected = *this * Vector4{point.x, point.y, point.z, 1.0f};
    // With w at 0 there is nothing to divide by, and the result is the zero vector.
    return projected.w == 0.0f ? Vector3{} : projected.XYZ() / projected.w;
}

Vector3 Matrix4::MultiplyVector(Vector3 vector) const {
    return (*this * Vector4{vector.x, vector.y, vector.z, 0.0f}).XYZ();
}

Matrix4 Matrix4::operator*(const Matrix4& first) const {
    // Each column of the product depends only on the same column of `first`, so the copy can be
    // overwritten in place.
    Matrix4 product = first;
    for (Vector4& column : product.Columns) {
        column = *this * column;
    }
    return product;
}

Vector4 Matrix4::operator*(Vector4 vector) const {
    return Columns[0] * vector.x + Columns[1] * vector.y + Columns[2] * vector.z + Columns[3] * vector.w;
}

bool ParseValue(std::string_view text, Matrix4& value) {
    return Math::ParseAllFloats(text, value);
}

}  // namespace Engine
