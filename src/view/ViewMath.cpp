/*
 * Builds the matrices that carry a point from an object's own space through world and camera space
 * to clip space. Points are column vectors, so a product applies its right-hand factor first:
 * Perspective * ViewMatrix * Trs places the object before the camera sees it.
 */
#include "view/ViewMath.h"

#include <cmath>

namespace view {

Mat4 Mat4::Identity() {
    Mat4 r;
    for (int i = 0; i < 4; ++i) r.At(i, i) = 1;
    return r;
}

Mat4 Mat4::operator*(const Mat4& other) const {
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += At(row, k) * other.At(k, col);
            r.At(row, col) = sum;
        }
    }
    return r;
}

// With a Perspective matrix the fourth component is the camera-space z, so it is zero or negative
// for points level with or behind the camera; check it before dividing.
std::array<float, 4> Mat4::Apply(const host::Vector3& v) const {
    std::array<float, 4> r{};
    for (int row = 0; row < 4; ++row) {
        r[static_cast<std::size_t>(row)] = At(row, 0) * v.x + At(row, 1) * v.y + At(row, 2) * v.z + At(row, 3);
    }
    return r;
}

Mat4 Trs(const host::Vector3& position, const host::Quaternion& rotation, const host::Vector3& scale) {
    const host::Vector3 axes[3] = {rotation * host::Vector3(scale.x, 0, 0), rotation * host::Vector3(0, scale.y, 0),
                                   rotation * host::Vector3(0, 0, scale.z)};
    Mat4 r = Mat4::Identity();
    for (int col = 0; col < 3; ++col) {
        r.At(0, col) = axes[col].x;
        r.At(1, col) = axes[col].y;
        r.At(2, col) = axes[col].z;
    }
    r.At(0, 3) = position.x;
    r.At(1, 3) = position.y;
    r.At(2, 3) = position.z;
    return r;
}

Mat4 ViewMatrix(const host::Vector3& position, const host::Quaternion& rotation) {
    // The inverse of a turn-and-move: the turned axes become rows.
    const host::Vector3 axes[3] = {rotation * host::Vector3::Right(), rotation * host::Vector3::Up(),
                                   rotation * host::Vector3::Forward()};
    Mat4 r = Mat4::Identity();
    for (int row = 0; row < 3; ++row) {
        r.At(row, 0) = axes[row].x;
        r.At(row, 1) = axes[row].y;
        r.At(row, 2) = axes[row].z;
        // Moves the camera's position to the origin: an unturned camera at z = -5 gets +5 here, so
        // the world's origin lies 5 ahead.
        r.At(row, 3) = -host::Vector3::Dot(axes[row], position);
    }
    return r;
}

Mat4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
    const float f = 1.0f / std::tan(fieldOfViewDegrees * 0.5f * 3.14159265358979f / 180.0f);
    Mat4 r;
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    // With near 1 and far 3 these two terms are 2 and -3: z = 1 gives -1 / 1 = -1, z = 3 gives 3 /
    // 3 = 1. Equal planes would divide by zero.
    r.At(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    r.At(2, 3) = -2 * farPlane * nearPlane / (farPlane - nearPlane);
    r.At(3, 2) = 1;
    return r;
}

}  // namespace view
