#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/core/Component.h"
#include "host/core/FrameProfile.h"
#include "host/core/GameObject.h"
#include "host/core/RoutineScheduler.h"
#include "host/core/Time.h"
#include "host/core/WorldModule.h"
#include "host/services/Logger.h"
#include "host/services/Random.h"

namespace host {

class TweenManager;

/// The live objects of a world in creation order: a view that skips the slots destroyed objects
/// leave behind until the world sweeps them out in bulk.
class ObjectList {
public:
    using Slots = std::vector<std::unique_ptr<GameObject>>;
    class Iterator {
    public:
        Iterator(Slots::const_iterator at, Slots::const_iterator end) : _at(at), _end(end) { Skip(); }
        const std::unique_ptr<GameObject>& operator*() const { return *_at; }
        Iterator& operator++() {
            ++_at;
            Skip();
            return *this;
        }
        bool operator==(const Iterator& other) const { return _at == other._at; }

    private:
        void Skip() {
            while (_at != _end && !*_at) ++_at;
        }
        Slots::const_iterator _at, _end;
    };

    ObjectList(const Slots& slots, std::size_t holes) : _slots(slots), _holes(holes) {}
    Iterator begin() const { return {_slots.begin(), _slots.end()}; }
    Iterator end() const { return {_slots.end(), _slots.end()}; }
    std::size_t size() const { return _slots.size() - _holes; }
    bool empty() const { return size() == 0; }

private:
    const Slots& _slots;
    std::size_t _holes;
};

/// One running game: the objects of the loaded scenes, the clock and the frame loop, and the
/// services the components reach through GetWorld().
///
/// Frame order (Step):
///  1. modules' FrameStart: a pending scene load is applied (unload, load, Awake/OnEnable of the new
///     objects, navigation bake, loaded notice);
///  2. Start for components not yet started; then, while the accumulator holds a fixed step:
///     FixedUpdate, fixed-step tweens, the physics step with its contact callbacks, routines
///     waiting for the fixed step;
///  3. input (modules' PollInput: keys, timelines, the autopilot); Start for components not yet
///     started; Update; navigation agents move (modules' AfterUpdate); routines waiting a frame,
///     game or real seconds or a condition; delayed calls and delayed destroys that are due; normal
///     and real-time tweens; LateUpdate; late tweens (manual tweens move only when told);
///  4. end of frame: routines waiting for it; destruction of what was destroyed this frame.
/// Components get FixedUpdate/Update/LateUpdate only after their Start ran; a component created
/// during Update starts in the next frame.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world being stepped, or the most recently created one still alive. Static lookups of
    /// the game (singleton instances) go through it.
    static World* Active();

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    RoutineScheduler& Routines() { return _routines; }
    TweenManager& Tweens() { return *_tweens; }
    Random& GetRandom() { return _random; }
    Logger& GetLog() { return _log; }
    /// Measures the phases of every frame into `profile` until set to nullptr; it must outlive
    /// that. Costs nothing while unset.
    void SetProfile(FrameProfile* profile) { _profile = profile; }
    FrameProfile* Profile() const { return _profile; }

    /// The world's module of type M (physics, navigation, scenes, input, storage, analytics).
    template <class M>
    M& Get() const {
        return static_cast<M&>(*_modules[static_cast<std::size_t>(M::kSlot)]);
    }
    /// Replaces a module (tests install in-memory storage or analytics this way).
    void SetModule(ModuleSlot slot, std::unique_ptr<WorldModule> module);

    /// A new active root object in the active scene (or under `parent`).
    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);

    /// Destroys a game object (with its children) or a component at the end of the frame, or at
    /// the end of the frame in which `delay` game seconds have passed.
    void Destroy(Object* object, float delay = 0);
    void Destroy(Object& object, float delay = 0) { Destroy(&object, delay); }

    /// Objects created inside the batch wake only when it closes: every Awake first, then every
    /// OnEnable, in creation order. Loaders use it so references resolve before hooks run.
    void BeginBatch();
    void EndBatch();

    /// Advances one frame (Time::FrameTime() of real time).
    void Step();
    void StepFrames(int frames);
    /// Steps until `seconds` more of real time have passed.
    void StepSeconds(double seconds);
    /// Calls OnApplicationQuit on every awake component.
    void Quit();

    /// Every live object (destroyed ones leave at the end of the frame), in creation order.
    ObjectList Objects() const { return {_objects, _objectHoles}; }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : Objects()) {
            if (!includeInactive && !o->ActiveInHierarchy()) continue;
            for (const auto& c : o->Components()) {
                auto* t = dynamic_cast<T*>(c.get());
                if (t && (includeInactive || t->Enabled())) return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& o : Objects()) {
            if (!includeInactive && !o->ActiveInHierarchy()) continue;
            for (const auto& c : o->Components()) {
                auto* t = dynamic_cast<T*>(c.get());
                if (t && (includeInactive || t->Enabled())) found.push_back(t);
            }
        }
        return found;
    }
    /// The same answers as FindObjectOfType / FindObjectsOfType from a per-type list kept current
    /// as components come and go: the cost grows with the number of T components, not with the
    /// world. For lookups made every frame or on every hit (main camera, managers, widgets); the
    /// first call for a type lists the world once.
    template <class T>
    T* FirstOfType(bool includeInactive = false) const {
        return FirstOfType<T>([](const T&) { return true; }, includeInactive);
    }
    /// The first T that also satisfies `wanted`.
    template <class T, class Wanted>
    T* FirstOfType(Wanted&& wanted, bool includeInactive = false) const {
        for (const TypeIndex::Entry& e : Indexed<T>()) {
            if (!e.member || !Counts(*e.member, includeInactive)) continue;
            T* t = AsIndexed<T>(e.member);
            if (wanted(*t)) return t;
        }
        return nullptr;
    }
    /// FirstOfType(wanted) remembered between calls, for a lookup asked many times a frame (the
    /// main camera, which every hit-point bar asks): a load until a component is added or removed,
    /// switched on or off, enabled or disabled, or an object is activated, deactivated or retagged
    /// (in a churning world, one search a frame). So `wanted` may read only those: components'
    /// state, objects' tags and activity. Each call site (each `wanted`) keeps its own answer.
    template <class T, class Wanted>
    T* RememberedFirstOfType(Wanted wanted) const {
        static const std::uint32_t key = NewRememberedKey();
        if (key < _remembered.size() && _remembered[key].version == _lookupVersion) {
            return static_cast<T*>(_remembered[key].answer);
        }
        return Remember<T>(key, wanted);
    }
    template <class T>
    std::vector<T*> AllOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const TypeIndex::Entry& e : Indexed<T>()) {
            if (e.member && Counts(*e.member, includeInactive)) found.push_back(AsIndexed<T>(e.member));
        }
        return found;
    }

    /// First active object with the tag, or nullptr. Tagged objects are listed by tag, so this
    /// costs in proportion to the objects with that tag.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    /// First active object with the name, or nullptr.
    GameObject* Find(std::string_view name) const;

    /// Moves `out` the watched transforms (see Transform::AddWatcher) whose world pose or layer
    /// changed since the last call, in the order they first changed, and starts a new list.
    void TakeMovedTransforms(std::vector<Transform*>& out);

    /// What was destroyed this frame (objects and components), going away at its end.
    const std::vector<Ref<Object>>& PendingDestroys() const { return _pendingDestroy; }

    /// Marks a root object (and so its children) to survive scene loads.
    void DontDestroyOnLoad(GameObject& object);

    /// Handle of the scene new objects go to.
    int ActiveSceneHandle() const { return _activeScene; }
    void SetActiveSceneHandle(int handle) { _activeScene = handle; }
    /// Destroys at once every root object of scene `handle` that does not survive loads. Objects
    /// that their OnDisable or OnDestroy hooks create meanwhile belong to that scene and are
    /// destroyed with it (their hooks run too).
    void UnloadScene(int handle);
    /// True while a scene unload or the world's own end destroys objects: destruction hooks that
    /// would leave something behind (debris, effects) check it and leave nothing.
    bool TearingDown() const { return _tearingDown > 0; }

private:
    friend class GameObject;
    friend class Component;
    friend class RoutineScheduler;
    friend class Transform;

    struct DelayedCall {
        Ref<Component> target;
        std::string name;
        double due;
        float repeat;
        std::int64_t frame;
        std::uint64_t order;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };

    /// Every live component that is a T, in the order FindObjectsOfType visits them. Each entry
    /// carries that order as a key (owner's creation number, place among its components), so a
    /// search reads no component; a member also remembers its place (Component::_indexAt), so
    /// removing it usually needs no search. A removed member leaves an empty entry with its key
    /// until enough pile up for one sweep.
    struct TypeIndex {
        struct Entry {
            std::uint64_t object;
            std::uint32_t component;
            Component* member;
            bool operator<(const Entry& other) const {
                return object != other.object ? object < other.object : component < other.component;
            }
        };
        bool (*matches)(const Component&);
        std::vector<Entry> entries;
        std::size_t holes = 0;
    };
    struct Remembered {
        std::uint64_t version = 0;
        void* answer = nullptr;
    };
    template <class T>
    static bool IsA(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
    /// A member of T's index as a T: it passed IsA<T> when listed.
    template <class T>
    static T* AsIndexed(Component* c) {
        if constexpr (requires { static_cast<T*>(c); }) {
            return static_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    template <class T>
    const std::vector<TypeIndex::Entry>& Indexed() const {
        static const std::uint32_t key = NewIndexKey();
        if (key < _typeIndexes.size() && _typeIndexes[key]) return _typeIndexes[key]->entries;
        return IndexFor(key, &IsA<T>).entries;
    }
    static std::uint32_t NewIndexKey();
    static std::uint32_t NewRememberedKey();
    // Out of line, so that a remembered answer costs the caller a few loads.
    template <class T, class Wanted>
    [[gnu::noinline]] T* Remember(std::uint32_t key, Wanted& wanted) const {
        if (key >= _remembered.size()) _remembered.resize(key + 1);
        T* answer = FirstOfType<T>(wanted);
        _remembered[key] = {_lookupVersion, answer};
        return answer;
    }
    /// T's index, made from a world scan the first time.
    TypeIndex& IndexFor(std::uint32_t key, bool (*matches)(const Component&)) const;
    const std::vector<TypeIndex*>& IndexesOf(const Component& c) const;
    static bool Counts(const Component& c, bool includeInactive) {
        return !c.GetGameObject()._dead &&
               (includeInactive || (c.GetGameObject().ActiveInHierarchy() && c.Enabled()));
    }
    // The order a world scan visits objects in.
    static bool SlotBefore(const GameObject* a, const GameObject* b);
    void Index(Component& c);
    void Unindex(Component& c);
    /// Something a remembered lookup may read changed (see RememberedFirstOfType).
    void Changed() { ++_lookupVersion; }
    void Tag(GameObject& o);
    void Untag(GameObject& o);
    template <class F>
    void EachActiveWithTag(std::string_view tag, F f) const;

    template <class F>
    void EachModule(F f);
    /// Runs one hook; an exception it throws is logged as an error and the frame goes on, as a
    /// game engine does with a script fault.
    template <class F>
    void Guarded(Component& c, std::string_view hook, F&& f) {
        const FrameProfile::Scope scope(_profile, _profile ? _profile->ComponentPhase(c, hook) : 0);
        try {
            f();
        } catch (const std::exception& e) {
            ReportFailure(c, hook, e.what());
        }
    }
    void ReportFailure(Component& c, std::string_view where, std::string_view what);
    void Wake(Component& c);
    void TurnOn(Component& c);
    void TurnOff(Component& c);
    void SetOn(Component& c, bool on);
    void Schedule(Component& c);
    void Unschedule(Component& c);
    void RunStarts();
    void FixedSteps();
    void RunDelayedCalls();
    void RunDelayedDestroys();
    void DestroyPending();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Compact();
    void AddDelayedCall(Component& c, std::string_view name, float seconds, float repeat);
    void CancelDelayedCalls(const Component& c, std::string_view name, bool all);
    bool HasDelayedCall(const Component& c, std::string_view name, bool all) const;
    void Activated(GameObject& object);

    Time _time;
    RoutineScheduler _routines{_time};
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<WorldModule> _modules[static_cast<std::size_t>(ModuleSlot::Count)];
    FrameProfile* _profile = nullptr;
    Random _random;
    Logger _log;
    // Destroyed objects leave a nullptr until enough holes pile up for one sweep.
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::size_t _objectHoles = 0;
    std::vector<GameObject*> _deadObjects;
    std::vector<Transform*> _movedTransforms;  // destroyed ones leave a nullptr
    // Hook lists in scheduling order; unscheduled components leave a nullptr (counted in _listHoles).
    std::vector<Component*> _lists[3];
    std::size_t _listHoles[3] = {};
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<Object>> _pendingDestroy;
    // Buffers of the start, destroy and dead-object lists while those are swapped out (see Spare).
    std::vector<Ref<Component>> _startSpare;
    std::vector<Ref<Object>> _destroySpare;
    std::vector<GameObject*> _deadSpare;
    std::vector<DelayedCall> _delayedCalls;
    std::vector<DelayedDestroy> _delayedDestroys;
    std::uint64_t _callOrder = 0;
    bool _runningCalls = false;
    int _tearingDown = 0;
    std::vector<DelayedCall> _cancelledDuringRun;
    int _batchDepth = 0;
    std::vector<Ref<GameObject>> _batched;
    bool _needsCompact = false;
    // By the key of their T (see Indexed); _indexList in the order they were made.
    mutable std::vector<std::unique_ptr<TypeIndex>> _typeIndexes;
    mutable std::vector<TypeIndex*> _indexList;
    // Remembered answers are of this version (a count of changes); by the key of their call site.
    std::uint64_t _lookupVersion = 1;
    mutable std::vector<Remembered> _remembered;
    // Every tag name given to an object of this world with the objects that have it, in creation
    // order ("Untagged" ones are not listed); each object points at its tag's entry.
    std::unordered_map<std::string, std::vector<GameObject*>> _tags{{"Untagged", {}}};
    GameObject::TagEntry* _untagged = &*_tags.begin();
    // Which indexes a component type belongs to, by TypeInfo::Serial (a type's answer never
    // changes; a new index makes every type ask again).
    struct TypeIndexes {
        bool known = false;
        std::vector<TypeIndex*> indexes;
    };
    mutable std::vector<TypeIndexes> _indexesByType;
    std::uint64_t _objectsMade = 0;
    int _activeScene = 1;
    World* _previousActive = nullptr;
};

}  // namespace host
