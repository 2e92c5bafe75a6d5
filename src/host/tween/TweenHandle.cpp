/*
 * Looks up the tween behind a handle on each call and reads or changes it if it is still there.
 * The handle holds only a manager serial, a slot and a generation, so Core() finds the live
 * manager first, then the slot, and gives nullptr at any mismatch. Delay and loops, which shape
 * the timeline, go through Unstarted(); the other settings go through Core() and so also reach a
 * running tween.
 */
#include "host/tween/TweenHandle.h"

#include "host/tween/TweenCore.h"

namespace host {

detail::TweenCore* TweenHandle::Core() const {
    // Serial 0 marks an empty handle, as managers are numbered from 1.
    if (_id.manager == 0) return nullptr;
    const TweenManager* manager = TweenManager::Find(_id.manager);
    if (!manager) return nullptr;
    detail::TweenCore* core = manager->Resolve(_id.slot, _id.generation);
    return core && !core->killed ? core : nullptr;
}

detail::TweenCore* TweenHandle::Unstarted() const {
    detail::TweenCore* core = Core();
    if (!core || core->started) return nullptr;
    // A held tween counts as started once any sequence around it has, however deeply nested.
    for (const detail::TweenCore* p = core->parent; p; p = p->parent) {
        if (p->started) return nullptr;
    }
    return core;
}

bool TweenHandle::IsActive() const { return Core() != nullptr; }

bool TweenHandle::IsPlaying() const {
    const detail::TweenCore* core = Core();
    return core && !core->paused && !core->complete;
}

bool TweenHandle::IsComplete() const {
    const detail::TweenCore* core = Core();
    return core && core->complete;
}

float TweenHandle::Duration(bool includeLoops) const {
    const detail::TweenCore* core = Core();
    if (!core) return 0;
    return static_cast<float>(includeLoops ? core->Total() : core->duration);
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const detail::TweenCore* core = Core();
    if (!core) return 0;
    if (includeLoops || core->duration <= 0) return static_cast<float>(core->elapsed);
    // At the end the subtraction below would give 0: duration 2 with 3 loops has elapsed 6 and 3
    // completed loops. Midway, elapsed 5 gives 5 - 2 * 2 = 1.
    if (core->complete) return static_cast<float>(core->duration);
    const double inLoop = core->elapsed - core->duration * CompletedLoops();
    return static_cast<float>(inLoop);
}

int TweenHandle::CompletedLoops() const {
    const detail::TweenCore* core = Core();
    if (!core) return 0;
    if (core->complete) return core->EffectiveLoops();
    if (core->duration <= 0) return 0;
    return static_cast<int>(core->elapsed / core->duration);
}

void TweenHandle::Kill(bool complete) {
    detail::TweenCore* core = Core();
    // A held tween is left alone, since its sequence decides where it stands in time.
    if (!core || core->parent) return;
    if (complete) {
        core->Finish(true);
    } else {
        core->killed = true;
    }
    core->manager->NoteKilled();
}

void TweenHandle::Complete() {
    detail::TweenCore* core = Core();
    if (!core || core->parent) return;
    core->Finish(false);
    // With auto-kill off the finished tween keeps its slot, so the manager has nothing to clear
    // away.
    if (core->killed) core->manager->NoteKilled();
}

void TweenHandle::Pause() {
    detail::TweenCore* core = Core();
    if (core && !core->parent) core->paused = true;
}

void TweenHandle::Play() {
    detail::TweenCore* core = Core();
    if (core && !core->parent) core->paused = false;
}

void TweenHandle::ApplyEase(Ease ease) {
    if (detail::TweenCore* core = Core()) core->ease = ease;
}

void TweenHandle::ApplyDelay(float seconds) {
    if (detail::TweenCore* core = Unstarted()) {
        if (core->parent) return;  // its room in the sequence is already taken
        core->delay = seconds < 0 ? 0 : seconds;
    }
}

void TweenHandle::ApplyLoops(int loops, LoopType type) {
    detail::TweenCore* core = Unstarted();
    if (!core || core->parent) return;
    core->loops = loops;
    core->loopType = type;
}

void TweenHandle::ApplyUpdate(TweenUpdate update) {
    // The manager compares this on each pass, so a running tween can change clocks.
    if (detail::TweenCore* core = Core()) core->update = update;
}

void TweenHandle::ApplyAutoKill(bool autoKill) {
    if (detail::TweenCore* core = Core()) core->autoKill = autoKill;
}

void TweenHandle::ApplyOnComplete(std::function<void()> callback) {
    if (detail::TweenCore* core = Core()) core->onComplete = std::move(callback);
}

void TweenHandle::ApplyLink(const Object& link) {
    if (detail::TweenCore* core = Core()) core->SetLink(link);
}

}  // namespace host
