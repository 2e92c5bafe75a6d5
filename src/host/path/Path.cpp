/*
 * Samples control points into a polyline in two cached stages, first local points and then world
 * points with running lengths, and answers queries from the second. Setters only mark the caches
 * stale; each query calls Refresh, which redoes the stages that are out of date. Locate and
 * TangentAt read the world cache without refreshing it, so they must run after Refresh. Time
 * queries scale time to a distance and share the distance code.
 */
#include "host/path/Path.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/core/Transform.h"
#include "host/math/Mathf.h"

namespace host {

RW_REGISTER_COMPONENT(Path);

void Path::Describe(TypeBuilder& t) {
    t.Field("_controlPoints", &Path::_controlPoints, "points the curve passes through, in the object's local space")
        .Field("_closed", &Path::_closed, "whether the curve runs on from the last point back to the first")
        .Field("_samplesPerSegment", &Path::_samplesPerSegment, "polyline pieces between neighbouring points",
               FieldRange{1, 1000});
}

namespace {

// Runs from p1 at u = 0 to p2 at u = 1; p0 and p3 only bend it, giving the slopes (p2 - p0) / 2
// and (p3 - p1) / 2 at those ends. Neighbouring segments share these slopes, so the curve has no
// kink at a control point.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u) {
    float u2 = u * u;
    float u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

}  // namespace

void Path::SetControlPoints(std::vector<Vector3> localPoints) {
    _controlPoints = std::move(localPoints);
    Invalidate();
}

void Path::SetClosed(bool closed) {
    _closed = closed;
    Invalidate();
}

void Path::SetSamplesPerSegment(int samples) {
    _samplesPerSegment = std::max(1, samples);
    Invalidate();
}

// Leaves at least one point even without control points, which is why the queries may call front()
// and back() unchecked.
void Path::SampleLocal() const {
    _localPoints.clear();
    // A point repeated back to back would make the curve loop out and back between the copies.
    std::vector<Vector3> cp;
    for (const Vector3& p : _controlPoints) {
        if (cp.empty() || (p - cp.back()).SqrMagnitude() > 1e-12f) cp.push_back(p);
    }
    // The closing segment already returns to the first point, so an authored copy of it at the end
    // would add a segment of no length.
    if (_closed && cp.size() > 1 && (cp.front() - cp.back()).SqrMagnitude() <= 1e-12f) cp.pop_back();
    const std::size_t n = cp.size();
    if (n < 2) {
        _localPoints.push_back(n == 1 ? cp[0] : Vector3{});
        return;
    }
    // Four points make 4 segments when closed and 3 when open; at 16 samples each, that is 65 or
    // 49 polyline points with the final one.
    const std::size_t segments = _closed ? n : n - 1;
    // An open end continues its last piece straight on, so the curve leaves the end points
    // along the line to their neighbours.
    auto at = [&](std::ptrdiff_t i) -> Vector3 {
        auto count = static_cast<std::ptrdiff_t>(n);
        // The remainder keeps the sign of i, hence the second step: with 4 points, -1 gives -1 + 4
        // = 3, the last point.
        if (_closed) return cp[static_cast<std::size_t>(((i % count) + count) % count)];
        if (i < 0) return 2.0f * cp[0] - cp[1];
        if (i >= count) return 2.0f * cp[n - 1] - cp[n - 2];
        return cp[static_cast<std::size_t>(i)];
    };
    for (std::size_t s = 0; s < segments; ++s) {
        auto i = static_cast<std::ptrdiff_t>(s);
        Vector3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // Stops short of u = 1, because that point is the next segment's first sample; the very
        // last one is added after the loop.
        for (int k = 0; k < _samplesPerSegment; ++k) {
            _localPoints.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(k) / _samplesPerSegment));
        }
    }
    _localPoints.push_back(_closed ? cp[0] : cp[n - 1]);
}

// Moving the object changes only the transform's version, so the world stage is redone while the
// local samples, including points set by hand, are kept.
void Path::Refresh() const {
    if (!_localValid) {
        SampleLocal();
        _localValid = true;
        _worldValid = false;
    }
    const Transform& t = GetTransform();
    if (_worldValid && _worldVersion == t.Version()) return;
    _points.resize(_localPoints.size());
    _lengths.resize(_localPoints.size());
    float total = 0;
    for (std::size_t i = 0; i < _localPoints.size(); ++i) {
        _points[i] = t.TransformPoint(_localPoints[i]);
        // Measured between world points, so the object's scale counts in the lengths.
        if (i > 0) total += Vector3::Distance(_points[i - 1], _points[i]);
        _lengths[i] = total;
    }
    _worldVersion = t.Version();
    _worldValid = true;
}

bool Path::SetSampledPoint(std::size_t index, const Vector3& localPoint) {
    // Any pending resampling has to happen before the edit, or the next query would overwrite it.
    Refresh();
    if (index >= _localPoints.size()) return false;
    _localPoints[index] = localPoint;
    // A closed polyline repeats its first point at the end; both ends move together.
    const std::size_t last = _localPoints.size() - 1;
    if (_closed && last > 0 && (index == 0 || index == last)) _localPoints[index == 0 ? last : 0] = localPoint;
    // Only the world stage goes stale; clearing _localValid as well would resample the curve and
    // lose the edit.
    _worldValid = false;
    return true;
}

const std::vector<Vector3>& Path::Points() const {
    Refresh();
    return _points;
}

const std::vector<float>& Path::CumulativeLengths() const {
    Refresh();
    return _lengths;
}

float Path::Length() const {
    Refresh();
    return _lengths.back();
}

float Path::MapTime(float time, EndOfPath end) {
    // Infinite and NaN times read as the start, so no NaN reaches the lookup in Locate.
    if (!std::isfinite(time)) return 0;
    switch (end) {
        // Rounding down makes negative times wrap too: -0.25 - (-1) = 0.75.
        case EndOfPath::Loop: return time - std::floor(time);
        case EndOfPath::Reverse: return Mathf::PingPong(time, 1);
        case EndOfPath::Stop: return Mathf::Clamp01(time);
    }
    return 0;
}

// Takes the last point whose length is not above the distance. With lengths 0, 2, 5, distance 3
// gives piece 1 and fraction (3 - 2) / 3. Distance 5 lies past every entry, so the piece is cut
// back to 1 and the fraction becomes 1.
Path::Spot Path::Locate(float distance) const {
    if (_points.size() < 2) return {0, 0};
    auto it = std::upper_bound(_lengths.begin(), _lengths.end(), distance);
    std::size_t piece = it == _lengths.begin() ? 0 : static_cast<std::size_t>(it - _lengths.begin()) - 1;
    piece = std::min(piece, _points.size() - 2);
    float pieceLength = _lengths[piece + 1] - _lengths[piece];
    float fraction = pieceLength > 0 ? Mathf::Clamp01((distance - _lengths[piece]) / pieceLength) : 0.0f;
    return {piece, fraction};
}

// Not normalised, and needs at least two points. Inner points use the line between their two
// neighbours. On a closed path the first and last point are the same place, so both use the
// neighbours across the seam.
Vector3 Path::TangentAt(std::size_t point) const {
    const std::size_t last = _points.size() - 1;
    if (_closed && (point == 0 || point == last)) return _points[1] - _points[last - 1];
    if (point == 0) return _points[1] - _points[0];
    if (point == last) return _points[last] - _points[last - 1];
    return _points[point + 1] - _points[point - 1];
}

Vector3 Path::GetPointAtTime(float time, EndOfPath end) const {
    Refresh();
    // The time is already mapped, so Stop is passed on; Loop would turn the full length back into
    // distance 0.
    return GetPointAtDistance(MapTime(time, end) * _lengths.back(), EndOfPath::Stop);
}

Vector3 Path::GetDirectionAtTime(float time, EndOfPath end) const {
    Refresh();
    return GetDirectionAtDistance(MapTime(time, end) * _lengths.back(), EndOfPath::Stop);
}

Quaternion Path::GetRotationAtTime(float time, EndOfPath end) const {
    return Quaternion::LookRotation(GetDirectionAtTime(time, end), Vector3::Up());
}

Vector3 Path::GetPointAtDistance(float distance, EndOfPath end) const {
    Refresh();
    float length = _lengths.back();
    // Points that all coincide, as under a zero scale, give length 0, which must not reach the
    // division below.
    if (_points.size() < 2 || length <= 0) return _points.front();
    Spot s = Locate(MapTime(distance / length, end) * length);
    return Vector3::Lerp(_points[s.piece], _points[s.piece + 1], s.fraction);
}

Vector3 Path::GetDirectionAtDistance(float distance, EndOfPath end) const {
    Refresh();
    float length = _lengths.back();
    if (_points.size() < 2 || length <= 0) return GetTransform().Forward();
    Spot s = Locate(MapTime(distance / length, end) * length);
    Vector3 a = TangentAt(s.piece).Normalized();
    Vector3 b = TangentAt(s.piece + 1).Normalized();
    Vector3 d = Vector3::Lerp(a, b, s.fraction);
    // Opposite tangents can cancel out in the blend; the piece's own direction then stands in, and
    // the object's forward if that piece has no length either.
    if (d.SqrMagnitude() < 1e-12f) d = _points[s.piece + 1] - _points[s.piece];
    if (d.SqrMagnitude() < 1e-12f) return GetTransform().Forward();
    return d.Normalized();
}

Quaternion Path::GetRotationAtDistance(float distance, EndOfPath end) const {
    return Quaternion::LookRotation(GetDirectionAtDistance(distance, end), Vector3::Up());
}

float Path::GetClosestDistanceAlongPath(const Vector3& world) const {
    Refresh();
    if (_points.size() < 2) return 0;
    float best = std::numeric_limits<float>::infinity();
    float bestDistance = 0;
    for (std::size_t i = 0; i + 1 < _points.size(); ++i) {
        Vector3 a = _points[i];
        Vector3 ab = _points[i + 1] - a;
        float lengthSq = ab.SqrMagnitude();
        // Projects the point onto the piece and clamps to its ends. For a piece from (0,0,0) to
        // (4,0,0) and the point (1,3,0), f is 4 / 16 = 0.25, which is distance 1 along it.
        float f = lengthSq > 0 ? Mathf::Clamp01(Vector3::Dot(world - a, ab) / lengthSq) : 0.0f;
        float d = (a + ab * f - world).SqrMagnitude();
        // The strict comparison keeps the earliest piece on a tie, so the start of a closed path
        // wins over its repeated end.
        if (d < best) {
            best = d;
            bestDistance = _lengths[i] + f * (_lengths[i + 1] - _lengths[i]);
        }
    }
    return bestDistance;
}

Vector3 Path::GetClosestPointOnPath(const Vector3& world) const {
    // Stop keeps a nearest point at the very end there instead of wrapping it to the start.
    return GetPointAtDistance(GetClosestDistanceAlongPath(world), EndOfPath::Stop);
}

float Path::GetClosestTimeOnPath(const Vector3& world) const {
    float length = Length();
    return length > 0 ? GetClosestDistanceAlongPath(world) / length : 0.0f;
}

}  // namespace host
