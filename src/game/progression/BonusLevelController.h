#pragma once

#include <vector>

#include "game/core/Singleton.h"
#include "host/content/ContentCheck.h"
#include "host/content/Template.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/math/Color.h"
#include "host/math/Vector2.h"

namespace host {
class Text;
}

namespace game {

/// A bonus level's payout: every cleared wave raises the coin multiplier (and drops ammunition
/// but after the last); at the end the coins collected in the level are paid once more times the
/// multiplier reached, shown on a result panel, and the level is won.
class BonusLevelController : public Singleton<BonusLevelController> {
    RW_COMPONENT(BonusLevelController)
public:
    static constexpr int kAmmoPerDrop = 8;

    static void Describe(host::TypeBuilder& t);

    /// Spawns 8 ammunition pickups at random points of the drop area.
    void GenerateAmmo();
    /// Moves to the next stage (staying on the last) and shows it.
    void AddMultilier();
    /// Shows the result, pays it and wins the level; only the first call counts.
    void Finish();

    int Multiplier() const;
    int CollectedCoins() const { return _bonusMoneyCount; }
    std::size_t StageCount() const { return _multipliers.size(); }

protected:
    void Start() override;
    void OnDisable() override;

private:
    void CheckContent(host::ContentCheck& check) const;
    void CoinsUpdated(int total, bool animated);
    host::Color StageColor() const;
    void ShowMultiplier();

    std::vector<int> _multipliers;
    std::vector<host::Color> _multiplierColors;
    host::Ref<host::Text> _multText;
    host::Template _ammo;
    host::Vector2 _boxRange;
    host::Ref<host::GameObject> _finalDash;
    host::Ref<host::Text> _finalMoneyText;
    host::Ref<host::Text> _finalMultText;
    host::Ref<host::Text> _finalEqualsText;
    host::Ref<host::Text> _finalMultedMoneyText;

    int _currentMultilier = 0;
    int _startMoneyCount = 0;
    int _bonusMoneyCount = 0;
    bool _finished = false;
};

}  // namespace game
