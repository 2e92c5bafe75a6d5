#include "host/ui/RectTransform.h"

namespace host {

RW_REGISTER_COMPONENT(RectTransform);

}  // namespace host
