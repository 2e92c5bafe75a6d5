/*
 * Provides the components that the tests attach to objects to observe the world. Probe writes a
 * journal entry for each hook it overrides and then, for some hooks, calls a function supplied by
 * the test. Host does nothing by itself and serves as an owner for routines.
 */
#pragma once

#include <string>
#include <vector>

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"

namespace host::testing {

/// A component that writes every hook it receives into a shared journal as "<name>.<Hook>".
class Probe : public Component {
    RW_COMPONENT(Probe)
public:
    // Not owned. Null turns recording off; otherwise the vector must outlive the probe, because
    // OnDestroy writes to it too.
    std::vector<std::string>* journal = nullptr;
    std::string name = "probe";
    // These functions are optional and run after the entry is written, so "probe.Update" is
    // already in the journal when onUpdate runs.
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onStart;
    std::function<void(Probe&)> onAwake;
    std::function<void(Probe&)> onDestroy;

    static void Describe(TypeBuilder& t) { t.Operation("Ping", &Probe::Ping); }
    void Ping() { Note("Ping"); }

protected:
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }

    void Note(const char* hook) {
        if (journal) journal->push_back(name + "." + hook);
    }
};

/// A component with no per-frame hooks, for routines and delayed calls.
class Host : public Component {
    RW_COMPONENT(Host)
};

}  // namespace host::testing
