/*
 * Checks the weapon slots of a player from Armory: filling, selecting, swapping, reloading,
 * refilling and dropping guns. A gun record taken from content or a pickup goes into a slot, its
 * model is put in the hand, and the weapon bar shows its icon and counts. The slot's record
 * carries the live round counts, so tests edit it directly to set up a state and then act through
 * taps, shots or ammunition. Trigger pickups need the player moved and the world stepped, while
 * selection and firing also work as direct calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/Armory.h"
#include "game/combat/Gun.h"
#include "host/physics/Rigidbody.h"
#include "host/ui/Image.h"

namespace game::testing {
namespace {

// Starts with a comma because it is spliced in behind other JSON fields.
constexpr const char* kStartA = R"(, "_startGun": "guns/a.json")";

TEST(WeaponEquipment, TheStartGunFillsSlotZeroInHandOnTheBarAndSetsTheRange) {
    Armory a(kStartA);
    a.world.StepSeconds(1);
    EXPECT_EQ(a.Equipped(), std::vector<std::string>{"a"});
    EXPECT_EQ(a.equipment->CurrentSelectedGun(), 0);
    Gun* gun = a.equipment->SelectedGun();
    ASSERT_NE(gun, nullptr);
    host::Transform& hand = *a.Player().GetTransform().Find("Hand");
    // Two children belong to the hand itself, so 3 means exactly one gun model; the count must be
    // the same after a swap.
    EXPECT_EQ(hand.ChildCount(), 3);
    EXPECT_EQ(hand.GetChild(0), &gun->GetTransform()) << "the gun model goes first";
    EXPECT_EQ(a.SlotText(0), "10/30");
    EXPECT_EQ(a.SlotIcon(0), "icon_a");
    EXPECT_TRUE(a.Selected(0));
    EXPECT_FALSE(a.Slot(1).GetTransform().Find("Plane")->GetGameObject().ActiveSelf()) << "empty slots stay hidden";
    // The gun's range of 7 drives both the search radius and the scale of the ring on the ground.
    EXPECT_FLOAT_EQ(a.Find<TargetAIM>("Player").SearchRadius(), 7);
    EXPECT_NEAR(a.world.Find("Ring")->GetTransform().LocalScale().x, 7, 1e-4f);
    // The record in the slot is a copy: the content's record keeps its counts.
    gun->Fire(nullptr, 0);
    EXPECT_EQ(a.equipment->EquipedGuns()[0]->parametrs->currentMagazineCount, 9);
    std::vector<host::ContentError> errors;
    // Loading the record again after the shot shows whether the slot changed the content's own
    // data: the slot has 9 rounds, this one must still have 10.
    auto authored = std::static_pointer_cast<GunItem>(
        a.Scenes().Content()->LoadRecord("guns/a.json", &host::StructOf<GunItem>(), errors));
    EXPECT_EQ(authored->parametrs->currentMagazineCount, 10);
}

TEST(WeaponEquipment, AFourthGunSwapsTheSelectedSlotAndDropsTheOldOneUntilThePlayerComesBack) {
    Armory a(kStartA);
    a.Place("templates/pickup_b.json", {3, 0, 0});
    a.Place("templates/pickup_c.json", {6, 0, 0});
    a.MoveTo({3, 0, 0});
    a.MoveTo({6, 0, 0});
    ASSERT_EQ(a.Equipped(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(a.equipment->CurrentSelectedGun(), 2) << "each pickup is selected";
    // Pickups left slot 2 selected; choosing slot 1 makes b, in the middle, the gun to be
    // replaced.
    a.Tap(1);
    a.world.Step();
    ASSERT_EQ(a.equipment->CurrentSelectedGun(), 1);
    a.equipment->SelectedGun()->Fire(nullptr, 0);  // b: 9 rounds left

    a.Place("templates/pickup_d.json", {-4, 0, 0});
    // All three slots are taken, so d goes into the selected slot and the others keep their
    // places.
    a.MoveTo({-4, 0, 0});
    EXPECT_EQ(a.Equipped(), (std::vector<std::string>{"a", "d", "c"}));
    EXPECT_EQ(a.equipment->CurrentSelectedGun(), 1);
    EXPECT_TRUE(a.Selected(1));
    EXPECT_EQ(a.SlotIcon(1), "icon_d");
    EXPECT_EQ(a.SlotText(1), "10/30");
    EXPECT_EQ(a.Player().GetTransform().Find("Hand")->ChildCount(), 3) << "one gun model in hand";
    std::vector<TakeableWeapon*> lying = a.Pickups();
    ASSERT_EQ(lying.size(), 1u);
    EXPECT_EQ(lying[0]->GetGunItem()->name, "b");
    EXPECT_EQ(lying[0]->GetGunItem()->parametrs->currentMagazineCount, 9) << "dropped with its counts";
    EXPECT_NEAR(lying[0]->GetTransform().Position().x, -4, 1e-4f) << "at the player's feet";
    EXPECT_TRUE(lying[0]->Dropped);

    // Dropped is what stops an endless swap here: the player stands inside the trigger of the gun
    // just laid down, and without the flag would take it back at once.
    a.world.StepFrames(10);
    EXPECT_EQ(a.Equipped()[1], "d") << "standing in the dropped gun's trigger takes nothing";
    // Leaving the trigger clears Dropped, which arms the pickup for the next entry.
    a.MoveTo({-4, 0, 5});
    EXPECT_FALSE(lying[0]->Dropped);
    a.MoveTo({-4, 0, 0});
    EXPECT_EQ(a.Equipped(), (std::vector<std::string>{"a", "b", "c"})) << "coming back swaps again";
    // The 9 rounds survive the drop and the return, because the same counts travel with the gun.
    EXPECT_EQ(a.equipment->EquipedGuns()[1]->parametrs->currentMagazineCount, 9);
    ASSERT_EQ(a.Pickups().size(), 1u);
    EXPECT_EQ(a.Pickups()[0]->GetGunItem()->name, "d");
}

struct SwitchCase {
    const char* name;
    // A value of -1 stands for an endless reserve.
    std::vector<int> reserves;  // of slots 0, 1, 2; slot 1 is selected and fires its last round
    int selectedAfter;
};

TEST(WeaponEquipment, AShotThatLeavesNothingSwitchesAfterTheSelectedSlotFirstThenBefore) {
    // From slot 1 the search goes to slot 2 first and then to slot 0. With {5, 0, 5} both could
    // serve and 2 wins; with {5, 0, 0} slot 2 is empty, so 0 is taken; with {0, 0, 0} the
    // selection stays on 1.
    const std::vector<SwitchCase> cases{
        {"only slot 0 has a reserve", {5, 0, 0}, 0},
        {"slot 2 comes first", {5, 0, 5}, 2},
        {"an endless reserve counts", {-1, 0, 0}, 0},
        {"nothing to switch to", {0, 0, 0}, 1},
        {"the held gun's endless reserve never switches", {5, -1, 5}, 1},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No start gun, and each gun comes with a single round and no reserve, so one shot empties
        // the held gun.
        Armory a("", R"("magazineCount": 10, "currentMagazineCount": 1, "ammoCount": 30, "currentAmmoCount": 0)");
        for (const char* gun : {"guns/a.json", "guns/b.json", "guns/c.json"}) {
            std::vector<host::ContentError> errors;
            a.equipment->PickUpWeapon(std::static_pointer_cast<GunItem>(
                a.Scenes().Content()->LoadRecord(gun, &host::StructOf<GunItem>(), errors)));
        }
        for (int i = 0; i < 3; ++i) {
            auto& p = *a.equipment->EquipedGuns()[static_cast<std::size_t>(i)]->parametrs;
            p.currentAmmoCount = c.reserves[static_cast<std::size_t>(i)];
            // An endless gun has -1 in its capacity as well as in its count, so both fields are
            // set.
            if (p.currentAmmoCount < 0) p.ammoCount = -1;
        }
        // The last pickup may have left another slot selected, and the cases all start from slot
        // 1.
        a.equipment->SelectWeapon(1);
        a.world.Step();
        // The switch is checked with no step after the shot, so it has to happen within Fire
        // itself.
        a.equipment->SelectedGun()->Fire(nullptr, 0);
        EXPECT_EQ(a.equipment->CurrentSelectedGun(), c.selectedAfter);
    }
}

TEST(WeaponEquipment, TappingTheSelectedSlotReloadsItAndTheIndicatorFillsOverTheReloadTime) {
    Armory a(kStartA);
    a.world.Step();
    host::Image& indicator = *a.Slot(0).GetTransform().Find("ReloadBg/Indicator")->GetGameObject().GetComponent<host::Image>();
    host::GameObject& background = a.Slot(0).GetTransform().Find("ReloadBg")->GetGameObject();
    a.Tap(0);
    EXPECT_FALSE(a.equipment->SelectedGun()->IsReloading()) << "a full magazine needs no reload";
    EXPECT_FALSE(background.ActiveSelf());

    auto& p = *a.equipment->EquipedGuns()[0]->parametrs;
    // Seven of ten rounds are now missing; the reload takes them from the reserve, 30 - 7 = 23.
    p.currentMagazineCount = 3;
    a.Tap(0);
    EXPECT_TRUE(a.equipment->SelectedGun()->IsReloading());
    EXPECT_TRUE(background.ActiveSelf());
    // A fill of about a half after 0.5 s puts the reload time near 1 s; the next 0.55 s goes just
    // past its end, so the background is hidden again.
    a.world.StepSeconds(0.5);
    EXPECT_NEAR(indicator.FillAmount(), 0.5f, 0.05f);
    a.world.StepSeconds(0.55);
    EXPECT_FALSE(background.ActiveSelf());
    EXPECT_EQ(a.SlotText(0), "10/23") << "the refill refreshes the bar";
}

TEST(WeaponEquipment, TheLabelReadsMagazineOverReserveAndInfinityForAnEndlessOne) {
    EXPECT_EQ(WeaponPresenter::AmmoLabel(7, 24), "7/24");
    EXPECT_EQ(WeaponPresenter::AmmoLabel(12, -1), "12/∞");
    Armory a(kStartA);
    a.equipment->TakeAmmo(0, 0);
    auto& p = *a.equipment->EquipedGuns()[0]->parametrs;
    p.currentAmmoCount = -1;
    // Writing the record's field notifies nobody, so the bar has to be told to redraw.
    a.equipment->ChangeAmmoPresent();
    EXPECT_EQ(a.SlotText(0), "10/∞");
    // An endless reserve has no meaningful fraction of a capacity, so its fill is shown full
    // instead of being computed as -1 over 30.
    EXPECT_NEAR(a.Slot(0).GetTransform().Find("Fill")->LocalScale().x, 1, 1e-5f);
}

TEST(WeaponEquipment, AmmunitionForAnotherSlotGrowsItsReserveUpToTheCapacity) {
    Armory a(kStartA, R"("magazineCount": 10, "currentMagazineCount": 10, "ammoCount": 30, "currentAmmoCount": 20)");
    a.Place("templates/pickup_b.json", {3, 0, 0});
    a.MoveTo({3, 0, 0});
    // Holding b makes slot 0 the one that is not in hand, so the refill must work by slot index
    // and not through the selected gun.
    a.equipment->SelectWeapon(1);
    // 20 + 25 would be 45, so the reserve stops at the capacity of 30; the 4 for slot 1 fit and
    // give 24.
    a.equipment->TakeAmmo(0, 25);
    EXPECT_EQ(a.equipment->EquipedGuns()[0]->parametrs->currentAmmoCount, 30);
    EXPECT_EQ(a.SlotText(0), "10/30");
    a.equipment->TakeAmmo(1, 4);
    EXPECT_EQ(a.equipment->EquipedGuns()[1]->parametrs->currentAmmoCount, 24);
    EXPECT_EQ(a.SlotText(1), "10/24");
}

TEST(WeaponEquipment, TheHolderDyingThrowsTheHeldModelAwayAsALoosePhysicsObject) {
    Armory a(kStartA);
    a.world.Step();
    Gun* gun = a.equipment->SelectedGun();
    a.Find<Body>("Player").TakeDamage(1000, 2, 2);
    // No step has run since the fatal hit, so the model is detached during the damage call, which
    // also keeps it from being tied to the holder's object.
    EXPECT_EQ(gun->GetTransform().Parent(), nullptr);
    EXPECT_NE(gun->GetGameObject().GetComponent<host::Rigidbody>(), nullptr);
    // Height is taken before time moves, so the drop is measured from the moment of release.
    const float y = gun->GetTransform().Position().y;
    a.world.StepSeconds(0.3);
    EXPECT_LT(gun->GetTransform().Position().y, y - 0.1f) << "it falls";
}

}  // namespace
}  // namespace game::testing
