#pragma once

#include <array>

#include "host/math/Quaternion.h"
#include "host/math/Vector3.h"

namespace view {

/// A 4x4 matrix, stored column by column as OpenGL takes it.
struct Mat4 {
    std::array<float, 16> m{};

    static Mat4 Identity();
    float& At(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
    float At(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }
    Mat4 operator*(const Mat4& other) const;
    /// (x, y, z, 1) transformed, before the perspective divide.
    std::array<float, 4> Apply(const host::Vector3& v) const;
};

/// Object to world: scale, then turn, then move.
Mat4 Trs(const host::Vector3& position, const host::Quaternion& rotation, const host::Vector3& scale);
/// World to the space of a camera at `position` turned by `rotation` (x right, y up, z forward).
Mat4 ViewMatrix(const host::Vector3& position, const host::Quaternion& rotation);
/// The camera's space to clip space for a vertical field of view in degrees; the camera looks
/// along +z, depth runs from -1 at the near plane to 1 at the far one.
Mat4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);

}  // namespace view
