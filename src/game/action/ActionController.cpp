/*
 * Runs the slow-motion choice: one call slows time, starts the countdown and shows the buttons of
 * the offered moves, another puts it all back. The countdown routine and the bar's tween are kept
 * as handles, so that a new choice or an early close can stop them. Both run on real time because
 * game time is slowed meanwhile.
 */
#include "game/action/ActionController.h"

#include "game/core/TimeController.h"
#include "game/core/Tools.h"
#include "host/core/GameObject.h"
#include "host/tween/Tween.h"

namespace game {

RW_REGISTER_COMPONENT(ActionController);
RW_REGISTER_STRUCT(ActionData);

void ActionData::Describe(host::TypeBuilder& t) {
    t.Field("actionTypes", &ActionData::actionTypes, "The moves offered, each shown by its button.");
}

void ActionController::Describe(host::TypeBuilder& t) {
    Singleton::Describe(t);
    t.Field("_targetSlowMotionTime", &ActionController::_targetSlowMotionTime, 0.1f,
            "The time scale while the choice is open.", host::FieldRange{0.001, 1});
    t.Field("_timerImage", &ActionController::_timerImage, "The countdown bar; its parent is the timer panel.")
        .Required();
    t.Field("_timeToAction", &ActionController::_timeToAction, 3, "The countdown, real seconds.",
            host::FieldRange{0, 3600});
    t.Field("_actionChoose", &ActionController::_actionChoose,
            "The choice panel: child i is the button of the move of value i.")
        .Required();
    t.Operation("Activate", static_cast<void (ActionController::*)()>(&ActionController::Activate));
    t.Operation("DisableTimer", &ActionController::DisableTimer);
}

void ActionController::ChangeTime(float scale) {
    if (TimeController* time = TimeController::Instance()) time->ChangeTime(scale, 0, false);
}

void ActionController::Activate(const ActionData& actionData) {
    // A tween left from an earlier choice would go on shrinking the same bar.
    _bar.Kill();
    ChangeTime(_targetSlowMotionTime);
    Tools::LaunchIEnum(*this, EnableTimer(), _Timer);
    host::Transform& panel = _actionChoose->GetTransform();
    // Everything is hidden first, since the last choice may have left other buttons on: offering
    // Jump and Explosion leaves just children 1 and 4 visible.
    for (int i = 0; i < panel.ChildCount(); ++i) panel.GetChild(i)->GetGameObject().SetActive(false);
    for (ActionType type : actionData.actionTypes) {
        const int index = static_cast<int>(type);
        // A move without a button is skipped: with 4 children, Explosion (4) shows nothing.
        if (index < panel.ChildCount()) panel.GetChild(index)->GetGameObject().SetActive(true);
    }
    _actionChoose->SetActive(true);
}

host::Routine ActionController::EnableTimer() {
    host::Transform& bar = *_timerImage;
    if (host::Transform* timer = bar.Parent()) timer->GetGameObject().SetActive(true);
    bar.SetLocalScale({1, 1, 1});
    const auto seconds = static_cast<float>(_timeToAction);
    // Linear and in real time, to empty together with the wait below; at a time scale of 0.1, 3 s
    // of game time would last 30 real seconds.
    _bar = host::Tween::ScaleX(bar, 0, seconds).SetEase(host::Ease::Linear).SetUpdate(host::TweenUpdate::Realtime);
    co_await host::WaitForSecondsRealtime(seconds);
    ChangeTime(1);
}

void ActionController::DisableTimer() {
    // A stopped countdown never reaches its own return to normal time, hence the ChangeTime below.
    Tools::StopIEnum(*this, _Timer);
    _bar.Kill();
    ChangeTime(1);
    _actionChoose->SetActive(false);
    if (host::Transform* timer = _timerImage->Parent()) timer->GetGameObject().SetActive(false);
}

}  // namespace game
