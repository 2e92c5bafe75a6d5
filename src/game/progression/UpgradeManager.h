#pragma once

#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "host/content/ContentCheck.h"
#include "host/core/Event.h"

namespace game {

struct UpgradeStruct;

/// The upgrade kinds, named "UpgradeManager.Type" in content (a member called Type would hide
/// Component::Type()). The value names are also the stored files' and the reports' names.
enum class UpgradeType { HP = 0, SPEED = 1, AIM = 2, CRIT = 3 };
inline const host::EnumInfo& DescribeEnum(UpgradeType) {
    static const host::EnumInfo info = host::EnumInfo::Of<UpgradeType>(
        "UpgradeManager.Type",
        {{"HP", UpgradeType::HP}, {"SPEED", UpgradeType::SPEED}, {"AIM", UpgradeType::AIM}, {"CRIT", UpgradeType::CRIT}});
    return info;
}

/// Owner of the four stored upgrades of the player (hit points, speed, accuracy, critical
/// chance); each climbs in ten equal steps from its minimum to its maximum.
class UpgradeManager : public Singleton<UpgradeManager> {
    RW_COMPONENT(UpgradeManager)
public:
    static constexpr int UPGStepCount = 10;
    /// Read and store the upgrade files.
    static inline bool useSave = true;

    static void Describe(host::TypeBuilder& t);
    static std::string NameOf(UpgradeType type);

    /// The first record of `type`, or nullptr.
    UpgradeStruct* GetUPGByType(UpgradeType type);

protected:
    void Awake() override;

private:
    void CheckContent(host::ContentCheck& check) const;

    std::vector<UpgradeStruct> _upgradeStructs;
};

/// One upgrade: its authored range and price step, and its current price, value and level.
struct UpgradeStruct {
    RW_STRUCT(UpgradeStruct)

    /// (value, minimum, maximum) after each purchase.
    host::Event<float, float, float> OnUpgraded;

    UpgradeType type = UpgradeType::HP;
    /// Price of the next purchase; -1 once maxed.
    int currentPrice = 0;
    int priceStep = 0;
    float currentUPGValue = 0;
    float minimumUPGValue = 0;
    float maximumUPGValue = 0;

    static void Describe(host::TypeBuilder& t);

    /// Sets the file path and reads the stored state (a missing or all-zero file is a fresh start).
    void Init();
    /// Buys one step when the wallet covers the price and the upgrade is not maxed.
    void Upgrade();
    int GetPrice() const { return currentPrice; }
    int level() const { return _level; }
    float step() const { return _step; }
    bool Maxed() const { return currentUPGValue == maximumUPGValue; }

private:
    void Load();
    void Save() const;

    int _level = 1;
    float _step = 0;
    std::string _savePath;
};

}  // namespace game
