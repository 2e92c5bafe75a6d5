#include "host/content/Template.h"

#include "host/content/TemplateData.h"

namespace host {

namespace {
const std::string kEmpty;
}

const std::string& Template::Path() const { return _data ? _data->path : kEmpty; }

const std::string& Template::Name() const { return _data ? _data->root.name : kEmpty; }

}  // namespace host
