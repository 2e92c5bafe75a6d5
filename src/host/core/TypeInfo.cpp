#include "host/core/TypeInfo.h"

#include <algorithm>
#include <map>

#include "host/core/Component.h"

namespace host {
namespace {

std::map<std::string, const TypeInfo*, std::less<>>& Types() {
    static std::map<std::string, const TypeInfo*, std::less<>> types;
    return types;
}

}  // namespace

const TypeInfo::Operation* TypeInfo::FindOperation(std::string_view name) const {
    auto it = _operations.find(std::string(name));
    return it == _operations.end() ? nullptr : &it->second;
}

void TypeInfo::AddOperation(std::string name, Operation op) {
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

}  // namespace host
