#include "host/content/Template.h"

#include "host/content/TemplateData.h"

namespace host {

namespace {
const std::string kEmpty;
}

const std::string& Template::Path() const { return _data ? _data->path : kEmpty; }

const std::string& Template::Name() const { return _data ? _data->root.name : kEmpty; }

namespace {

std::shared_ptr<void> FindRecord(const ObjectDesc& o, const TypeInfo& type, std::string_view field, const StructInfo& record) {
    for (const ComponentDesc& c : o.components) {
        if (c.type != &type) continue;
        for (const FieldAssignment& a : c.fields) {
            const ValueType& v = a.field->Type();
            if (a.field->Name() != field || v.kind != FieldKind::Record || &v.structType() != &record) continue;
            return a.value.front().shared;
        }
        return nullptr;
    }
    for (const ObjectDesc& child : o.children) {
        if (std::shared_ptr<void> found = FindRecord(child, type, field, record)) return found;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<void> Template::AuthoredRecord(const TypeInfo& type, std::string_view field, const StructInfo& record) const {
    return _data ? FindRecord(_data->root, type, field, record) : nullptr;
}

}  // namespace host
