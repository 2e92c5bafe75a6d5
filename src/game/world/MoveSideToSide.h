#pragma once

#include <vector>

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/tween/Sequence.h"

namespace game {

/// Moves its object back and forth between the first two `points` endlessly, `duration`
/// seconds each way with an in-out sine, in the fixed step (sliding barriers, platforms). The
/// point positions are read when Enable builds the motion; new points or a new duration take
/// effect at the next Enable.
class MoveSideToSide : public host::Component {
    RW_COMPONENT(MoveSideToSide)
public:
    static void Describe(host::TypeBuilder& t);

    void Enable();
    void SetPoints(std::vector<host::Ref<host::GameObject>> newPoints) { points = std::move(newPoints); }
    void SetDuration(float seconds) { duration = seconds; }

protected:
    void Start() override;

private:
    void CheckContent(host::ContentCheck& check) const;

    std::vector<host::Ref<host::GameObject>> points;
    float duration = 1;
    bool _enableOnStart = true;
    host::Sequence sequence;
};

}  // namespace game
