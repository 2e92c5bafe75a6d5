/*
 * Holds the name lookups behind content loading: two process-wide registries, one for component
 * types and one for record types, plus the searches over enum names, fields and operations. TypeOf
 * and StructOf build a record, let Describe fill it through TypeBuilder, then add it here. The
 * registries keep plain pointers to those records, and lookups return nullptr for unknown names.
 */
#include "host/core/TypeInfo.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <stdexcept>

#include "host/core/Component.h"

namespace host {
namespace {

std::map<std::string, const TypeInfo*, std::less<>>& Types() {
    // Built on first call, because types register during static initialization, when a
    // namespace-level map in this source might not exist yet.
    static std::map<std::string, const TypeInfo*, std::less<>> types;
    return types;
}

std::map<std::string, const StructInfo*, std::less<>>& Structs() {
    static std::map<std::string, const StructInfo*, std::less<>> structs;
    return structs;
}

}  // namespace

const std::string* EnumInfo::NameOf(int value) const {
    for (const auto& [name, v] : _values) {
        if (v == value) return &name;
    }
    return nullptr;
}

// Leaves `value` untouched when the name is unknown.
bool EnumInfo::ValueOf(std::string_view name, int& value) const {
    for (const auto& [n, v] : _values) {
        if (n == name) {
            value = v;
            return true;
        }
    }
    return false;
}

const FieldInfo* FieldSet::FindField(std::string_view name) const {
    for (const auto& f : _fields) {
        if (f.Name() == name) return &f;
    }
    return nullptr;
}

FieldInfo& FieldSet::AddField(FieldInfo field) {
    if (FindField(field.Name())) throw std::logic_error("field \"" + field.Name() + "\" declared twice");
    _fields.push_back(std::move(field));
    // The reference holds only until the next AddField, which may reallocate the vector.
    return _fields.back();
}

std::uint32_t TypeInfo::NextSerial() {
    static std::atomic<std::uint32_t> next{0};
    return next++;
}

TypeInfo& TypeBuilder::Info() {
    // A builder made for a StructInfo has no TypeInfo, so operations, required components, tag
    // rules and checks all throw here.
    if (!_info) throw std::logic_error("records have no operations");
    return *_info;
}

const TypeInfo::Operation* TypeInfo::FindOperation(std::string_view name) const {
    auto it = _operations.find(std::string(name));
    return it == _operations.end() ? nullptr : &it->second;
}

void TypeInfo::AddOperation(std::string name, Operation op) {
    // Adding a name again replaces the operation but keeps its one place in the list. This test
    // must come before the name is moved from.
    if (!_operations.contains(name)) _operationNames.push_back(name);
    _operations[std::move(name)] = std::move(op);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& types = Types();
    auto it = types.find(name);
    return it == types.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (auto& [name, info] : Types()) all.push_back(info);
    return all;
}

void TypeRegistry::Add(const TypeInfo& info) { Types()[info.Name()] = &info; }

const StructInfo* TypeRegistry::FindStruct(std::string_view name) {
    auto& structs = Structs();
    auto it = structs.find(name);
    return it == structs.end() ? nullptr : it->second;
}

std::vector<const StructInfo*> TypeRegistry::AllStructs() {
    std::vector<const StructInfo*> all;
    for (auto& [name, info] : Structs()) all.push_back(info);
    return all;
}

void TypeRegistry::AddStruct(const StructInfo& info) { Structs()[info.Name()] = &info; }

}  // namespace host
