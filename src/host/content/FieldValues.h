#pragma once

#include <functional>

#include "host/content/TemplateData.h"

namespace host {

/// Moves authored values between FieldValue descriptions and the members they describe.
class FieldValues {
public:
    /// Turns a reference of a description into the live object it names (nullptr: none).
    using Resolve = std::function<Object*(const RefTarget&)>;
    /// Describes a live reference target (an empty target for nullptr).
    using Capture = std::function<RefTarget(Object*)>;

    /// Writes `value` into the member at `address`. Lists are rebuilt from scratch so elements
    /// start from their defaults; records get only their authored fields.
    static void Write(const ValueType& type, void* address, const FieldValue& value, const Resolve& resolve);
    /// Reads the member at `address` (records with all their fields).
    static FieldValue Read(const ValueType& type, const void* address, const Capture& capture);
    /// Writes every assignment into `owner` (a Component* for components, the record otherwise).
    static void WriteAll(const std::vector<FieldAssignment>& fields, void* owner, const Resolve& resolve);
    /// Every declared field of `set` as found in `owner`.
    static std::vector<FieldAssignment> ReadAll(const FieldSet& set, const void* owner, const Capture& capture);
};

}  // namespace host
