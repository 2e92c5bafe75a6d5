/*
 * Gives the physics tests a ready world, one-line builders for colliders and a recorder for
 * contact events. A test creates objects through the builders, attaches a ContactJournal with
 * Listen, steps the world and then reads the shared journal. Recorders in one test append to the
 * same vector, so entries from different objects stay in the order they arrived.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/CharacterController.h"
#include "host/physics/Collider.h"
#include "host/physics/Collision.h"
#include "host/physics/ParticleSystem.h"
#include "host/physics/Physics.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/SphereCollider.h"

namespace host::testing {

/// Writes every contact hook it receives as "kind:otherName" into a shared journal.
class ContactJournal : public Component {
    RW_COMPONENT(ContactJournal)
public:
    // Must be set before the first hook or Count call, since both dereference it; Listen does
    // this.
    std::vector<std::string>* journal = nullptr;
    std::vector<Collision> collisions;

    // Pass the entry without the owner's name: on the floor's recorder, Count("enter:ball")
    // matches "floor enter:ball". Entries from other listeners are skipped unless their object has
    // the same name.
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : *journal)
            if (e == Prefix() + entry) ++n;
        return n;
    }

private:
    std::string Prefix() const { return GetGameObject().Name() + " "; }
    void Write(const std::string& e) { journal->push_back(Prefix() + e); }
    void OnTriggerEnter(Collider& other) override { Write("enter:" + other.GetGameObject().Name()); }
    void OnTriggerExit(Collider& other) override { Write("exit:" + other.GetGameObject().Name()); }
    void OnCollisionEnter(const Collision& c) override {
        // Keeps the whole Collision as well, because the journal text holds only names.
        collisions.push_back(c);
        Write("collision:" + c.gameObject->Name());
    }
    void OnParticleCollision(GameObject& other) override { Write("particle:" + other.Name()); }
};

/// Moves its object by a fixed distance along +x every fixed step, like a bullet.
class StepMover : public Component {
    RW_COMPONENT(StepMover)
public:
    // At 0.02 s per step the default is 12.5 units per second.
    Vector3 perStep{0.25f, 0, 0};

private:
    // Changes the transform directly, without going through a Rigidbody's velocity.
    void FixedUpdate() override { GetTransform().Translate(perStep); }
};

class PhysicsTest : public ::testing::Test {
protected:
    // With both times at 0.02 s, StepFrames(50) simulates one second.
    PhysicsTest() {
        // One fixed step per frame keeps step counts exact.
        world.GetTime().SetFrameTime(0.02f);
        world.GetTime().SetFixedDeltaTime(0.02f);
    }

    Physics& physics() { return world.Get<Physics>(); }

    // The builders below start here, so layer and position are in place before the collider is
    // added. The returned reference is valid only until the object is destroyed.
    GameObject& Object(const std::string& name, Vector3 position, int layer = 0) {
        GameObject& o = world.CreateGameObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(position);
        return o;
    }
    BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size, int layer = 0, bool trigger = false) {
        auto& c = Object(name, position, layer).AddComponent<BoxCollider>();
        c.SetSize(size);
        c.SetTrigger(trigger);
        return c;
    }
    SphereCollider& Sphere(const std::string& name, Vector3 position, float radius, int layer = 0, bool trigger = false) {
        auto& c = Object(name, position, layer).AddComponent<SphereCollider>();
        c.SetRadius(radius);
        c.SetTrigger(trigger);
        return c;
    }
    CapsuleCollider& Capsule(const std::string& name, Vector3 position, float radius, float height, int layer = 0) {
        auto& c = Object(name, position, layer).AddComponent<CapsuleCollider>();
        c.SetRadius(radius);
        c.SetHeight(height);
        return c;
    }
    // Accepts any component and listens on the object that owns it, so a builder's result can be
    // passed straight in.
    ContactJournal& Listen(Component& on) {
        auto& j = on.GetGameObject().AddComponent<ContactJournal>();
        j.journal = &journal;
        return j;
    }
    // Keeps order and duplicates, so a test can check both in a query's result.
    std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (Collider* c : colliders) names.push_back(c->GetGameObject().Name());
        return names;
    }

    std::vector<std::string> journal;  // outlives the world, whose teardown may still write to it
    World world;
};

}  // namespace host::testing
