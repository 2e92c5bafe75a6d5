#pragma once

#include "host/content/Template.h"
#include "host/core/Component.h"
#include "host/core/LayerMask.h"
#include "host/core/Event.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/math/Vector3.h"

namespace game {

/// The automatic target search: every `_searchDelay` seconds it picks the nearest target whose
/// trigger collider reaches into a sphere of `_searchRadius` and that no obstacle hides, shows a
/// marker over it and announces the result (also when nothing changed, also when there is none).
class TargetAIM : public host::Component {
    RW_COMPONENT(TargetAIM)
public:
    /// Distance a candidate has to beat to be chosen at all.
    static constexpr float kNoCandidate = 10000;
    /// Height above the searcher's position the line of sight starts from.
    static constexpr float kEyeHeight = 1;

    /// The chosen target of each search, or nullptr.
    host::Event<host::GameObject*> OnTargetFinded;

    static void Describe(host::TypeBuilder& t);

    host::GameObject* Target() const { return _target.Get(); }
    void SetTarget(host::GameObject* target) { _target = target; }
    /// Sets the radius and restarts the search (its first pass runs at once).
    void SetRadius(float radius);
    float SearchRadius() const { return _searchRadius; }
    /// Stops the running search and starts a new one.
    void StartSearch();
    /// One search: sets Target and announces it.
    void Search();
    host::GameObject* Marker() const { return _presetnerInstance.Get(); }

protected:
    void Start() override;
    /// Keeps the marker over the target, hidden while there is none.
    void Update() override;

private:
    host::Routine Searching(float delay);
    host::GameObject* FindNearestVisible();

    host::LayerMask _layer;          // targetable colliders
    host::LayerMask _obstacleLayer;  // what hides a target
    float _searchRadius = 0.1f;
    float _searchDelay = 0.1f;
    host::Template _presenter;
    host::Vector3 _presenterOffest{0, 0.05f, 0};

    host::Ref<host::GameObject> _presetnerInstance;
    host::Ref<host::GameObject> _target;
    host::RoutineHandle _Searcher;
};

}  // namespace game
