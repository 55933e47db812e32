#pragma once

#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/matrix4.h"

// Between the engine's geometry and GLM's, for source files that need more of GLM than the engine offers.
namespace Engine {

inline glm::vec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline glm::quat ToGlm(Quaternion q) {
    return {q.w, q.x, q.y, q.z};
}
inline glm::mat4 ToGlm(const Matrix4& m) {
    return glm::make_mat4(m.Data());
}

inline Vector3 FromGlm(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline Quaternion FromGlm(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Matrix4 FromGlm(const glm::mat4& m) {
    Matrix4 matrix;
    std::memcpy(matrix.Columns.data(), glm::value_ptr(m), sizeof matrix.Columns);
    return matrix;
}

}  // namespace Engine
