/*
 * Draws small worlds as SVG and reads the text back to check it. Element finds a shape's start tag
 * by the object it belongs to, Attribute takes a value from it, and Points and Extent turn a
 * coordinate list into corners and bounds. On the map one page unit is one world unit, with world
 * x to the right and world z up, so page y is minus z. Widgets go to a separate screen panel
 * beside the map, which has a scale of its own. WellFormed comes before the other checks, because
 * the helpers search plain text and rely on its shape.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/SvgSnapshot.h"
#include "host/camera/Camera.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/path/Path.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/SphereCollider.h"
#include "host/ui/Button.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"

namespace app::testing {
namespace {

using host::Vector3;

struct Pt {
    double x;
    double y;
};

// Reads the "x,y x,y" form of an SVG points attribute. An empty list gives no points, and text
// that is not a number makes stod throw.
std::vector<Pt> Points(const std::string& list) {
    std::vector<Pt> pts;
    std::istringstream in(list);
    std::string pair;
    while (in >> pair) {
        const auto comma = pair.find(',');
        pts.push_back({std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1))});
    }
    return pts;
}

// The element `tag` whose attribute data-object is `object`, as the text of its start tag.
std::string Element(const std::string& svg, const std::string& tag, const std::string& object) {
    const std::string needle = "data-object=\"" + object + "\"";
    // The space after the tag name keeps a longer name with the same beginning from matching.
    for (std::size_t at = svg.find("<" + tag + " "); at != std::string::npos; at = svg.find("<" + tag + " ", at + 1)) {
        // The start tag ends at the first '>', so this relies on that character being escaped
        // within attribute values.
        const std::string element = svg.substr(at, svg.find('>', at) - at + 1);
        if (element.find(needle) != std::string::npos) return element;
    }
    // Empty means that no such element was drawn; the tests use this to show that hidden and
    // disabled things are left out.
    return "";
}

// The value of the first match, still escaped, or "" if there is none. Given the rest of a
// document instead of one tag, it reads from the first element that has the attribute, and the
// tests use it that way for the screen panel and the viewBox.
std::string Attribute(const std::string& element, const std::string& name) {
    // The leading space keeps "x" from matching the end of a longer name such as "max".
    const std::string key = " " + name + "=\"";
    const auto at = element.find(key);
    if (at == std::string::npos) return "";
    const auto start = at + key.size();
    return element.substr(start, element.find('"', start) - start);
}

struct Box {
    // Starts inside out, so that the first point sets all four sides. With no points it stays that
    // way and fails a comparison with real bounds.
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
};

Box Extent(const std::vector<Pt>& pts) {
    Box b;
    for (const Pt& p : pts) {
        b.minX = std::min(b.minX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxX = std::max(b.maxX, p.x);
        b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

// Tags open and close in nesting order, attributes are quoted, and there is one root element.
bool WellFormed(const std::string& xml, std::string& why) {
    // Names of the elements still open, the innermost last.
    std::vector<std::string> open;
    int roots = 0;
    for (std::size_t i = xml.find('<'); i != std::string::npos; i = xml.find('<', i + 1)) {
        const std::size_t end = xml.find('>', i);
        // The comma expression stores the reason and then returns false.
        if (end == std::string::npos) return why = "unclosed tag", false;
        const std::string tag = xml.substr(i + 1, end - i - 1);
        // The XML declaration is not an element and needs no closing tag.
        if (tag.starts_with('?')) continue;
        // A '>' inside a quoted value would cut the tag short here and leave an odd number of
        // quotes, so that is caught too.
        if (std::count(tag.begin(), tag.end(), '"') % 2 != 0) return why = "odd quotes in <" + tag + ">", false;
        if (tag.starts_with('/')) {
            if (open.empty() || open.back() != tag.substr(1)) return why = "unexpected </" + tag.substr(1) + ">", false;
            open.pop_back();
            continue;
        }
        // The slash is among the stops so that a self-closing tag without a space, such as "g/",
        // still gives "g".
        const std::string name = tag.substr(0, tag.find_first_of(" \n/"));
        // An element that starts while nothing is open is a root. Text without elements ends with
        // 0 roots and is refused like one with two.
        if (open.empty()) ++roots;
        if (!tag.ends_with('/')) open.push_back(name);
    }
    if (!open.empty()) return why = "<" + open.back() + "> never closed", false;
    if (roots != 1) return why = "expected one root element", false;
    return true;
}

struct Arena {
    host::World world;

    host::GameObject& Object(const char* name, Vector3 at, Vector3 euler = {}, Vector3 scale = {1, 1, 1}) {
        host::GameObject& o = world.CreateGameObject(name);
        o.GetTransform().SetPosition(at);
        o.GetTransform().SetEulerAngles(euler);
        o.GetTransform().SetLocalScale(scale);
        return o;
    }
};

TEST(SvgSnapshot, DrawsColliderFootprintsTopDownInAViewBoxThatFitsThem) {
    Arena a;
    // A 20 x 20 floor whose top is at y = 0, shifted so its footprint runs x -8..12, z -10..10.
    a.Object("Floor", {2, -0.5f, 0}).AddComponent<host::BoxCollider>().SetSize({20, 1, 20});
    // A 2 x 2 pillar turned 45 degrees: a diamond with corners sqrt(2) from its centre.
    a.Object("Pillar", {5, 1, 5}, {0, 45, 0}).AddComponent<host::BoxCollider>().SetSize({2, 2, 2});
    // A capsule of height 4 and radius 0.5 lying along x (its y axis turned onto x).
    a.Object("Log", {-4, 0.5f, -6}, {0, 0, 90}).AddComponent<host::CapsuleCollider>().SetHeight(4);
    // The scale of 2 doubles the radius of 1, so the footprint is a circle of radius 2 around z
    // 20, which is page y -22 to -18.
    auto& ball = a.Object("Ball", {0, 3, 20}, {}, {2, 2, 2});
    ball.AddComponent<host::Rigidbody>();
    ball.AddComponent<host::SphereCollider>().SetRadius(1);
    a.Object("Gate", {0, 1, -10}).AddComponent<host::BoxCollider>().SetTrigger(true);
    // Placed far out on purpose: if it counted, the viewBox would reach past 40 and the bounds
    // checked at the end would fail.
    a.Object("Hidden", {40, 0, 40}).AddComponent<host::BoxCollider>();
    a.world.Find("Hidden")->SetActive(false);
    // Here the object is active and just the collider is off, unlike Hidden, where the object
    // itself is switched off.
    a.Object("Off", {-6, 0, 8}).AddComponent<host::BoxCollider>().SetEnabled(false);
    a.Object("Route", {0, 0, 0}).AddComponent<host::Path>().SetControlPoints({{-6, 0, 0}, {0, 0, 6}, {6, 0, 0}});

    const std::string svg = SvgSnapshot::Draw(a.world, "test arena at 1 s");
    std::string why;
    ASSERT_TRUE(WellFormed(svg, why)) << why << "\n" << svg;
    EXPECT_NE(svg.find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(svg.find("<title>test arena at 1 s</title>"), std::string::npos);

    const std::string floor = Element(svg, "polygon", "Floor");
    ASSERT_FALSE(floor.empty()) << svg;
    EXPECT_EQ(Attribute(floor, "class"), "static");
    const Box f = Extent(Points(Attribute(floor, "points")));
    EXPECT_EQ(Points(Attribute(floor, "points")).size(), 4u);
    // z up the page: world z 10 is page y -10.
    EXPECT_NEAR(f.minX, -8, 1e-3);
    EXPECT_NEAR(f.maxX, 12, 1e-3);
    EXPECT_NEAR(f.minY, -10, 1e-3);
    EXPECT_NEAR(f.maxY, 10, 1e-3);

    const std::vector<Pt> pillar = Points(Attribute(Element(svg, "polygon", "Pillar"), "points"));
    ASSERT_EQ(pillar.size(), 4u);
    // The centre (5, 5) is (5, -5) on the page, hence p.y + 5. The corners lie 1 along both sides
    // of the box, so sqrt(1 + 1) away whatever the turn.
    for (const Pt& p : pillar) EXPECT_NEAR(std::hypot(p.x - 5, p.y + 5), std::sqrt(2.0), 1e-3);

    // The height of 4 includes the round ends, so the log is 4 long and 2 * 0.5 = 1 wide. At world
    // z -6 its middle is page y 6 and its upper edge 5.5.
    const Box log = Extent(Points(Attribute(Element(svg, "polygon", "Log"), "points")));
    EXPECT_NEAR(log.maxX - log.minX, 4, 1e-3);
    EXPECT_NEAR(log.maxY - log.minY, 1, 1e-3);
    EXPECT_NEAR(log.minY, 5.5, 1e-3);

    const std::string ballElement = Element(svg, "polygon", "Ball");
    // The Rigidbody makes the difference: the ball is a "body", while the floor without one is
    // "static".
    EXPECT_EQ(Attribute(ballElement, "class"), "body");
    for (const Pt& p : Points(Attribute(ballElement, "points"))) EXPECT_NEAR(std::hypot(p.x, p.y + 20), 2, 1e-3);

    EXPECT_EQ(Attribute(Element(svg, "polygon", "Gate"), "class"), "trigger");
    EXPECT_EQ(Element(svg, "polygon", "Hidden"), "");
    EXPECT_EQ(Element(svg, "polygon", "Off"), "");
    // The label must be gone as well as the shape.
    EXPECT_EQ(svg.find(">Hidden<"), std::string::npos);
    EXPECT_NE(svg.find(">Floor</text>"), std::string::npos);

    const Box route = Extent(Points(Attribute(Element(svg, "polyline", "Route"), "points")));
    EXPECT_NEAR(route.minX, -6, 1e-3);
    EXPECT_NEAR(route.maxX, 6, 1e-3);
    // World z 6 is page y -6. The tolerance is wider than elsewhere because a curve drawn as
    // straight pieces need not have a point exactly at its top.
    EXPECT_NEAR(route.minY, -6, 0.05);

    // The viewBox holds everything drawn: the floor and the ball at page y -22..-18.
    const std::vector<double> view = [&] {
        // A viewBox holds left, top, width and height, so the right and lower edges below are sums
        // of two numbers.
        std::istringstream in(Attribute(svg.substr(svg.find("<svg")), "viewBox"));
        std::vector<double> v(4);
        for (double& d : v) in >> d;
        return v;
    }();
    EXPECT_LE(view[0], -8);
    EXPECT_GE(view[0] + view[2], 12);
    EXPECT_LE(view[1], -22);
    EXPECT_GE(view[1] + view[3], 10);
    // The screen panel stands right of the map, not right of the hidden objects.
    const std::string screen = svg.substr(svg.find("<rect class=\"screen\""));
    EXPECT_GT(std::stod(Attribute(screen, "x")), 12);
    EXPECT_LT(std::stod(Attribute(screen, "x")), 20) << "the viewBox should fit the content, not the hidden objects";
    // The panel has to fit inside the viewBox too, not just the map.
    EXPECT_GE(view[0] + view[2], std::stod(Attribute(screen, "x")) + std::stod(Attribute(screen, "width")));
}

TEST(SvgSnapshot, WidgetsGoToAScreenPanelAndOnlyRootsAreNamedOnTheMap) {
    Arena a;
    a.world.GetTime().SetScreen(1000, 2000, 60);
    a.Object("Floor", {0, -0.5f, 0}).AddComponent<host::BoxCollider>().SetSize({20, 1, 20});
    host::GameObject& hero = a.Object("Hero", {3, 1, 3});
    hero.AddComponent<host::CapsuleCollider>();
    // A child of Hero. It shares the hero's place on the map, where the root's name alone is
    // wanted.
    a.world.CreateGameObject("LeftHand", &hero.GetTransform());
    // A root like Hero, but with nothing except widgets below it, so its name has to stay off the
    // map.
    host::GameObject& ui = a.Object("Hud", {0, 0, 0});
    host::GameObject& start = a.world.CreateGameObject("Start", &ui.GetTransform());
    start.AddComponent<host::Button>();
    auto& rect = start.AddComponent<host::RectTransform>();
    rect.SetAnchoredPosition({0, -400});
    rect.SetSize({400, 100});
    a.world.CreateGameObject("Coins", &ui.GetTransform()).AddComponent<host::Text>().SetText("120");

    const std::string svg = SvgSnapshot::Draw(a.world, "hud");
    std::string why;
    ASSERT_TRUE(WellFormed(svg, why)) << why << "\n" << svg;
    EXPECT_NE(svg.find(">Hero</text>"), std::string::npos);
    EXPECT_EQ(svg.find(">LeftHand</text>"), std::string::npos) << "parts of a root are not named";
    EXPECT_EQ(svg.find(">Hud</text>"), std::string::npos) << "the interface is not on the map";

    // Cut to start at the panel, so that Attribute reads the panel's own numbers first.
    const std::string panel = svg.substr(svg.find("<rect class=\"screen\""));
    const double x = std::stod(Attribute(panel, "x"));
    const double y = std::stod(Attribute(panel, "y"));
    // Page units per screen pixel: the drawn width over the 1000 pixels it stands for. Dividing by
    // it turns page distances back into pixels.
    const double scale = std::stod(Attribute(panel, "width")) / 1000;
    EXPECT_NEAR(std::stod(Attribute(panel, "height")) / scale, 2000, 1e-2) << "the panel has the screen's shape";
    // 400 x 100 pixels centred 400 pixels below the screen's centre.
    const std::string button = Element(svg, "rect", "Start");
    ASSERT_FALSE(button.empty()) << svg;
    // Centred on x 500 and 400 wide, the button starts at 300. An anchored y of -400 lies below
    // the centre, at 1000 + 400 = 1400 from the top, and half of the height of 100 less gives
    // 1350.
    EXPECT_NEAR((std::stod(Attribute(button, "x")) - x) / scale, 300, 0.1);
    EXPECT_NEAR((std::stod(Attribute(button, "y")) - y) / scale, 1350, 0.1);
    EXPECT_NEAR(std::stod(Attribute(button, "width")) / scale, 400, 0.1);
    EXPECT_NE(svg.find(">Start (Button)</text>"), std::string::npos);
    EXPECT_NE(svg.find("Coins (Text) \u201c120\u201d"), std::string::npos) << svg;
}

TEST(SvgSnapshot, ShowsThePatchOfGroundTheMainCameraSees) {
    Arena a;
    a.Object("Floor", {0, -0.5f, 0}).AddComponent<host::BoxCollider>().SetSize({20, 1, 20});
    host::GameObject& eye = a.Object("Eye", {0, 10, -10}, {45, 0, 0});
    // The tag marks this camera as the main one, whose view is to be drawn.
    eye.SetTag("MainCamera");
    eye.AddComponent<host::Camera>().SetFieldOfView(60);

    const std::string svg = SvgSnapshot::Draw(a.world, "view");
    const auto at = svg.find("<polygon class=\"view\"");
    ASSERT_NE(at, std::string::npos) << svg;
    // The view polygon is found by its class and not by an object name. Its points run along the
    // near edge first, left then right, and then along the far edge.
    const std::vector<Pt> view = Points(Attribute(svg.substr(at, svg.find('>', at) - at), "points"));
    ASSERT_EQ(view.size(), 4u);
    // Pitched down 45 degrees with a 60 degree field: the lower edge of the picture meets the
    // ground 10 / tan(75) in front of the camera, the upper edge 10 / tan(15).
    const double nearZ = -10 + 10 / std::tan(75 * M_PI / 180);
    const double farZ = -10 + 10 / std::tan(15 * M_PI / 180);
    EXPECT_NEAR(view[0].y, -nearZ, 1e-2);
    EXPECT_NEAR(view[1].y, -nearZ, 1e-2);
    EXPECT_NEAR(view[2].y, -farZ, 1e-2);
    EXPECT_NEAR(view[3].y, -farZ, 1e-2);
    EXPECT_LT(view[0].x, 0);
    EXPECT_GT(view[1].x, 0);
}

TEST(SvgSnapshot, AnEmptyWorldStillGivesAValidDrawing) {
    host::World world;
    // The title contains the characters that markup reserves, and they have to come out escaped or
    // the text would break the tags.
    const std::string svg = SvgSnapshot::Draw(world, "a <quoted> & \"named\" scene");
    std::string why;
    EXPECT_TRUE(WellFormed(svg, why)) << why;
    EXPECT_NE(svg.find("a &lt;quoted&gt; &amp; &quot;named&quot; scene"), std::string::npos);
    std::istringstream view(Attribute(svg.substr(svg.find("<svg")), "viewBox"));
    double x = 0, y = 0, width = 0, height = 0;
    view >> x >> y >> width >> height;
    // Reading fails if one of the four numbers is absent, so an empty or short viewBox is caught
    // here.
    EXPECT_FALSE(view.fail());
    // With nothing to draw there are no bounds to fit, yet the page still needs a size above zero
    // to be shown.
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
}

}  // namespace
}  // namespace app::testing
