#pragma once

#include <string>

#include "host/content/ContentCheck.h"
#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/core/World.h"

namespace game {

/// Base of the game's managers: one reachable instance per type T. A `global` instance survives
/// scene loads, and a later global copy of the same type removes its own object when it wakes.
template <class T>
class Singleton : public host::Component {
public:
    /// Authored: survive scene loads; later copies destroy themselves.
    bool global = true;

    /// The remembered instance while it lives; otherwise the first active T of the loaded scenes
    /// (remembered from then on), or nullptr.
    static T* Instance() {
        host::World* world = host::World::Active();
        if (T* alive = _instance.Get(); alive && &alive->GetWorld() == world) return alive;
        if (!world) return nullptr;
        T* found = world->FirstOfType<T>();
        _instance = found;
        return found;
    }

    static void Describe(host::TypeBuilder& t) {
        t.Field("global", &Singleton::global, "Survive scene loads; a later copy of this manager removes itself.");
        t.Check(&Singleton::CheckGlobal);
    }

protected:
    /// A global manager in a later scene, of a type the first scene holds no global one of, would
    /// survive into every level after its own.
    void CheckGlobal(host::ContentCheck& check) const {
        if (!global || !check.AfterFirstScene()) return;
        for (const T* first : check.template InFirstScene<T>()) {
            if (first->global) return;
        }
        const std::string type(T::TypeName);
        check.Error("/global", type + " is global but the first scene holds no global " + type +
                                   ": it would survive into the next level (a manager of one scene is \"global\": false)");
    }

    /// Subclasses with their own Awake call this first.
    void Awake() override {
        if (!global) return;
        T* remembered = _instance.Get();
        T* firstHere = GetGameObject().template GetComponent<T>();
        // Another world (a test running two games) has its own instances.
        if (remembered && &remembered->GetWorld() != &GetWorld()) remembered = nullptr;
        if (remembered && remembered != firstHere) {
            GetWorld().Destroy(GetGameObject());
            return;
        }
        GetWorld().DontDestroyOnLoad(GetGameObject());
        _instance = firstHere;
    }

private:
    static inline host::Ref<T> _instance;
};

}  // namespace game
