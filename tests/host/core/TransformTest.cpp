#include <gtest/gtest.h>

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"

namespace host::testing {
namespace {

class Watching : public Component {
    RW_COMPONENT(Watching)
};

// A move and a turn in one write land exactly where the two writes land, under a parent that is
// moved, turned and scaled unevenly, and the children follow.
TEST(Transform, PositionAndRotationInOneWriteEqualTheTwoWrites) {
    World world;
    GameObject& parent = world.CreateGameObject("parent");
    parent.GetTransform().SetPosition({3, -1, 2});
    parent.GetTransform().SetEulerAngles({10, 70, -25});
    parent.GetTransform().SetLocalScale({2, 0.5f, 1.5f});
    for (Transform* under : {static_cast<Transform*>(nullptr), &parent.GetTransform()}) {
        GameObject& once = world.CreateGameObject("once", under);
        GameObject& twice = world.CreateGameObject("twice", under);
        GameObject& child = world.CreateGameObject("child", &once.GetTransform());
        child.GetTransform().SetLocalPosition({0, 1, 2});
        const Vector3 position{4, 0.5f, -7};
        const Quaternion rotation = Quaternion::Euler({0, 123, 0}) * Quaternion(0.1f, 0, 0, 1);
        once.GetTransform().SetPositionAndRotation(position, rotation);
        twice.GetTransform().SetPosition(position);
        twice.GetTransform().SetRotation(rotation);
        const char* where = under ? "under the parent" : "at the root";
        EXPECT_EQ(once.GetTransform().LocalPosition(), twice.GetTransform().LocalPosition()) << where;
        EXPECT_EQ(once.GetTransform().LocalRotation(), twice.GetTransform().LocalRotation()) << where;
        EXPECT_EQ(once.GetTransform().Position(), position) << where;
        EXPECT_EQ(once.GetTransform().Rotation(), rotation.Normalized()) << where;
        EXPECT_EQ(child.GetTransform().Position(), once.GetTransform().TransformPoint({0, 1, 2})) << where;
    }
}

// Destroying an object unlinks physics below it only if a transform there was ever watched: the
// mark reaches every ancestor, also those the watched object is moved under later.
TEST(Transform, AWatchedTransformMarksItsAncestorsAlsoAfterAMove) {
    World world;
    GameObject& root = world.CreateGameObject("root");
    GameObject& holder = world.CreateGameObject("holder", &root.GetTransform());
    GameObject& crate = world.CreateGameObject("crate");
    GameObject& other = world.CreateGameObject("other");
    GameObject& below = world.CreateGameObject("below", &other.GetTransform());
    EXPECT_FALSE(other.WatchedBelow());
    crate.GetTransform().AddWatcher(crate.AddComponent<Watching>(), false);
    below.GetTransform().AddWatcher(below.AddComponent<Watching>(), true);
    EXPECT_TRUE(crate.WatchedBelow());
    EXPECT_TRUE(other.WatchedBelow()) << "watched below it from the start";
    EXPECT_FALSE(holder.WatchedBelow());
    crate.GetTransform().SetParent(&holder.GetTransform());
    EXPECT_TRUE(holder.WatchedBelow());
    EXPECT_TRUE(root.WatchedBelow()) << "the mark goes up the whole chain";
    EXPECT_FALSE(world.CreateGameObject("new", &holder.GetTransform()).WatchedBelow());
}

}  // namespace
}  // namespace host::testing
