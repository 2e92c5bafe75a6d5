/*
 * Copies values between live members, reached through untyped addresses, and FieldValue
 * descriptions. Write and Read switch on the kind of the ValueType and use the same slot of
 * FieldValue for a kind, so what Read stores is what Write later looks for. Structs and lists
 * recurse, through WriteAll and ReadAll or element by element. Object references pass through the
 * caller's resolve or capture function, so the caller decides how an object is named.
 */
#include "host/content/FieldValues.h"

#include "host/math/Math.h"

namespace host {

// The casts are unchecked, so `type` has to describe the member that really lives at `address`; a
// mismatch is undefined behaviour.
void FieldValues::Write(const ValueType& type, void* address, const FieldValue& value, const Resolve& resolve) {
    switch (type.kind) {
        case FieldKind::Bool: *static_cast<bool*>(address) = value.b; break;
        case FieldKind::Int: *static_cast<int*>(address) = value.i; break;
        case FieldKind::Float: *static_cast<float*>(address) = value.f; break;
        case FieldKind::String: *static_cast<std::string*>(address) = value.s; break;
        case FieldKind::Enum: type.setInt(address, value.i); break;
        case FieldKind::Vector2: *static_cast<Vector2*>(address) = Vector2(value.v[0], value.v[1]); break;
        case FieldKind::Vector3: *static_cast<Vector3*>(address) = Vector3(value.v[0], value.v[1], value.v[2]); break;
        case FieldKind::Quaternion:
            *static_cast<Quaternion*>(address) = Quaternion(value.v[0], value.v[1], value.v[2], value.v[3]);
            break;
        case FieldKind::Color: *static_cast<Color*>(address) = Color(value.v[0], value.v[1], value.v[2], value.v[3]); break;
        // Masks travel in the signed int slot; going through uint32_t keeps the bit pattern, so i
        // = -1 becomes 0xFFFFFFFF.
        case FieldKind::LayerMask: *static_cast<LayerMask*>(address) = LayerMask(static_cast<std::uint32_t>(value.i)); break;
        case FieldKind::GameObjectRef:
        case FieldKind::TransformRef:
        case FieldKind::ComponentRef: type.setRef(address, resolve(value.ref)); break;
        case FieldKind::Template: *static_cast<Template*>(address) = value.tmpl; break;
        // The struct's own address becomes the owner for its nested fields. Fields without an
        // assignment keep what they hold.
        case FieldKind::Struct: WriteAll(value.fields, address, resolve); break;
        case FieldKind::Record: type.setShared(address, value.shared); break;
        case FieldKind::List: {
            // Emptying first forces new elements. Writing two items into a list of three with just
            // one resize would keep two old elements, and a struct item that assigns few fields
            // would then show leftovers.
            type.resize(address, 0);
            type.resize(address, value.items.size());
            for (std::size_t i = 0; i < value.items.size(); ++i) {
                type.withElement(address, i, [&](void* element) { Write(*type.element, element, value.items[i], resolve); });
            }
            break;
        }
    }
}

FieldValue FieldValues::Read(const ValueType& type, const void* address, const Capture& capture) {
    FieldValue v;
    switch (type.kind) {
        case FieldKind::Bool: v.b = *static_cast<const bool*>(address); break;
        case FieldKind::Int: v.i = *static_cast<const int*>(address); break;
        case FieldKind::Float: v.f = *static_cast<const float*>(address); break;
        case FieldKind::String: v.s = *static_cast<const std::string*>(address); break;
        case FieldKind::Enum: v.i = type.getInt(address); break;
        case FieldKind::Vector2: {
            const auto& p = *static_cast<const Vector2*>(address);
            v.v[0] = p.x;
            v.v[1] = p.y;
            break;
        }
        case FieldKind::Vector3: {
            const auto& p = *static_cast<const Vector3*>(address);
            v.v[0] = p.x;
            v.v[1] = p.y;
            v.v[2] = p.z;
            break;
        }
        case FieldKind::Quaternion: {
            const auto& q = *static_cast<const Quaternion*>(address);
            v.v[0] = q.x;
            v.v[1] = q.y;
            v.v[2] = q.z;
            v.v[3] = q.w;
            break;
        }
        case FieldKind::Color: {
            const auto& c = *static_cast<const Color*>(address);
            v.v[0] = c.r;
            v.v[1] = c.g;
            v.v[2] = c.b;
            v.v[3] = c.a;
            break;
        }
        case FieldKind::LayerMask: v.i = static_cast<int>(static_cast<const LayerMask*>(address)->value); break;
        case FieldKind::GameObjectRef:
        case FieldKind::TransformRef:
        // Null references reach `capture` as well, so it has to accept nullptr.
        case FieldKind::ComponentRef: v.ref = capture(type.getRef(address)); break;
        case FieldKind::Template: v.tmpl = *static_cast<const Template*>(address); break;
        case FieldKind::Struct: v.fields = ReadAll(type.structType(), address, capture); break;
        case FieldKind::Record: v.shared = type.getShared(address); break;
        case FieldKind::List: {
            // withElement takes a mutable address for both directions; here the callback just
            // reads the element.
            void* list = const_cast<void*>(address);
            const std::size_t n = type.size(address);
            v.items.resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                type.withElement(list, i, [&](void* element) { v.items[i] = Read(*type.element, element, capture); });
            }
            break;
        }
    }
    return v;
}

void FieldValues::WriteAll(const std::vector<FieldAssignment>& fields, void* owner, const Resolve& resolve) {
    // Later assignments to the same field win. `value` must hold an entry, as front() on an empty
    // container is undefined; ReadAll pushes exactly one.
    for (const auto& a : fields) Write(a.field->Type(), a.field->Address(owner), a.value.front(), resolve);
}

std::vector<FieldAssignment> FieldValues::ReadAll(const FieldSet& set, const void* owner, const Capture& capture) {
    std::vector<FieldAssignment> all;
    all.reserve(set.Fields().size());
    for (const auto& f : set.Fields()) {
        FieldAssignment a;
        // Points at the field inside `set` rather than copying it, so the set has to outlive the
        // returned assignments.
        a.field = &f;
        a.value.push_back(Read(f.Type(), f.Address(owner), capture));
        all.push_back(std::move(a));
    }
    return all;
}

}  // namespace host
