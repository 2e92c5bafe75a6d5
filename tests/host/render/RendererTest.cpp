/*
 * Pins down how materials are shared and copied. A material looks up its properties by name, with
 * defaults for missing ones, and its copies are independent. Renderers build on this: they hold
 * shared materials in numbered slots and put a private copy in the slot when GetMaterial first
 * asks for it. The renderer checks mostly compare pointers, so they test identity and not equal
 * contents.
 */
#include <gtest/gtest.h>

#include "host/core/World.h"
#include "host/render/Material.h"
#include "host/render/Renderer.h"

namespace host {
namespace {

TEST(Material, PropertiesByNameWithDefaultsAndIndependentCopies) {
    auto m = Material::Create("Zombie", "Toon");
    EXPECT_EQ(m->GetColor(), Color::White());
    // An unset named colour reads as clear, so only HasColor can tell it from one that was set to
    // clear.
    EXPECT_EQ(m->GetColor("_ColorDim"), Color::Clear());
    EXPECT_FALSE(m->HasColor("_ColorDim"));
    EXPECT_EQ(m->GetFloat("_Alpha"), 0.0f);

    m->SetColor(Color::Red());
    m->SetColor("_ColorDim", Color::Blue());
    m->SetFloat("_Alpha", 0.5f);
    auto copy = m->Copy();
    EXPECT_EQ(copy->Shader(), "Toon");
    EXPECT_EQ(copy->Name(), "Zombie (Instance)");
    EXPECT_EQ(copy->GetColor(), Color::Red());
    EXPECT_EQ(copy->GetColor("_ColorDim"), Color::Blue());
    EXPECT_EQ(copy->GetFloat("_Alpha"), 0.5f);

    copy->SetColor(Color::Green());
    copy->SetFloat("_Alpha", 1);
    EXPECT_EQ(m->GetColor(), Color::Red());
    EXPECT_EQ(m->GetFloat("_Alpha"), 0.5f);
}

class Renderers : public ::testing::Test {
protected:
    World world;
    // This refers to an object inside world, so world has to be declared first.
    Renderer& renderer = world.CreateGameObject("model").AddComponent<Renderer>();
    std::shared_ptr<Material> shared = Material::Create("Skin");
};

TEST_F(Renderers, OwnMaterialIsACopyMadeOnFirstRequest) {
    renderer.SetSharedMaterial(shared);
    Renderer& twin = world.CreateGameObject("twin").AddComponent<Renderer>();
    twin.SetSharedMaterial(shared);

    auto own = renderer.GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(renderer.GetMaterial(), own) << "later requests return the same copy";
    EXPECT_EQ(renderer.SharedMaterial(), own) << "the copy now sits in the slot";
    own->SetColor(Color::Red());
    EXPECT_EQ(shared->GetColor(), Color::White());
    EXPECT_EQ(twin.SharedMaterial(), shared);

    renderer.SetSharedMaterial(shared);
    EXPECT_NE(renderer.GetMaterial(), own) << "a new shared material gets a new copy";
}

TEST_F(Renderers, SlotsAndOwnAssignments) {
    auto second = Material::Create("Outline");
    renderer.SetSharedMaterials({shared, second});
    EXPECT_EQ(renderer.MaterialCount(), 2u);
    EXPECT_EQ(renderer.SharedMaterial(1), second);
    // Slots past the end read as null, for shared and for own materials alike.
    EXPECT_EQ(renderer.SharedMaterial(2), nullptr);
    EXPECT_EQ(renderer.GetMaterial(5), nullptr);

    auto mine = Material::Create("Mine");
    renderer.SetMaterial(0, mine);
    EXPECT_EQ(renderer.GetMaterial(0), mine) << "an assigned own material is not copied";

    // Slot 0 holds a material assigned as the renderer's own and comes back unchanged. Slot 1
    // still holds a shared one, so it is copied here.
    const auto own = renderer.GetMaterials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0], mine);
    EXPECT_NE(own[1], second);
    EXPECT_EQ(own[1]->Name(), "Outline (Instance)");

    renderer.SetEnabled(false);
    EXPECT_FALSE(renderer.Enabled());
}

}  // namespace
}  // namespace host
