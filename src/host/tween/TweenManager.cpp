/*
 * Owns the tweens in numbered slots and advances them on each pass of their clock. Add() lists a
 * new tween as pending, the next Update() of whichever clock moves it to the running list, and a
 * killed one is merely marked until Compact() unlists it and Release() frees its slot. While
 * `_busy` is above zero a pass is walking the lists, so Compact() has to wait; `_dirty` remembers
 * that it is due.
 */
#include "host/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "host/tween/SequenceCore.h"
#include "host/tween/TweenCore.h"

namespace host {
namespace {

// Live managers by serial, so that a handle never reaches into a world that is gone.
struct ManagerRegistry {
    std::vector<std::pair<std::uint32_t, TweenManager*>> live;
    std::uint32_t nextSerial = 1;
};

ManagerRegistry& Registry() {
    // Built on first use, so a manager created during static initialisation finds it ready.
    static ManagerRegistry registry;
    return registry;
}

}  // namespace

TweenManager::TweenManager() : _serial(Registry().nextSerial++) { Registry().live.emplace_back(_serial, this); }

TweenManager::~TweenManager() {
    auto& live = Registry().live;
    // The destructor body runs before the slots are destroyed, so a handle used while they go
    // already finds no manager.
    std::erase_if(live, [this](const auto& entry) { return entry.second == this; });
}

TweenManager* TweenManager::Find(std::uint32_t serial) {
    for (const auto& [s, manager] : Registry().live) {
        if (s == serial) return manager;
    }
    return nullptr;
}

detail::TweenId TweenManager::Add(std::unique_ptr<detail::TweenCore> core) {
    std::uint32_t slot;
    if (_free.empty()) {
        slot = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    } else {
        slot = _free.back();
        _free.pop_back();
    }
    core->manager = this;
    core->slot = slot;
    _pending.push_back(core.get());
    _slots[slot].core = std::move(core);
    // The generation ties the handle to this occupant: once Release() raises it, say from 4 to 5,
    // a handle holding 4 no longer resolves, even if the slot is reused.
    return detail::TweenId{_serial, slot, _slots[slot].generation};
}

detail::TweenCore* TweenManager::Resolve(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= _slots.size()) return nullptr;
    const Slot& s = _slots[slot];
    return s.generation == generation ? s.core.get() : nullptr;
}

void TweenManager::Update(TweenUpdate kind, float deltaTime) {
    if (!_pending.empty()) {
        _running.insert(_running.end(), _pending.begin(), _pending.end());
        _pending.clear();
    }
    ++_busy;
    // Tweens made by callbacks go to _pending, so the list does not move under us.
    const std::size_t n = _running.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::TweenCore* c = _running[i];
        // Killed tweens stay listed until Compact(), and those taken into a sequence are driven by
        // it.
        if (c->update != kind || c->killed || c->parent) continue;
        c->Advance(deltaTime);
        if (c->killed) _dirty = true;
    }
    --_busy;
    if (_dirty && _busy == 0) Compact();
}

std::size_t TweenManager::Count() const {
    auto live = [](const detail::TweenCore* c) { return !c->killed && !c->parent; };
    return static_cast<std::size_t>(std::count_if(_running.begin(), _running.end(), live) +
                                    std::count_if(_pending.begin(), _pending.end(), live));
}

void TweenManager::KillAll(bool complete) {
    ++_busy;
    for (auto* list : {&_running, &_pending}) {
        // Completing runs callbacks that may add tweens: index, and leave newcomers alone.
        const std::size_t n = list->size();
        for (std::size_t i = 0; i < n; ++i) {
            detail::TweenCore* c = (*list)[i];
            if (c->killed || c->parent) continue;
            if (complete) {
                c->Finish(true);
            } else {
                c->killed = true;
            }
        }
    }
    --_busy;
    _dirty = true;
    if (_busy == 0) Compact();
}

int TweenManager::Kill(const Object& target, bool complete) {
    int killed = 0;
    ++_busy;
    for (auto* list : {&_running, &_pending}) {
        const std::size_t n = list->size();
        for (std::size_t i = 0; i < n; ++i) {
            detail::TweenCore* c = (*list)[i];
            if (c->killed || c->parent || !c->Targets(target)) continue;
            ++killed;
            if (complete) {
                c->Finish(true);
            } else {
                c->killed = true;
            }
        }
    }
    --_busy;
    if (killed) _dirty = true;
    // `_dirty` may also stem from an earlier kill whose clean-up had to wait, so it is tested
    // apart from the count.
    if (_dirty && _busy == 0) Compact();
    return killed;
}

void TweenManager::Release(detail::TweenCore& core) {
    if (core.IsSequence()) {
        // Children go first, while the sequence that lists them still exists; each has a slot of
        // its own.
        for (detail::TweenCore* child : static_cast<detail::SequenceCore&>(core).Children()) Release(*child);
    }
    Slot& s = _slots[core.slot];
    ++s.generation;
    _free.push_back(core.slot);
    s.core.reset();
}

void TweenManager::Compact() {
    _dirty = false;
    std::vector<detail::TweenCore*> dead;
    for (auto* list : {&_running, &_pending}) {
        std::erase_if(*list, [&dead](detail::TweenCore* c) {
            // Unlisted but not released: its slot keeps it until its sequence is released.
            if (c->parent) return true;
            if (!c->killed) return false;
            dead.push_back(c);
            return true;
        });
    }
    // Releasing waits until both lists are purged, so neither still points at a freed tween.
    for (detail::TweenCore* c : dead) Release(*c);
}

}  // namespace host
