/*
 * Checks what happens to the memory and order of objects and their components when they are
 * destroyed. Handles taken before a destruction must answer null even when a new object occupies
 * the same block, and the remaining components must keep their order and addresses. Destroy only
 * requests the removal, so the tests call Step before they look at the result. One assertion and
 * one test depend on whether the build uses AddressSanitizer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/core/World.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer by a macro, Clang through __has_feature. The Clang check needs an
// #if of its own, because a preprocessor without __has_feature could not parse the call.
#define RW_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RW_TEST_ASAN 1
#endif
#endif

namespace host::testing {
namespace {

// Remembers its destruction in a journal shared by its object's parts.
class MemoryPart : public Component {
    RW_COMPONENT(MemoryPart)
public:
    // Null means no record is kept. When set, the vector must outlive the world, whose teardown
    // can still run OnDestroy.
    std::vector<int>* journal = nullptr;
    int id = 7;

protected:
    void OnDestroy() override {
        if (journal) journal->push_back(id);
    }
};

TEST(ObjectMemory, ReusedMemoryNeverAnswersAnOldHandle) {
    World world;
    GameObject& first = world.CreateGameObject("first");
    auto& part = first.AddComponent<MemoryPart>();
    const Ref<GameObject> oldObject(first);
    const Ref<Component> oldPart(part);
    const Ref<Transform> oldTransform(first.GetTransform());
    // The same transform seen through its base type, so that both ways of holding it are checked.
    const Ref<Object> oldTransformObject(&first.GetTransform());
    EXPECT_EQ(oldTransform.Get(), &first.GetTransform());
    EXPECT_EQ(oldTransformObject.Get(), static_cast<Object*>(&first.GetTransform()));
    // Kept as a plain address for comparison only; it is never dereferenced after the object is
    // gone.
    const void* oldAddress = &first;
    world.Destroy(first);
    world.Step();
    GameObject& second = world.CreateGameObject("second");
    auto& secondPart = second.AddComponent<MemoryPart>();
#ifndef RW_TEST_ASAN
    // Confirms that the block really was reused, since otherwise the null handles below would
    // prove less.
    EXPECT_EQ(static_cast<const void*>(&second), oldAddress) << "the destroyed object's block is taken again";
#else
    (void)oldAddress;
#endif
    EXPECT_EQ(oldObject.Get(), nullptr);
    EXPECT_EQ(oldPart.Get(), nullptr);
    EXPECT_EQ(oldTransform.Get(), nullptr) << "a transform goes with its object";
    EXPECT_EQ(oldTransformObject.Get(), nullptr);
    EXPECT_EQ(Ref<GameObject>(second).Get(), &second);
    EXPECT_EQ(Ref<Transform>(second.GetTransform()).Get(), &second.GetTransform());
    // An object and its transform each have an id of their own, although the transform lives and
    // dies with the object.
    EXPECT_NE(second.GetTransform().InstanceId(), second.InstanceId());
    EXPECT_EQ(second.GetComponent<MemoryPart>(), &secondPart);
    EXPECT_EQ(secondPart.id, 7) << "a reused block is built anew";
    EXPECT_EQ(world.Objects().size(), 1u);
}

TEST(ObjectMemory, ManyComponentsKeepTheirOrderThroughGrowthAndRemoval) {
    std::vector<int> journal;
    World world;
    GameObject& o = world.CreateGameObject("many");
    std::vector<Component*> added;
    // Past the parts kept inside the object, and past the first grown list.
    for (int id = 0; id < 9; ++id) {
        auto& part = o.AddComponent<MemoryPart>();
        part.journal = &journal;
        part.id = id;
        added.push_back(&part);
    }
    // Removes the front and one from the middle, so the rest have to close two gaps.
    world.Destroy(*added[0]);
    world.Destroy(*added[4]);
    world.Step();
    std::vector<Component*> left;
    for (const auto& c : o.Components()) left.push_back(c.get());
    // Comparing pointers also shows that the parts were not moved while the list grew.
    EXPECT_EQ(left, (std::vector<Component*>{added[1], added[2], added[3], added[5], added[6], added[7], added[8]}));
    EXPECT_EQ(o.GetComponent<MemoryPart>(), added[1]);
    EXPECT_EQ(journal, (std::vector<int>{0, 4}));
    // Cleared so that the last check sees only the parts that go with the object, in listing
    // order.
    journal.clear();
    world.Destroy(o);
    world.Step();
    EXPECT_EQ(journal, (std::vector<int>{1, 2, 3, 5, 6, 7, 8}));
}

#ifdef RW_TEST_ASAN
// The statement runs in a child process that has to die with the given text in its error output.
// The volatile read keeps the compiler from dropping the access.
TEST(ObjectMemoryDeathTest, UseOfADestroyedComponentIsReported) {
    EXPECT_DEATH(
        {
            World world;
            auto& part = world.CreateGameObject("gone").AddComponent<MemoryPart>();
            world.Destroy(part.GetGameObject());
            world.Step();
            world.CreateGameObject("next").AddComponent<MemoryPart>();
            volatile int read = part.id;
            (void)read;
        },
        "heap-use-after-free");
}
#endif

}  // namespace
}  // namespace host::testing
