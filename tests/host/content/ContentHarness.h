#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/content/ContentFolder.h"
#include "host/content/ContentLibrary.h"
#include "host/core/World.h"
#include "host/scene/SceneManager.h"

namespace host::testing {

/// A world reading scenes from a test content folder.
struct ContentHarness {
    ContentFolder folder;
    World world;

    SceneManager& Scenes() { return world.Get<SceneManager>(); }

    /// Points the scene manager at the folder (reading game.json if it was written).
    void UseContent() { Scenes().SetContent(LoadContent(folder.Dir())); }

    /// Requests `path` and steps one frame, so the scene is in.
    void LoadNow(const std::string& path) {
        if (!Scenes().Content()) UseContent();
        Scenes().LoadScene(path);
        world.Step();
    }

    template <class T>
    T& Find(const std::string& name) {
        GameObject* o = world.Find(name);
        if (!o) throw std::runtime_error("no object " + name);
        T* c = o->GetComponent<T>();
        if (!c) throw std::runtime_error("no component on " + name);
        return *c;
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& e : const_cast<ContentHarness*>(this)->Scenes().LastErrors()) out.push_back(e.ToString());
        return out;
    }
};

}  // namespace host::testing
