/*
 * Shows short texts on a single label by fading and scaling it in, then hiding it the same way
 * after a delay. The public show methods only choose the text and the delay; Show does the work
 * and schedules Hide by name. All texts share the one label, so a new one replaces the last at
 * once.
 */
#include "game/waves/ScreenWords.h"

#include "host/core/World.h"
#include "host/tween/Tween.h"
#include "host/ui/Text.h"

namespace game {

namespace {
constexpr float kShow = 0.5f;
constexpr float kHide = 0.5f;
// Counted from the start of the show: 0.5 s to pop in, 0.5 s at full size, then 0.5 s to vanish.
constexpr float kShortHideDelay = 1;
}  // namespace

RW_REGISTER_COMPONENT(ScreenWords);

void ScreenWords::Describe(host::TypeBuilder& t) {
    t.Field("_positiveWords", &ScreenWords::_positiveWords, "Words of praise, one picked at random.");
    t.Field("_negativeWords", &ScreenWords::_negativeWords, "Kept for content; nothing shows them.");
    t.Field("_textMesh", &ScreenWords::_textMesh, "The announcement label.").Required();
    t.Check(&ScreenWords::CheckContent);
    // Show passes this same name to Invoke, so the two strings must stay equal.
    t.Operation("Hide", &ScreenWords::Hide);
}

void ScreenWords::CheckContent(host::ContentCheck& check) const {
    if (_positiveWords.empty()) check.Error("/_positiveWords", "needs at least one word of praise");
}

void ScreenWords::ShowPositive() {
    // An empty list would leave nothing to pick and index past its end.
    if (_positiveWords.empty()) return;
    const int pick = GetWorld().GetRandom().Range(0, static_cast<int>(_positiveWords.size()));
    Show(_positiveWords[static_cast<std::size_t>(pick)], kShow, kShortHideDelay);
}

void ScreenWords::ShowCustom(const std::string& text, float hideDelay) { Show(text, kShow, hideDelay); }

// The number is shown as given, so callers count from 1.
void ScreenWords::ShowWave(int num) { Show("WAVE " + std::to_string(num), kShow, kShortHideDelay); }

void ScreenWords::Show(const std::string& text, float showDuration, float hideDelay) {
    host::Text& label = *_textMesh;
    label.SetText(text);
    host::Tween::Fade(label, 1, showDuration).SetEase(host::Ease::OutBack);
    host::Tween::Scale(label.GetTransform(), 1, showDuration).SetEase(host::Ease::OutBack);
    // An earlier pending hide is kept: it may hide this text early.
    Invoke("Hide", hideDelay);
}

// Only the look changes: the label keeps its text and stays in place for the next Show.
void ScreenWords::Hide() {
    host::Text& label = *_textMesh;
    host::Tween::Fade(label, 0, kHide).SetEase(host::Ease::InBack);
    host::Tween::Scale(label.GetTransform(), 0, kHide).SetEase(host::Ease::InBack);
}

}  // namespace game
