#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Probe.h"
#include "host/camera/Camera.h"

namespace host::testing {
namespace {

std::vector<std::string> Names(const std::vector<Probe*>& probes) {
    std::vector<std::string> names;
    for (const Probe* p : probes) names.push_back(p->name);
    return names;
}

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> names;
    for (const GameObject* o : objects) names.push_back(o->Name());
    return names;
}

// The kept lists answer as the world scan does, whatever happened in between.
void ExpectSameAsScan(const World& world, const std::string& after) {
    for (bool inactive : {false, true}) {
        EXPECT_EQ(Names(world.AllOfType<Probe>(inactive)), Names(world.FindObjectsOfType<Probe>(inactive)))
            << after << (inactive ? ", inactive included" : "");
        EXPECT_EQ(world.FirstOfType<Probe>(inactive), world.FindObjectOfType<Probe>(inactive)) << after;
    }
    std::vector<GameObject*> scanned;
    for (const auto& o : world.Objects()) {
        if (o->ActiveInHierarchy() && o->CompareTag("Enemy")) scanned.push_back(o.get());
    }
    EXPECT_EQ(Names(world.FindGameObjectsWithTag("Enemy")), Names(scanned)) << after;
    EXPECT_EQ(world.FindWithTag("Enemy"), scanned.empty() ? nullptr : scanned.front()) << after;
}

TEST(Lookup, KeptListsAnswerAsTheWorldScanThroughEveryChange) {
    World world;
    std::vector<GameObject*> objects;
    auto probe = [&](GameObject& o, std::string name) { o.AddComponent<Probe>().name = std::move(name); };
    for (int i = 0; i < 6; ++i) {
        objects.push_back(&world.CreateGameObject("o" + std::to_string(i)));
        if (i % 2 == 0) probe(*objects.back(), "p" + std::to_string(i));
    }
    ExpectSameAsScan(world, "first lookup lists the world");
    probe(*objects[1], "late on an older object");
    probe(*objects[0], "second on the first object");
    objects[3]->SetTag("Enemy");
    objects[1]->SetTag("Enemy");
    ExpectSameAsScan(world, "added to older objects, tagged out of order");
    objects[0]->GetComponent<Probe>()->SetEnabled(false);
    objects[1]->SetActive(false);
    ExpectSameAsScan(world, "disabled and deactivated");
    world.Destroy(objects[2]);
    world.Destroy(*objects[0]->GetComponent<Probe>());
    ExpectSameAsScan(world, "destroyed but not yet gone");
    world.Step();
    ExpectSameAsScan(world, "destroyed and gone");
    objects[3]->SetTag("Untagged");
    objects[4]->SetTag("Enemy");
    GameObject& child = world.CreateGameObject("child", &objects[4]->GetTransform());
    probe(child, "child");
    child.SetTag("Enemy");
    ExpectSameAsScan(world, "retagged, a child added");
    EXPECT_EQ(Names(world.AllOfType<Probe>(true)),
              (std::vector<std::string>{"second on the first object", "late on an older object", "p4", "child"}));
}

TEST(Lookup, MainCameraIsTheFirstEnabledCameraTaggedMainCamera) {
    World world;
    world.CreateGameObject("plain").AddComponent<Camera>();
    GameObject& off = world.CreateGameObject("off");
    off.SetTag("MainCamera");
    off.AddComponent<Camera>().SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
    GameObject& eye = world.CreateGameObject("eye");
    eye.SetTag("MainCamera");
    Camera& camera = eye.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), &camera);
    off.GetComponent<Camera>()->SetEnabled(true);
    EXPECT_EQ(Camera::Main(world)->GetGameObject().Name(), "off");
    world.Destroy(off);
    world.Step();
    EXPECT_EQ(Camera::Main(world), &camera);
}

}  // namespace
}  // namespace host::testing
