#include "host/core/World.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <span>

#include "host/tween/TweenManager.h"

namespace host {
namespace {

thread_local World* activeWorld = nullptr;

// Same slack as the routine waits: a due time reached up to rounding counts as reached.
constexpr double kTimeSlack = 1e-9;
// Longest game time the fixed steps catch up on in one frame.
constexpr double kMaxCatchUp = 1.0 / 3.0;

// A frame's worth of made or destroyed objects passes through a few lists that are swapped out
// while hooks run (hooks may add to them). Their buffers are handed back and forth instead of
// being allocated anew each frame.
template <class T>
std::vector<T> Spare(std::vector<T>& spare) {
    return std::move(spare);  // leaves `spare` empty
}
template <class T>
void Keep(std::vector<T>& spare, std::vector<T>&& used) {
    used.clear();
    if (used.capacity() > spare.capacity()) spare = std::move(used);
}

// Destroyed objects and unscheduled hooks leave holes that are swept out in bulk, keeping the
// order of what stays. The object list is swept once its holes are an eighth of it (and more than
// a few): a sweep every size / 64 frames at 8 destroys a frame. Hook lists are walked every frame:
// each hole a pass meets costs a mispredicted skip (holes lie at random), and a sweep a store into
// every component behind the first hole. A list whose components fit in the caches is swept once
// its holes reach sqrt(size) (a pass over 1,000 hooks meets ~16 holes on average, a sweep every
// four frames at 8 destroys a frame); a long one, whose sweep fetches each component from memory,
// once they reach 4 * sqrt(size) (a pass over 100,000 meets ~630).
constexpr std::size_t kFewHoles = 8;
// From about this many entries a list's components no longer stay in the caches between passes.
constexpr std::size_t kLongList = 16384;

bool SweepDue(std::size_t holes, std::size_t size) { return holes >= kFewHoles && 8 * holes >= size; }
bool HookSweepDue(std::size_t holes, std::size_t size) {
    return holes >= kFewHoles && holes * holes >= (size < kLongList ? 1 : 16) * size;
}

// The tag lists are sorted by `before`, the order a world scan visits them in. Most additions are
// the newest object's and most removals the newest or a lookup away.
template <class T, class Before>
void InsertSorted(std::vector<T*>& list, T* item, Before before) {
    if (list.empty() || before(list.back(), item)) {
        list.push_back(item);
    } else {
        list.insert(std::upper_bound(list.begin(), list.end(), item, before), item);
    }
}
template <class T, class Before>
void EraseSorted(std::vector<T*>& list, T* item, Before before) {
    if (!list.empty() && list.back() == item) {
        list.pop_back();
        return;
    }
    const auto at = std::lower_bound(list.begin(), list.end(), item, before);
    if (at != list.end() && *at == item) list.erase(at);
}

template <class F>
void EachInSubtree(GameObject& g, const F& f) {
    f(g);
    for (Transform* child : g.GetTransform().Children()) EachInSubtree(child->GetGameObject(), f);
}

struct ActiveScope {
    explicit ActiveScope(World* w) : previous(activeWorld) { activeWorld = w; }
    ~ActiveScope() { activeWorld = previous; }
    World* previous;
};

}  // namespace

World::World() : _tweens(std::make_unique<TweenManager>()) {
    _previousActive = activeWorld;
    activeWorld = this;
    for (std::size_t i = 0; i < std::size(_modules); ++i) {
        if (auto factory = WorldModule::FactoryFor(static_cast<ModuleSlot>(i))) _modules[i] = factory(*this);
    }
}

void World::SetModule(ModuleSlot slot, std::unique_ptr<WorldModule> module) {
    _modules[static_cast<std::size_t>(slot)] = std::move(module);
}

template <class F>
void World::EachModule(F f) {
    // Named as the profile shows each module's work.
    static constexpr const char* kNames[] = {"scenes", "input", "physics", "navigation", "storage", "analytics"};
    static_assert(std::size(kNames) == static_cast<std::size_t>(ModuleSlot::Count));
    for (std::size_t i = 0; i < std::size(_modules); ++i) {
        if (!_modules[i]) continue;
        const FrameProfile::Scope scope(_profile, kNames[i]);
        f(*_modules[i]);
    }
}

World::~World() {
    ActiveScope scope(this);
    ++_tearingDown;
    for (const auto& o : Objects()) {
        if (!o->GetTransform().Parent()) Destroy(o.get());
    }
    DestroyPending();
    _objects.clear();
    // Modules outlive the objects: destruction hooks of colliders and agents still reach them.
    for (auto it = std::rbegin(_modules); it != std::rend(_modules); ++it) it->reset();
    activeWorld = _previousActive == this ? nullptr : _previousActive;
}

World* World::Active() { return activeWorld; }

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    auto made = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& o = *made;
    o._scene = _activeScene;
    o._slot = static_cast<std::uint32_t>(_objects.size());
    o._serial = _objectsMade++;
    _objects.push_back(std::move(made));
    if (parent) {
        o._transform._parent = parent;
        parent->_children.push_back(&o._transform);
    }
    const bool active = parent == nullptr || parent->GetGameObject().ActiveInHierarchy();
    if (_batchDepth == 0) {
        o._activeInHierarchy = active;  // nothing on it to wake yet
    } else {
        o.Activate(active);  // queued, so the batch wakes objects in creation order
    }
    return o;
}

void World::Activated(GameObject& object) {
    if (_batchDepth > 0) {
        if (!object._wakePending) {
            object._wakePending = true;
            _batched.push_back(Ref<GameObject>(object));
        }
        return;
    }
    // Components may be added from Awake: index, do not iterate.
    for (std::size_t i = 0; i < object._components.size(); ++i) Wake(*object._components[i]);
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (c._awoken && c._enabled && !c._on && object._activeInHierarchy && !c.IsDestroying()) TurnOn(c);
    }
}

void World::BeginBatch() { ++_batchDepth; }

void World::EndBatch() {
    if (_batchDepth == 0 || --_batchDepth > 0) return;
    std::vector<Ref<GameObject>> batched;
    batched.swap(_batched);
    for (const auto& ref : batched) {
        if (GameObject* o = ref.Get()) o->_wakePending = false;
    }
    for (const auto& ref : batched) {
        GameObject* o = ref.Get();
        if (!o || !o->_activeInHierarchy) continue;
        for (std::size_t i = 0; i < o->_components.size(); ++i) Wake(*o->_components[i]);
    }
    for (const auto& ref : batched) {
        GameObject* o = ref.Get();
        if (!o || !o->_activeInHierarchy) continue;
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            if (c._awoken && c._enabled && !c._on && !c.IsDestroying()) TurnOn(c);
        }
    }
}

void World::ReportFailure(Component& c, std::string_view where, std::string_view what) {
    _log.LogError(std::string(where) + " of " + c.Type().Name() + " on '" + c.GetGameObject().Name() + "': " +
                      std::string(what),
                  &c.GetGameObject());
}

void World::Wake(Component& c) {
    if (c._awoken) return;
    c._awoken = true;
    Schedule(c);
    if (c._hooks & kHookAwake) Guarded(c, "Awake", [&] { c.Awake(); });
}

void World::TurnOn(Component& c) {
    c._on = true;
    Changed();
    if (!c._started) _pendingStart.push_back(Ref<Component>(c));
    if (c._hooks & kHookOnEnable) Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void World::TurnOff(Component& c) {
    c._on = false;
    Changed();
    if (c._hooks & kHookOnDisable) Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::Schedule(Component& c) {
    for (int k = 0; k < 3; ++k) {
        if ((c._hooks & (1u << k)) && c._listIndex[k] < 0) {
            c._listIndex[k] = static_cast<std::int32_t>(_lists[k].size());
            _lists[k].push_back(&c);
        }
    }
}

void World::Unschedule(Component& c) {
    for (int k = 0; k < 3; ++k) {
        if (c._listIndex[k] >= 0) {
            _lists[k][static_cast<std::size_t>(c._listIndex[k])] = nullptr;
            c._listIndex[k] = -1;
            ++_listHoles[k];
            _needsCompact = true;
        }
    }
}

void World::RunStarts() {
    // Starts may create components that need starting too.
    while (!_pendingStart.empty()) {
        std::vector<Ref<Component>> pending = Spare(_startSpare);
        pending.swap(_pendingStart);
        for (const auto& ref : pending) {
            Component* c = ref.Get();
            if (!c || c->_started || !c->_on) continue;
            c->_started = true;
            if (c->_hooks & kHookStart) Guarded(*c, "Start", [c] { c->Start(); });
        }
        Keep(_startSpare, std::move(pending));
    }
}

namespace {

// Components lie wherever they were allocated, and objects made and freed over time scatter
// them: a long list asks for the memory of the components a few places ahead while the current
// one runs. A short one is in the cache anyway, and asking would only cost.
constexpr std::size_t kPrefetchAhead = 16;

template <bool Prefetch, class Hook>
void RunEach(std::vector<Component*>& list, Hook& hook) {
    // The list may grow while it runs; newcomers have not started and are skipped.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c) {
            // A run of holes: nothing runs meanwhile, so the list stays as it is.
            Component* const* data = list.data();
            const std::size_t n = list.size();
            do ++i;
            while (i < n && !data[i]);
            if (i == n) break;
            c = data[i];
        }
        if (Prefetch && i + kPrefetchAhead < list.size()) __builtin_prefetch(list[i + kPrefetchAhead]);
        if (c->IsActiveAndEnabled()) hook(*c);
    }
}

template <class Hook>
void RunList(std::vector<Component*>& list, Hook hook) {
    if (list.size() >= kLongList) {
        RunEach<true>(list, hook);
    } else {
        RunEach<false>(list, hook);
    }
}

}  // namespace

void World::FixedSteps() {
    // Never catch up more than a few steps' worth, but always allow at least one step.
    const double cap = std::max<double>(kMaxCatchUp, _time._fixedDeltaTime);
    _time._fixedAccumulator = std::min(_time._fixedAccumulator + _time._deltaTime, cap);
    while (_time._fixedAccumulator + kTimeSlack >= _time._fixedDeltaTime) {
        const float step = _time._fixedDeltaTime;
        _time._fixedAccumulator -= step;
        _time._fixedTime += step;
        _time._inFixedStep = true;
        RunStarts();
        RunList(_lists[1], [this](Component& c) {
            if (c._started) Guarded(c, "FixedUpdate", [&] { c.FixedUpdate(); });
        });
        {
            const FrameProfile::Scope tweens(_profile, "tweens");
            _tweens->Update(TweenUpdate::Fixed, step);
        }
        EachModule([step](WorldModule& m) { m.FixedStep(step); });
        {
            const FrameProfile::Scope routines(_profile, "routines");
            _routines.RunFixed();
        }
        _time._inFixedStep = false;
    }
}

void World::Step() {
    ActiveScope scope(this);
    struct FrameEnd {
        FrameProfile* profile;
        ~FrameEnd() {
            if (profile) profile->EndFrame();
        }
    } frameEnd{_profile};
    const FrameProfile::Scope frame(_profile, "frame loop");
    _time._frameCount++;
    _time._unscaledDeltaTime = _time._frameTime;
    _time._deltaTime = _time._frameTime * _time._timeScale;
    _time._time += _time._deltaTime;
    _time._unscaledTime += _time._frameTime;
    _log.SetFrame(_time._frameCount);

    EachModule([](WorldModule& m) { m.FrameStart(); });

    RunStarts();
    FixedSteps();

    EachModule([](WorldModule& m) { m.PollInput(); });
    RunStarts();
    RunList(_lists[0], [this](Component& c) {
        if (c._started) Guarded(c, "Update", [&] { c.Update(); });
    });
    EachModule([dt = _time._deltaTime](WorldModule& m) { m.AfterUpdate(dt); });
    {
        const FrameProfile::Scope routines(_profile, "routines");
        _routines.RunFrame();
    }
    RunDelayedCalls();
    RunDelayedDestroys();
    {
        const FrameProfile::Scope tweens(_profile, "tweens");
        _tweens->Update(TweenUpdate::Normal, _time._deltaTime);
        _tweens->Update(TweenUpdate::Realtime, _time._unscaledDeltaTime);
    }
    RunList(_lists[2], [this](Component& c) {
        if (c._started) Guarded(c, "LateUpdate", [&] { c.LateUpdate(); });
    });
    {
        const FrameProfile::Scope tweens(_profile, "tweens");
        _tweens->Update(TweenUpdate::Late, _time._deltaTime);
    }
    {
        const FrameProfile::Scope routines(_profile, "routines");
        _routines.RunEndOfFrame();
    }
    const FrameProfile::Scope destruction(_profile, "destruction");
    DestroyPending();
}

void World::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void World::StepSeconds(double seconds) {
    const double until = _time._unscaledTime + seconds - kTimeSlack;
    while (_time._unscaledTime < until) Step();
}

void World::Quit() {
    ActiveScope scope(this);
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        if (!_objects[i]) continue;
        GameObject& o = *_objects[i];
        for (std::size_t k = 0; k < o._components.size(); ++k) {
            Component& c = *o._components[k];
            if (c._awoken) Guarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); });
        }
    }
}

void World::Destroy(Object* object, float delay) {
    if (!object || object->IsDestroying()) return;
    if (delay > 0) {
        _delayedDestroys.push_back(DelayedDestroy{Ref<Object>(object), _time._time + delay});
        return;
    }
    if (object->_kind == Object::Kind::Transform) object = &static_cast<Transform*>(object)->GetGameObject();
    if (object->_kind == Object::Kind::GameObject) {
        // Mark the whole subtree so everyone sees it as going away this frame.
        const auto mark = [](GameObject& g) {
            g._destroying = true;
            for (const auto& c : g._components) c->_destroying = true;
        };
        auto& g = *static_cast<GameObject*>(object);
        if (g._transform._children.empty()) {
            mark(g);
        } else {
            EachInSubtree(g, mark);
        }
    } else {
        object->_destroying = true;
    }
    _pendingDestroy.push_back(Ref<Object>(object));
}

void World::RunDelayedDestroys() {
    if (_delayedDestroys.empty()) return;
    std::vector<DelayedDestroy> due;
    for (auto it = _delayedDestroys.begin(); it != _delayedDestroys.end();) {
        if (it->due <= _time._time + kTimeSlack) {
            due.push_back(*it);
            it = _delayedDestroys.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& d : due) {
        if (Object* o = d.target.Get()) Destroy(o);
    }
}

void World::DestroyPending() {
    while (!_pendingDestroy.empty()) {
        std::vector<Ref<Object>> pending = Spare(_destroySpare);
        pending.swap(_pendingDestroy);
        for (const auto& ref : pending) {
            Object* o = ref.Get();
            if (!o) continue;
            if (o->_kind == Object::Kind::GameObject) {
                if (auto* g = static_cast<GameObject*>(o); !g->_dead) DestroyNow(*g);
            } else if (o->_kind == Object::Kind::Component) {
                DestroyComponentNow(*static_cast<Component*>(o));
            }
        }
        Keep(_destroySpare, std::move(pending));
        Compact();
    }
    if (_needsCompact) Compact();
}

void World::DestroyNow(GameObject& object) {
    // Depth first in child order; a lone object (the usual case) needs no list.
    GameObject* single[] = {&object};
    std::vector<GameObject*> many;
    std::span<GameObject*> subtree = single;
    if (!object._transform.Children().empty()) {
        std::vector<GameObject*> stack{&object};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            many.push_back(g);
            const auto& kids = g->_transform.Children();
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
        }
        subtree = many;
    }
    for (GameObject* g : subtree) {
        g->_destroying = true;
        for (const auto& c : g->_components) {
            c->_destroying = true;
            if (c->_on) TurnOff(*c);
        }
    }
    for (GameObject* g : subtree) {
        for (std::size_t i = 0; i < g->_components.size(); ++i) {
            Component& c = *g->_components[i];
            if (c._awoken && (c._hooks & kHookOnDestroy)) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
    }
    for (GameObject* g : subtree) {
        for (const auto& c : g->_components) {
            if (!c->_routines.empty()) _routines.StopAll(*c);
            Unschedule(*c);
        }
        for (const auto& c : g->_components) Unindex(*c);
        Untag(*g);
        g->_dead = true;
        g->_activeInHierarchy = false;
        _deadObjects.push_back(g);
    }
    if (Transform* parent = object._transform._parent) {
        auto& siblings = parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &object._transform));
        object._transform._parent = nullptr;
    }
    _needsCompact = true;
}

void World::DestroyComponentNow(Component& c) {
    GameObject& owner = *c._gameObject;
    if (owner._dead) return;
    if (c._on) TurnOff(c);
    if (c._awoken && (c._hooks & kHookOnDestroy)) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    _routines.StopAll(c);
    Unschedule(c);
    Unindex(c);
    auto& list = owner._components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void World::Compact() {
    _needsCompact = false;
    for (int k = 0; k < 3; ++k) {
        auto& list = _lists[k];
        if (!HookSweepDue(_listHoles[k], list.size())) continue;
        // What lies before the first hole stays where it is.
        std::size_t w = 0;
        while (w < list.size() && list[w]) ++w;
        // Without a branch on the holes (they lie at random): a hole's place is written to a scratch.
        std::int32_t scratch;
        for (std::size_t r = w; r < list.size(); ++r) {
            Component* c = list[r];
            *(c ? &c->_listIndex[k] : &scratch) = static_cast<std::int32_t>(w);
            list[w] = c;
            w += c != nullptr;
        }
        list.resize(w);
        _listHoles[k] = 0;
    }
    // Freed in creation order, as the objects were made.
    std::sort(_deadObjects.begin(), _deadObjects.end(), SlotBefore);
    std::vector<GameObject*> dead = Spare(_deadSpare);
    dead.swap(_deadObjects);
    for (GameObject* g : dead) {
        _objects[g->_slot].reset();
        ++_objectHoles;
    }
    Keep(_deadSpare, std::move(dead));
    if (!SweepDue(_objectHoles, _objects.size())) return;
    const auto first = static_cast<std::size_t>(std::find(_objects.begin(), _objects.end(), nullptr) - _objects.begin());
    std::erase(_objects, nullptr);
    for (std::size_t i = first; i < _objects.size(); ++i) _objects[i]->_slot = static_cast<std::uint32_t>(i);
    _objectHoles = 0;
}

void World::UnloadScene(int handle) {
    // OnDisable and OnDestroy may create objects while the scene goes (debris, effects): they
    // are made in the scene being unloaded and go with it, so walk snapshots until none is left.
    constexpr int kMaxRounds = 64;
    ++_tearingDown;
    for (int round = 0;; ++round) {
        std::vector<Ref<GameObject>> roots;
        for (const auto& o : Objects()) {
            if (!o->_dead && !o->_transform.Parent() && o->_scene == handle && !o->_surviveLoads) roots.emplace_back(o.get());
        }
        if (roots.empty()) break;
        if (round == kMaxRounds) {
            _log.LogError("UnloadScene: destruction hooks keep creating objects; " + std::to_string(roots.size()) +
                          " left to the end of the frame");
            for (const auto& r : roots) Destroy(r.Get());
            break;
        }
        for (const auto& r : roots) {
            if (GameObject* o = r.Get(); o && !o->_dead) DestroyNow(*o);
        }
    }
    --_tearingDown;
    Compact();
}

std::uint32_t World::NewIndexKey() {
    static std::atomic<std::uint32_t> next{0};
    return next++;
}

std::uint32_t World::NewRememberedKey() {
    static std::atomic<std::uint32_t> next{0};
    return next++;
}

World::TypeIndex& World::IndexFor(std::uint32_t key, bool (*matches)(const Component&)) const {
    if (key < _typeIndexes.size() && _typeIndexes[key]) return *_typeIndexes[key];
    if (key >= _typeIndexes.size()) _typeIndexes.resize(key + 1);
    auto& index = _typeIndexes[key];
    index = std::make_unique<TypeIndex>();
    index->matches = matches;
    for (const auto& o : Objects()) {
        if (o->_dead) continue;
        for (const auto& c : o->_components) {
            if (!matches(*c)) continue;
            c->_indexAt = static_cast<std::uint32_t>(index->entries.size());
            index->entries.push_back({o->_serial, c->_order, c.get()});
        }
    }
    _indexList.push_back(index.get());
    _indexesByType.clear();
    return *index;
}

const std::vector<World::TypeIndex*>& World::IndexesOf(const Component& c) const {
    const std::uint32_t serial = (c._type ? *c._type : c.Type()).Serial();
    if (serial >= _indexesByType.size()) _indexesByType.resize(serial + 1);
    TypeIndexes& type = _indexesByType[serial];
    if (!type.known) {
        type.known = true;
        for (TypeIndex* index : _indexList) {
            if (index->matches(c)) type.indexes.push_back(index);
        }
    }
    return type.indexes;
}

bool World::SlotBefore(const GameObject* a, const GameObject* b) { return a->_slot < b->_slot; }

void World::Index(Component& c) {
    Changed();
    if (_indexList.empty()) return;
    const TypeIndex::Entry entry{c._gameObject->_serial, c._order, &c};
    for (TypeIndex* index : IndexesOf(c)) {
        auto& entries = index->entries;
        // Usually the newest object's: it goes last. One that goes between others leaves the
        // places of those after it stale; they are found by their key then.
        if (entries.empty() || entries.back() < entry) {
            c._indexAt = static_cast<std::uint32_t>(entries.size());
            entries.push_back(entry);
        } else {
            entries.insert(std::upper_bound(entries.begin(), entries.end(), entry), entry);
        }
    }
}

void World::Unindex(Component& c) {
    Changed();
    if (_indexList.empty()) return;
    const TypeIndex::Entry entry{c._gameObject->_serial, c._order, &c};
    for (TypeIndex* index : IndexesOf(c)) {
        auto& entries = index->entries;
        if (!entries.empty() && entries.back().member == &c) {
            entries.pop_back();
            continue;
        }
        // Its place as last seen (in this index, or in another one it is in), else by its key.
        auto at = entries.begin() + std::min<std::size_t>(c._indexAt, entries.size());
        if (at == entries.end() || at->member != &c) {
            at = std::lower_bound(entries.begin(), entries.end(), entry);
            if (at == entries.end() || at->member != &c) continue;
        }
        at->member = nullptr;
        if (HookSweepDue(++index->holes, entries.size())) {
            std::size_t w = 0;
            for (const TypeIndex::Entry& e : entries) {
                if (!e.member) continue;
                e.member->_indexAt = static_cast<std::uint32_t>(w);
                entries[w++] = e;
            }
            entries.resize(w);
            index->holes = 0;
        }
    }
}

void World::TakeMovedTransforms(std::vector<Transform*>& out) {
    out.clear();
    for (Transform* t : _movedTransforms) {
        if (!t) continue;
        t->_movedSlot = -1;
        out.push_back(t);
    }
    _movedTransforms.clear();
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.GetTransform().Root().GetGameObject();
    root._surviveLoads = true;
    root._scene = 0;
}

namespace {

constexpr std::string_view kUntagged = "Untagged";

}  // namespace

void World::Tag(GameObject& o) {
    if (o._tag != _untagged) InsertSorted(o._tag->second, &o, SlotBefore);
}

void World::Untag(GameObject& o) {
    if (o._tag != _untagged) EraseSorted(o._tag->second, &o, SlotBefore);
}

template <class F>
void World::EachActiveWithTag(std::string_view tag, F f) const {
    if (tag == kUntagged) {
        for (const auto& o : Objects()) {
            if (o->ActiveInHierarchy() && o->CompareTag(tag) && f(o.get())) return;
        }
        return;
    }
    auto it = _tags.find(std::string(tag));
    if (it == _tags.end()) return;
    for (GameObject* o : it->second) {
        if (o->ActiveInHierarchy() && f(o)) return;
    }
}

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    EachActiveWithTag(tag, [&](GameObject* o) { return (found = o) != nullptr; });
    return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    EachActiveWithTag(tag, [&](GameObject* o) {
        found.push_back(o);
        return false;
    });
    return found;
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& o : Objects()) {
        if (o->ActiveInHierarchy() && o->Name() == name) return o.get();
    }
    return nullptr;
}

void World::AddDelayedCall(Component& c, std::string_view name, float seconds, float repeat) {
    if (!c.Type().FindOperation(name)) {
        _log.LogWarning("Invoke: " + c.Type().Name() + " has no operation \"" + std::string(name) + "\"",
                        &c.GetGameObject());
        return;
    }
    _delayedCalls.push_back(DelayedCall{Ref<Component>(c), std::string(name), _time._time + seconds, repeat,
                                        _time._frameCount, _callOrder++});
}

void World::CancelDelayedCalls(const Component& c, std::string_view name, bool all) {
    if (_runningCalls) _cancelledDuringRun.push_back(DelayedCall{Ref<Component>(const_cast<Component&>(c)), all ? std::string() : std::string(name), 0, all ? 1.0f : -1.0f, 0, 0});
    std::erase_if(_delayedCalls, [&](const DelayedCall& d) {
        return d.target.Get() == &c && (all || d.name == name);
    });
}

bool World::HasDelayedCall(const Component& c, std::string_view name, bool all) const {
    return std::any_of(_delayedCalls.begin(), _delayedCalls.end(), [&](const DelayedCall& d) {
        return d.target.Get() == &c && (all || d.name == name);
    });
}

void World::RunDelayedCalls() {
    if (_delayedCalls.empty()) return;
    std::erase_if(_delayedCalls, [](const DelayedCall& d) { return !d.target; });
    // Due calls run in due-time order; a call scheduled during this pass waits for a later frame.
    std::vector<DelayedCall> due;
    for (auto it = _delayedCalls.begin(); it != _delayedCalls.end();) {
        if (it->due <= _time._time + kTimeSlack && it->frame < _time._frameCount) {
            due.push_back(*it);
            it = _delayedCalls.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    _runningCalls = true;
    _cancelledDuringRun.clear();
    for (DelayedCall& d : due) {
        Component* c = d.target.Get();
        if (!c) continue;
        // A call cancelled by an earlier call of this pass does not run.
        const bool cancelled = std::any_of(_cancelledDuringRun.begin(), _cancelledDuringRun.end(), [&](const DelayedCall& x) {
            return x.target == d.target && (x.repeat > 0 || x.name == d.name);
        });
        if (cancelled) continue;
        if (d.repeat >= 0) {
            _delayedCalls.push_back(DelayedCall{d.target, d.name, d.due + std::max(d.repeat, 1e-4f), d.repeat,
                                                _time._frameCount - 1, _callOrder++});
        }
        if (const auto* op = c->Type().FindOperation(d.name)) Guarded(*c, d.name.c_str(), [&] { (*op)(*c); });
    }
    _runningCalls = false;
}

}  // namespace host
