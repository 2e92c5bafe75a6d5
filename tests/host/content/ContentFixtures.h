#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/content/Template.h"
#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/core/Transform.h"
#include "host/math/Math.h"

namespace host::testing {

enum class Mood { Calm = 0, Angry = 3, Sleepy = 7 };
RW_ENUM(Mood, {"Calm", Mood::Calm}, {"Angry", Mood::Angry}, {"Sleepy", Mood::Sleepy})

/// An inline record with a reference inside (like a wave: counts plus a gate object).
struct Spawn {
    RW_STRUCT(Spawn)
    int count = 1;
    Mood mood = Mood::Calm;
    Ref<GameObject> gate;
    static void Describe(TypeBuilder& t) {
        t.Field("count", &Spawn::count, "How many.", {0, 100})
            .Field("mood", &Spawn::mood, "Their mood.")
            .Field("gate", &Spawn::gate, "Gate to close.");
    }
};

/// A shared record loaded by file (like a gun record).
struct Weapon {
    RW_STRUCT(Weapon)
    std::string name;
    int damage = 10;
    Template projectile;
    std::vector<float> spread;
    static void Describe(TypeBuilder& t) {
        t.Field("name", &Weapon::name, "Identity of the kind.")
            .Field("damage", &Weapon::damage, 10, "Damage per hit.", {0, 1000})
            .Field("projectile", &Weapon::projectile, "What it fires.")
            .Field("spread", &Weapon::spread, "Angles of a burst.", {-90, 90});
    }
};

/// A component that declares one field of every kind (and lists of them).
class EveryKind : public Component {
    RW_COMPONENT(EveryKind)
public:
    static void Describe(TypeBuilder& t);
    void Hit() { ++hits; }

    bool flag = false;
    int count = 3;
    float speed = 1.5f;
    std::string label = "none";
    Mood mood = Mood::Sleepy;
    Vector2 offset{1, 2};
    Vector3 target{0, 0, 1};
    Quaternion turn;
    Color tint = Color::White();
    Ref<GameObject> other;
    Ref<Transform> anchor;
    Ref<EveryKind> peer;
    Template spawnTemplate;
    Spawn spawn;
    std::shared_ptr<Weapon> weapon;
    std::vector<bool> flags;
    std::vector<int> counts;
    std::vector<std::string> labels;
    std::vector<Mood> moods;
    std::vector<Vector3> points;
    std::vector<Ref<GameObject>> others;
    std::vector<Ref<EveryKind>> peers;
    std::vector<Template> templates;
    std::vector<Spawn> spawns;
    std::vector<std::shared_ptr<Weapon>> weapons;

    // Run-time state, not authored: a clone starts with these at their initial values.
    int hits = 0;
    int awakeCount = 0;
    bool peerSeenInAwake = false;

protected:
    void Awake() override {
        ++awakeCount;
        peerSeenInAwake = static_cast<bool>(peer);
    }
};

/// Declares one field of its own after its base's.
class DerivedKind : public EveryKind {
    RW_COMPONENT(DerivedKind)
public:
    static void Describe(TypeBuilder& t) {
        EveryKind::Describe(t);
        t.Field("extra", &DerivedKind::extra, "Only here.");
    }
    int extra = 0;
};

/// Declares nothing: its fields are its base's.
class PlainDerivedKind : public EveryKind {
    RW_COMPONENT(PlainDerivedKind)
};

/// A component type content cannot place.
class AbstractKind : public Component {
    RW_COMPONENT(AbstractKind)
public:
    virtual void Act() = 0;
};

}  // namespace host::testing
