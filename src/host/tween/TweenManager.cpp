#include "host/tween/TweenManager.h"

namespace host {

void TweenManager::Update(TweenUpdate, float) {}

}  // namespace host
