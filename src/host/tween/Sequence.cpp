/*
 * Forwards building calls from a sequence handle to the SequenceCore behind it. Each call looks
 * the core up again and silently does nothing when it is unavailable, yet still returns the handle
 * so that chains keep working. Calls that place a tween first pass through Held, which checks both
 * sides.
 */
#include "host/tween/Sequence.h"

#include <memory>

#include "host/core/World.h"
#include "host/tween/SequenceCore.h"

namespace host {
namespace {

// The IsSequence test makes the static_cast valid; a null core or a plain tween gives null.
detail::SequenceCore* AsSequence(detail::TweenCore* core) {
    return core && core->IsSequence() ? static_cast<detail::SequenceCore*>(core) : nullptr;
}

}  // namespace

Sequence Sequence::Create() {
    World* world = World::Active();
    return world ? Create(*world) : Sequence();
}

Sequence Sequence::Create(World& world) {
    // The manager takes ownership of the core, and the handle keeps only its id.
    return Sequence(world.Tweens().Add(std::make_unique<detail::SequenceCore>()));
}

// A non-null result also proves that this handle has a sequence core, which is why callers use
// AsSequence(Core()) without another check.
detail::TweenCore* Sequence::Held(const TweenHandle& tween) const {
    detail::SequenceCore* self = AsSequence(Unstarted());
    detail::TweenCore* child = tween.Core();
    if (!self || !child || !self->CanHold(*child)) return nullptr;
    return child;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    if (detail::TweenCore* child = Held(tween)) AsSequence(Core())->Append(*child);
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    if (detail::TweenCore* child = Held(tween)) AsSequence(Core())->Join(*child);
    return *this;
}

Sequence& Sequence::Insert(float time, const TweenHandle& tween) {
    if (detail::TweenCore* child = Held(tween)) AsSequence(Core())->Insert(time, *child);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* self = AsSequence(Unstarted())) self->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* self = AsSequence(Unstarted())) self->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* self = AsSequence(Unstarted())) self->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (auto* self = AsSequence(Unstarted())) self->InsertCallback(time, std::move(callback));
    return *this;
}

}  // namespace host
