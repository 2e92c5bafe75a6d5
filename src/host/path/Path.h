#pragma once

#include <cstdint>
#include <vector>

#include "host/core/Component.h"
#include "host/math/Quaternion.h"
#include "host/math/Vector3.h"

namespace host {

/// What a path query does with a time outside [0, 1] (or a distance outside [0, length]).
enum class EndOfPath {
    /// Wraps around: 1.25 reads as 0.25, and 1 as 0.
    Loop,
    /// Bounces back: 1.25 reads as 0.75.
    Reverse,
    /// Clamps to the ends.
    Stop,
};

/// A smooth path through authored control points (in the object's local space): a Catmull-Rom
/// curve through every point, optionally closed back to the first, sampled to a polyline of
/// SamplesPerSegment() pieces between neighbouring control points. Queries work in world space
/// on the polyline; normalised time runs in proportion to distance along it (0 = start,
/// 1 = end). Moving the path's object moves the path.
class Path final : public Component {
    RW_COMPONENT(Path)
public:
    static void Describe(TypeBuilder& t);

    const std::vector<Vector3>& ControlPoints() const { return _controlPoints; }
    void SetControlPoints(std::vector<Vector3> localPoints);
    bool IsClosed() const { return _closed; }
    void SetClosed(bool closed);
    int SamplesPerSegment() const { return _samplesPerSegment; }
    /// At least 1 (straight pieces between the control points).
    void SetSamplesPerSegment(int samples);

    /// The sampled polyline in world space; a closed path repeats its first point at the end.
    const std::vector<Vector3>& Points() const;
    /// Moves sampled point `index` to `localPoint` (in the object's local space); length, times
    /// and closest points follow the moved point. False (and nothing changed) for an index past
    /// the polyline. New control points, closing or sampling resample and drop the change.
    bool SetSampledPoint(std::size_t index, const Vector3& localPoint);
    /// Distance along the polyline from its start to each point of Points().
    const std::vector<float>& CumulativeLengths() const;
    float Length() const;

    Vector3 GetPointAtTime(float time, EndOfPath end = EndOfPath::Loop) const;
    /// Unit tangent, blended between the polyline's neighbouring pieces so it turns smoothly;
    /// forward (+z) of the object for a path with fewer than two distinct points.
    Vector3 GetDirectionAtTime(float time, EndOfPath end = EndOfPath::Loop) const;
    /// Facing along GetDirectionAtTime with world up as up.
    Quaternion GetRotationAtTime(float time, EndOfPath end = EndOfPath::Loop) const;

    Vector3 GetPointAtDistance(float distance, EndOfPath end = EndOfPath::Loop) const;
    Vector3 GetDirectionAtDistance(float distance, EndOfPath end = EndOfPath::Loop) const;
    Quaternion GetRotationAtDistance(float distance, EndOfPath end = EndOfPath::Loop) const;

    /// The point of the path nearest to `world`.
    Vector3 GetClosestPointOnPath(const Vector3& world) const;
    /// The normalised time of that point.
    float GetClosestTimeOnPath(const Vector3& world) const;
    float GetClosestDistanceAlongPath(const Vector3& world) const;

private:
    /// Index of the polyline piece and the fraction along it at `distance` (already in range).
    struct Spot {
        std::size_t piece;
        float fraction;
    };

    void Invalidate() { _localValid = false; _worldValid = false; }
    void Refresh() const;
    void SampleLocal() const;
    /// `time` mapped into [0, 1] by `end`.
    static float MapTime(float time, EndOfPath end);
    Spot Locate(float distance) const;
    Vector3 TangentAt(std::size_t point) const;

    std::vector<Vector3> _controlPoints;
    bool _closed = false;
    int _samplesPerSegment = 16;

    mutable bool _localValid = false;
    mutable bool _worldValid = false;
    mutable std::uint32_t _worldVersion = 0;
    mutable std::vector<Vector3> _localPoints;
    mutable std::vector<Vector3> _points;
    mutable std::vector<float> _lengths;
};

}  // namespace host
