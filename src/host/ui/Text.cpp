#include "host/ui/Text.h"

namespace host {

RW_REGISTER_COMPONENT(Text);

}  // namespace host
