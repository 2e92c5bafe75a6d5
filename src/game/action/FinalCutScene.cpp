/*
 * Plays the level's end around one number, the car's normalised path time. Start parks the car at
 * its waiting place, Activate rearranges the camera and calls LaunchCar, and from then on Update
 * advances the time by a speed that a tween raises from 0. Start and Update both go through
 * MoveCarByTime, which places the car and also detects arrival and reports the win.
 */
#include "game/action/FinalCutScene.h"

#include "game/core/GameManager.h"
#include "game/player/Follower.h"
#include "host/core/World.h"
#include "host/path/Path.h"
#include "host/tween/Tween.h"

namespace game {

namespace {
constexpr float kOffsetScale = 1.2f;
constexpr float kSmoothDivisor = 1.5f;
}  // namespace

RW_REGISTER_COMPONENT(FinalCutScene);

void FinalCutScene::Describe(host::TypeBuilder& t) {
    t.Field("_follower", &FinalCutScene::_follower, "The camera's follower.").Required();
    t.Field("_followPoint", &FinalCutScene::_followPoint, "The point the camera goes to.").Required();
    t.Field("_battleCanvas", &FinalCutScene::_battleCanvas, "The battle interface, hidden when the scene starts.").Required();
    t.Field("_car", &FinalCutScene::_car, "The car.").Required();
    t.Field("_pathSource", &FinalCutScene::_pathSource, "The car's path.").Required();
    t.Field("_speed", &FinalCutScene::_speed, 0.1f, "Final speed of the car, in normalised path time per second.");
    t.Field("_startCarTime", &FinalCutScene::_startCarTime, 0.0f, "Where the car waits, as normalised path time.");
    t.Field("_fadeInTime", &FinalCutScene::_fadeInTime, 1.0f, "Seconds to reach _speed.", {0, 1e6});
    t.Field("_fadeEase", &FinalCutScene::_fadeEase, host::Ease::InSine, "Ease of the speed ramp.");
    t.Check(&FinalCutScene::CheckContent);
}

void FinalCutScene::CheckContent(host::ContentCheck& check) const {
    // The negated comparison also rejects NaN, which `_speed <= 0` would let through.
    if (!(_speed > 0)) check.Error("/_speed", "must be above 0: the car would never arrive");
    if (!(_startCarTime >= 0 && _startCarTime < kArrival)) {
        check.Error("/_startCarTime", "must be in [0, 0.99): at 0.99 or past it the level is won before it starts");
    }
}

void FinalCutScene::Start() {
    _carMoveTime = _startCarTime;
    MoveCarByTime();
}

void FinalCutScene::Update() {
    if (!_carLaunched) return;
    // With the default 0.1 per second and a 1 s sine ramp from 0, the car covers about 0.036 in
    // the first second and reaches 0.99 after about 10.5 s.
    _carMoveTime += GetWorld().GetTime().DeltaTime() * _currentSpeed;
    MoveCarByTime();
}

void FinalCutScene::MoveCarByTime() {
    if (_carMoveTime >= kArrival) {
        // Cleared first, so the win comes once.
        _carLaunched = false;
        // Pinned, so a long last frame that overshoots, say to 1.02, still parks the car at 0.99.
        _carMoveTime = kArrival;
        if (GameManager* game = GameManager::Instance()) game->LevelWin(false);
    }
    host::Transform* car = _car.Get();
    const host::Path* path = _pathSource.Get();
    if (!car || !path) return;
    car->SetPosition(path->GetPointAtTime(_carMoveTime));
    car->SetRotation(path->GetRotationAtTime(_carMoveTime));
}

void FinalCutScene::LaunchCar() {
    // The lambdas run on later frames, so they hold a checked Ref instead of a bare `this`.
    const host::Ref<FinalCutScene> self(this);
    host::Tween::To(
        GetWorld(), [self] { return self ? self->_currentSpeed : 0.0f; },
        [self](float speed) {
            if (self) self->_currentSpeed = speed;
        },
        _speed, _fadeInTime)
        .SetEase(_fadeEase)
        .SetLink(*this);
    _carLaunched = true;
}

void FinalCutScene::Activate(host::GameObject& target) {
    if (host::GameObject* canvas = _battleCanvas.Get()) canvas->SetActive(false);
    GetWorld().Destroy(target);
    if (Follower* follower = _follower.Get()) {
        if (const host::Transform* point = _followPoint.Get()) follower->SetPosition(point->Position());
        // Scaled in place: an offset length of 10 becomes 12, and a second call would make it
        // 14.4, so Activate must run once per scene.
        follower->offset = follower->offset * kOffsetScale;
        follower->smoothSpeedFollowMove /= kSmoothDivisor;
        follower->followPosition = true;
    }
    LaunchCar();
}

}  // namespace game
