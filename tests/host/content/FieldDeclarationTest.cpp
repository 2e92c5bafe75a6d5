/*
 * Checks what a type's declaration records, without loading any content. The tests look fields up
 * by name in the TypeInfo of EveryKind, or build a small declaration by hand, and then read kinds,
 * ranges and defaults or write through the field's accessors.
 */
#include <gtest/gtest.h>

#include "host/content/ContentFixtures.h"

namespace host::testing {
namespace {

// Describe never states a kind, so these results come from the types of the member pointers.
TEST(FieldDeclaration, EveryKindIsRecognisedFromTheMemberType) {
    const TypeInfo& t = TypeOf<EveryKind>();
    const std::pair<const char*, FieldKind> expected[] = {
        {"flag", FieldKind::Bool},          {"count", FieldKind::Int},         {"speed", FieldKind::Float},
        {"label", FieldKind::String},       {"mood", FieldKind::Enum},         {"offset", FieldKind::Vector2},
        {"target", FieldKind::Vector3},     {"turn", FieldKind::Quaternion},   {"tint", FieldKind::Color},
        {"other", FieldKind::GameObjectRef}, {"anchor", FieldKind::TransformRef}, {"peer", FieldKind::ComponentRef},
        {"spawnTemplate", FieldKind::Template}, {"spawn", FieldKind::Struct},  {"weapon", FieldKind::Record},
    };
    for (const auto& [name, kind] : expected) {
        const FieldInfo* f = t.FindField(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->Type().kind, kind) << name;
    }
    const FieldInfo* peers = t.FindField("peers");
    ASSERT_NE(peers, nullptr);
    ASSERT_EQ(peers->Type().kind, FieldKind::List);
    EXPECT_EQ(peers->Type().element->kind, FieldKind::ComponentRef);
    // The element type leads back to the TypeInfo being examined, since EveryKind refers to
    // itself.
    EXPECT_EQ(peers->Type().element->componentType(), &t);
    EXPECT_EQ(t.FindField("mood")->Type().enumInfo().Name(), "Mood");
    EXPECT_EQ(t.FindField("weapon")->Type().structType().Name(), "Weapon");
    EXPECT_EQ(t.FindField("hits"), nullptr);
}

TEST(FieldDeclaration, AccessReachesTheMemberOfAnInstance) {
    EveryKind c;
    const TypeInfo& t = TypeOf<EveryKind>();
    Component* asComponent = &c;
    EXPECT_EQ(t.FindField("count")->Address(asComponent), &c.count);
    const FieldInfo* flags = t.FindField("flags");
    // A std::vector<bool> has no addressable elements, so the callback gets a pointer to a bool
    // and the result must be stored back. Resizing gives {false, false}; setting index 1 gives
    // {false, true}.
    flags->Type().resize(flags->Address(asComponent), 2);
    flags->Type().withElement(flags->Address(asComponent), 1, [](void* p) { *static_cast<bool*>(p) = true; });
    EXPECT_EQ(c.flags, (std::vector<bool>{false, true}));
    const FieldInfo* mood = t.FindField("mood");
    // The number is the enumerator's value, not its position: Angry is 3 although it is listed
    // second.
    mood->Type().setInt(mood->Address(asComponent), 3);
    EXPECT_EQ(c.mood, Mood::Angry);
}

TEST(FieldDeclaration, RangesAndStatedDefaultsAreKept) {
    const TypeInfo& t = TypeOf<EveryKind>();
    const FieldInfo* count = t.FindField("count");
    ASSERT_TRUE(count->HasRange());
    EXPECT_EQ(count->Range().max, 10);
    ASSERT_NE(count->StatedDefault(), nullptr);
    // The default is held behind an untyped pointer, so the cast must match the member's type.
    EXPECT_EQ(*static_cast<const int*>(count->StatedDefault()), 3);
    EXPECT_FALSE(t.FindField("flag")->HasRange());
    EXPECT_EQ(t.FindField("flag")->StatedDefault(), nullptr);
}

TEST(FieldDeclaration, DeclaringANameTwiceIsRefused) {
    StructInfo s("Twice", nullptr);
    TypeBuilder b(s);
    b.Field("count", &Spawn::count, "first");
    // The first declaration of "count" must pass outside the EXPECT_THROW, so that only the repeat
    // can satisfy it.
    EXPECT_THROW(b.Field("count", &Spawn::count, "again"), std::logic_error);
}

}  // namespace
}  // namespace host::testing
