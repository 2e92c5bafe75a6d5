/*
 * Keeps the coin multiplier of a bonus level and pays it out at the end. Start records the coin
 * total and subscribes to its updates, so _bonusMoneyCount holds the change since the level began.
 * AddMultilier moves _currentMultilier one stage on, and that index picks both the number and the
 * colour shown. Finish works once: it computes the payout, fills the result texts, credits the
 * coins, starts the panel animation and reports the win.
 */
#include "game/progression/BonusLevelController.h"

#include <algorithm>
#include <string>

#include "game/core/GameManager.h"
#include "game/core/Tools.h"
#include "game/progression/Economics.h"
#include "game/waves/WaveController.h"
#include "host/content/Instantiate.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/tween/Sequence.h"
#include "host/tween/Tween.h"
#include "host/ui/Text.h"

namespace game {

namespace {
constexpr float kStep = 0.2f;

// Reveals one result text in a single step: the fade is joined to the scale so the two run
// together, and the next Append waits for them.
void Appear(host::Sequence& panel, host::Text& text) {
    panel.Append(host::Tween::Scale(text.GetTransform(), 1, kStep).SetEase(host::Ease::InSine));
    panel.Join(host::Tween::Fade(text, 1, kStep).SetEase(host::Ease::InSine));
}
}  // namespace

RW_REGISTER_COMPONENT(BonusLevelController);

void BonusLevelController::Describe(host::TypeBuilder& t) {
    Singleton::Describe(t);
    t.Field("_multipliers", &BonusLevelController::_multipliers, "Coin multiplier per stage (one per wave, plus one).");
    t.Field("_multiplierColors", &BonusLevelController::_multiplierColors, "Colour of the multiplier label per stage.");
    t.Field("_multText", &BonusLevelController::_multText, "The multiplier shown during play.").Required();
    t.Field("_ammo", &BonusLevelController::_ammo, "Ammunition pickup dropped after each wave but the last.");
    t.Field("_boxRange", &BonusLevelController::_boxRange, "Size of the drop area (x along X, y along Z), centred here.");
    t.Field("_finalDash", &BonusLevelController::_finalDash, "The line of the result panel.").Required();
    t.Field("_finalMoneyText", &BonusLevelController::_finalMoneyText, "Result: coins collected.").Required();
    t.Field("_finalMultText", &BonusLevelController::_finalMultText, "Result: the multiplier.").Required();
    t.Field("_finalEqualsText", &BonusLevelController::_finalEqualsText, "Result: the equals sign.").Required();
    t.Field("_finalMultedMoneyText", &BonusLevelController::_finalMultedMoneyText, "Result: the payout.").Required();
    t.Check(&BonusLevelController::CheckContent);
}

// One stage per wave and one for after the last, for every bonus wave chain of the scene.
void BonusLevelController::CheckContent(host::ContentCheck& check) const {
    for (const WaveController* waves : check.All<WaveController>()) {
        if (!waves->IsBonusLevel()) continue;
        // With 4 waves, 5 stages are needed; a list of 4 is reported as "4 stages for 4 waves".
        const std::size_t needed = waves->Waves().size() + 1;
        for (const auto& [pointer, size] : {std::pair{"/_multipliers", _multipliers.size()},
                                            std::pair{"/_multiplierColors", _multiplierColors.size()}}) {
            if (size < needed) {
                check.Error(pointer, std::to_string(size) + " stages for " + std::to_string(needed - 1) +
                                         " waves: one per wave and one after the last are needed");
            }
        }
    }
}

void BonusLevelController::Start() {
    if (Economics* economics = Economics::Instance()) {
        // The starting total is taken before subscribing, so the first update already has a base
        // to subtract.
        _startMoneyCount = economics->coins;
        economics->OnCoinsUpdated.Add(this, &BonusLevelController::CoinsUpdated);
    }
}

void BonusLevelController::OnDisable() {
    if (Economics* economics = Economics::Instance()) economics->OnCoinsUpdated.Remove(this, &BonusLevelController::CoinsUpdated);
}

// The change can be negative: starting at 100 and spending 30 gives -30, which Finish raises to 0.
void BonusLevelController::CoinsUpdated(int total, bool) { _bonusMoneyCount = total - _startMoneyCount; }

int BonusLevelController::Multiplier() const {
    // An empty list counts as x1, and the check also keeps size() - 1 below from wrapping around.
    // A stage past the end uses the last entry: with three multipliers, stage 5 reads index 2.
    if (_multipliers.empty()) return 1;
    return _multipliers[std::min<std::size_t>(static_cast<std::size_t>(_currentMultilier), _multipliers.size() - 1)];
}

host::Color BonusLevelController::StageColor() const {
    if (_multiplierColors.empty()) return host::Color::White();
    // Clamped by the colour list's own length, so a list shorter than the multipliers repeats its
    // last colour.
    return _multiplierColors[std::min<std::size_t>(static_cast<std::size_t>(_currentMultilier), _multiplierColors.size() - 1)];
}

void BonusLevelController::GenerateAmmo() {
    host::World& world = GetWorld();
    const host::Vector3 centre = GetTransform().Position();
    for (int i = 0; i < kAmmoPerDrop; ++i) {
        // The size is halved to each side of this object: centre 10 with a width of 6 drops
        // between 7 and 13.
        const float x = world.GetRandom().Range(centre.x - _boxRange.x / 2, centre.x + _boxRange.x / 2);
        const float z = world.GetRandom().Range(centre.z - _boxRange.y / 2, centre.z + _boxRange.y / 2);
        // Pickups appear at world height 0, whatever height this object has.
        host::Instantiate(world, _ammo, {x, 0, z}, host::Quaternion::Identity());
    }
}

void BonusLevelController::AddMultilier() {
    // Past the last stage the multiplier stays where it is.
    if (static_cast<std::size_t>(_currentMultilier) + 1 < _multipliers.size()) _currentMultilier += 1;
    ShowMultiplier();
}

void BonusLevelController::ShowMultiplier() {
    host::Text& label = *_multText;
    label.SetText("x" + std::to_string(Multiplier()));
    label.SetColor(StageColor());
    Tools::Pop(label.GetTransform());
}

void BonusLevelController::Finish() {
    if (_finished) return;  // a death after the last wave pays and wins nothing more
    _finished = true;
    // Coins spent in the level (an upgrade bought) leave nothing to multiply.
    const int collected = std::max(0, _bonusMoneyCount);
    // Both numbers are fixed in locals before AddCoins, so a coin update arriving from that call
    // cannot alter what the panel shows. 40 coins at x3 pay 120.
    const int payout = collected * Multiplier();
    _finalMoneyText->SetText(std::to_string(collected));
    _finalMultText->SetText("x" + std::to_string(Multiplier()));
    host::Color color = StageColor();
    // The stage colour is made transparent first, because the text is meant to come in through the
    // fade in Appear.
    color.a = 0;
    _finalMultText->SetColor(color);
    _finalMultedMoneyText->SetText(std::to_string(payout));
    // The coins are credited before the panel starts, so the payout does not depend on the
    // animation running to its end.
    if (Economics* economics = Economics::Instance()) economics->AddCoins(payout, false);
    // The steps run one after another: two for the dash, first its width and then its height, and
    // one for each of the four texts, 6 × 0.2 = 1.2 s in all.
    host::Sequence panel = host::Sequence::Create(GetWorld());
    panel.Append(host::Tween::ScaleX(_finalDash->GetTransform(), 1, kStep).SetEase(host::Ease::InOutSine));
    panel.Append(host::Tween::ScaleY(_finalDash->GetTransform(), 1, kStep).SetEase(host::Ease::InOutSine));
    Appear(panel, *_finalMoneyText);
    Appear(panel, *_finalMultText);
    Appear(panel, *_finalEqualsText);
    Appear(panel, *_finalMultedMoneyText);
    // Called as soon as the panel is set up, without waiting for its 1.2 s to pass.
    if (GameManager* game = GameManager::Instance()) game->LevelWin(true);
}

}  // namespace game
