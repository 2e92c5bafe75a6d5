#pragma once

#include "host/core/Component.h"

namespace host {

/// One fresh, unattached instance per component type, kept for the life of the program: the
/// source of declared defaults and of "is this component a T" tests while loading.
class Prototypes {
public:
    /// nullptr for abstract types.
    static Component* Of(const TypeInfo& type);
};

}  // namespace host
