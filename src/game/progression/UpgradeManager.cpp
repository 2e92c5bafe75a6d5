/*
 * Owns the upgrade records and their purchases. Awake initialises each record, which loads its own
 * file and derives its step size; buttons and stat components then fetch records by type. A
 * purchase takes the coins from Economics, advances price, value and level, raises OnUpgraded so
 * that the stats follow, reports the new level and finally saves.
 */
#include "game/progression/UpgradeManager.h"

#include <sstream>

#include "game/core/Log.h"
#include "game/core/SaveSystem.h"
#include "game/progression/Economics.h"
#include "host/analytics/Analytics.h"
#include "host/core/World.h"

namespace game {

RW_REGISTER_COMPONENT(UpgradeManager);
RW_REGISTER_STRUCT(UpgradeStruct);

namespace {
constexpr int kFirstPrice = 100;
constexpr int kConditionBuy = 1;
}  // namespace

void UpgradeManager::Describe(host::TypeBuilder& t) {
    Singleton::Describe(t);
    t.Field("_upgradeStructs", &UpgradeManager::_upgradeStructs, "The four upgrades, one of each type.");
    t.Check(&UpgradeManager::CheckContent);
}

// Makes two passes: the first counts the records of each type, the second checks each range. With
// HP, HP, SPEED and AIM it reports index 1 as a second HP and CRIT as missing; a third HP would
// add no further error.
void UpgradeManager::CheckContent(host::ContentCheck& check) const {
    for (const auto& [name, value] : DescribeEnum(UpgradeType{}).Values()) {
        int seen = 0;
        for (std::size_t i = 0; i < _upgradeStructs.size(); ++i) {
            if (static_cast<int>(_upgradeStructs[i].type) != value) continue;
            if (++seen == 2) check.Error("/_upgradeStructs/" + std::to_string(i) + "/type", "a second " + name + " upgrade");
        }
        if (seen == 0) check.Error("/_upgradeStructs", "no " + name + " upgrade (each of HP, SPEED, AIM and CRIT needs one)");
    }
    for (std::size_t i = 0; i < _upgradeStructs.size(); ++i) {
        const UpgradeStruct& u = _upgradeStructs[i];
        if (u.minimumUPGValue > u.maximumUPGValue) {
            std::ostringstream message;
            message << "the minimum " << u.minimumUPGValue << " is above the maximum " << u.maximumUPGValue;
            check.Error("/_upgradeStructs/" + std::to_string(i) + "/minimumUPGValue", message.str());
        }
    }
}

// The result is dereferenced unchecked, so the type must be one of the named values.
std::string UpgradeManager::NameOf(UpgradeType type) { return *DescribeEnum(type).NameOf(static_cast<int>(type)); }

void UpgradeManager::Awake() {
    Singleton::Awake();
    if (IsDestroying()) return;  // a later copy that removed itself
    for (UpgradeStruct& upgrade : _upgradeStructs) upgrade.Init();
}

// The pointer leads into the vector and is kept by stat components, so the list must not grow or
// shrink after loading.
UpgradeStruct* UpgradeManager::GetUPGByType(UpgradeType type) {
    for (UpgradeStruct& upgrade : _upgradeStructs) {
        if (upgrade.type == type) return &upgrade;
    }
    return nullptr;
}

void UpgradeStruct::Describe(host::TypeBuilder& t) {
    t.Field("type", &UpgradeStruct::type, "Which upgrade.");
    // Ten steps at the upper bound add 1e8 to the price, which still fits in an int.
    t.Field("priceStep", &UpgradeStruct::priceStep, "Price increase per purchase.", {0, 1e7});
    t.Field("minimumUPGValue", &UpgradeStruct::minimumUPGValue, "Value at level 1.");
    t.Field("maximumUPGValue", &UpgradeStruct::maximumUPGValue, "Value after the last step.");
}

void UpgradeStruct::Init() {
    _savePath = SaveSystem::PathOf("/" + UpgradeManager::NameOf(type) + ".json");
    if (UpgradeManager::useSave) Load();
    // Derived from the authored range and not stored: 100 to 200 gives steps of 10.
    _step = (maximumUPGValue - minimumUPGValue) / static_cast<float>(UpgradeManager::UPGStepCount);
}

void UpgradeStruct::Load() {
    const PriceValueLevel stored = SaveSystem::Load(_savePath, PriceValueLevel{});
    Log::_(_savePath + " price=" + std::to_string(stored.price), Log::kCyan);
    // A played record cannot look like this, because its level starts at 1 and only rises.
    if (stored.price == 0 && stored.level == 0 && stored.value == 0) {
        currentPrice = kFirstPrice;
        currentUPGValue = minimumUPGValue;
        _level = 1;
        return;
    }
    currentUPGValue = stored.value;
    currentPrice = stored.price;
    _level = stored.level;
}

// With a first price of 100, a priceStep of 50 and a range of 100 to 200, the first purchase costs
// 100 and leaves price 150, value 110 and level 2.
void UpgradeStruct::Upgrade() {
    Economics* economics = Economics::Instance();
    // A negative price (maxed, or an edited file below the maximum) never buys.
    if (!economics || currentPrice < 0 || economics->coins < currentPrice || currentUPGValue == maximumUPGValue) return;
    economics->ReduceCoins(currentPrice, false);
    _level += 1;
    currentPrice += priceStep;
    currentUPGValue += _step;
    // Maxed() compares floats for equality, so the value is set to the exact maximum instead of
    // keeping a sum with rounding errors.
    if (maximumUPGValue <= currentUPGValue) {
        currentPrice = -1;
        currentUPGValue = maximumUPGValue;
    }
    OnUpgraded.Raise(currentUPGValue, minimumUPGValue, maximumUPGValue);
    if (host::World* world = host::World::Active()) {
        world->Get<host::Analytics>().Report(
            "upgrade", {{"content_id", UpgradeManager::NameOf(type)}, {"level", _level}, {"condition", kConditionBuy}});
    }
    if (UpgradeManager::useSave) Save();
}

void UpgradeStruct::Save() const {
    SaveSystem::Save(PriceValueLevel{currentPrice, currentUPGValue, _level}, _savePath);
    Log::_("SAVE PRICE =" + std::to_string(currentPrice), Log::kCyan);
}

}  // namespace game
