#include "host/content/Prototypes.h"

#include <memory>
#include <unordered_map>

namespace host {

Component* Prototypes::Of(const TypeInfo& type) {
    // Never destroyed: a prototype's teardown at exit would race the object registry's.
    static auto& made = *new std::unordered_map<const TypeInfo*, std::unique_ptr<Component>>;
    auto it = made.find(&type);
    if (it == made.end()) it = made.emplace(&type, type.Create()).first;
    return it->second.get();
}

}  // namespace host
