/*
 * Renders the world as an SVG map seen from above, with a panel beside it for the user interface.
 * Draw makes one pass over the active objects, sending screen trees to the panel and the rest to
 * text streams for colliders, agents and paths, while Bounds collects the extent. Text size, line
 * width and the panel's scale derive from that extent, so labels and panel are built only after
 * the pass and the camera view are complete. The pieces are then joined in painting order.
 */
#include "app/SvgSnapshot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <vector>

#include "host/camera/Camera.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/navigation/NavMeshAgent.h"
#include "host/path/Path.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/SphereCollider.h"
#include "host/ui/Button.h"
#include "host/ui/Graphic.h"
#include "host/ui/Joystick.h"
#include "host/ui/OffScreenIndicator.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"

namespace app {

namespace {

using host::Vector3;

// A point on the page: world x, and world z turned so it grows up the page.
struct Point {
    double x;
    double y;
};

// SVG's y grows downward, so a world z of 3 lands at page y -3, above the origin.
Point OnPage(const Vector3& v) { return {v.x, -static_cast<double>(v.z)}; }

// Three decimals without trailing zeros: 1.5 gives "1.5" and 100 gives "100", since trimming stops
// at the decimal point. Tiny values return early, so -0.0004 does not come out as "-0".
std::string Num(double v) {
    if (std::abs(v) < 0.0005) return "0";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", v);
    std::string s = buffer;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// Quotes are escaped because the result also goes into double-quoted attributes. Line breaks are
// dropped with the other control characters, while bytes from 0x80 up pass, which keeps UTF-8 text
// whole.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // Control characters are not allowed in XML 1.0 text.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
        }
    }
    return out;
}

// Twice the signed area of the triangle o, a, b; its sign tells which way the path turns at a, and
// zero means the three lie on one line.
double Cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Convex hull (monotone chain), counter-clockwise, without repeated points.
std::vector<Point> Hull(std::vector<Point> pts) {
    // The chain below relies on this order, by x and then by y.
    std::sort(pts.begin(), pts.end(), [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // An empty list comes back empty, which Draw takes as the sign of a collider it cannot
    // outline.
    if (pts.size() < 3) return pts;
    // Room for both passes: the first pushes each point once and the second each but the last.
    std::vector<Point> hull(2 * pts.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 1e-12) --k;
        hull[k++] = pts[i];
    }
    // Stops the second pass from popping points of the finished first chain. The pass starts at
    // the second to last point, because the last one already ends that chain.
    const std::size_t lower = k + 1;
    for (std::size_t i = pts.size() - 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 1e-12) --k;
        hull[k++] = pts[i];
    }
    // The second pass ends on the starting point, which is already at the front, so the repeat is
    // cut off.
    hull.resize(k - 1);
    return hull;
}

// Appends 24 points, one every 15 degrees, already in page coordinates; hence the negated z.
void Circle(std::vector<Point>& pts, Vector3 centre, double radius) {
    constexpr int kSides = 24;
    for (int i = 0; i < kSides; ++i) {
        const double a = 2 * M_PI * i / kSides;
        pts.push_back({centre.x + radius * std::cos(a), -(centre.z + radius * std::sin(a))});
    }
}

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

// The collider's outline seen from above and the height of its top, or no outline for a type it
// does not know.
struct Footprint {
    std::vector<Point> outline;
    double top = 0;
};

Footprint FootprintOf(const host::Collider& collider) {
    const host::Transform& t = collider.GetTransform();
    const Vector3 centre = t.TransformPoint(collider.Center());
    const Vector3 scale = t.LossyScale();
    Footprint f;
    std::vector<Point> pts;
    if (const auto* box = dynamic_cast<const host::BoxCollider*>(&collider)) {
        const Vector3 half = box->Size() * 0.5f;
        // Starts below everything, so a box wholly under ground level still gets its true top.
        f.top = -std::numeric_limits<double>::infinity();
        for (int i = 0; i < 8; ++i) {
            // The low three bits of i pick the signs: i = 5 is binary 101 and gives +x, -y, +z.
            // All eight corners are needed, since in a rotated box any of them may be outermost or
            // highest.
            const Vector3 corner{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
            const Vector3 world = t.TransformPoint(collider.Center() + corner);
            pts.push_back(OnPage(world));
            f.top = std::max(f.top, static_cast<double>(world.y));
        }
    } else if (const auto* sphere = dynamic_cast<const host::SphereCollider*>(&collider)) {
        // A sphere stays round under uneven scaling, with the largest axis deciding: scale (1, 2,
        // 1) doubles the radius.
        const double radius = sphere->Radius() * std::max(MaxAbs(scale.x, scale.y), std::abs(scale.z));
        Circle(pts, centre, radius);
        f.top = centre.y + radius;
    } else if (const auto* capsule = dynamic_cast<const host::CapsuleCollider*>(&collider)) {
        const double radius = capsule->Radius() * MaxAbs(scale.x, scale.z);
        // The height includes both round caps. Height 2 and radius 0.5 at scale 1 leave 0.5 from
        // the centre to each cap's centre; a capsule shorter than its caps clamps to 0 and is
        // drawn as a sphere.
        const double half = std::max(0.0, capsule->Height() * std::abs(scale.y) / 2 - radius);
        const Vector3 axis = t.Up() * static_cast<float>(half);
        // The hull around the two end circles gives the capsule's outline, whether it stands,
        // leans or lies.
        Circle(pts, centre + axis, radius);
        Circle(pts, centre - axis, radius);
        // The absolute value picks the higher end when the capsule is upside down.
        f.top = centre.y + std::abs(axis.y) + radius;
    }
    f.outline = Hull(std::move(pts));
    return f;
}

// Extent of everything drawn, in page units.
class Bounds {
public:
    void Add(Point p) {
        _minX = std::min(_minX, p.x);
        _minY = std::min(_minY, p.y);
        _maxX = std::max(_maxX, p.x);
        _maxY = std::max(_maxY, p.y);
    }
    bool Empty() const { return _minX > _maxX; }
    double MinX() const { return _minX; }
    double MinY() const { return _minY; }
    double Width() const { return _maxX - _minX; }
    double Height() const { return _maxY - _minY; }
    // Growing an empty extent leaves it empty, as the infinities do not change.
    void Grow(double margin) {
        _minX -= margin;
        _minY -= margin;
        _maxX += margin;
        _maxY += margin;
    }

private:
    // The limits start inverted, so the first point added sets all four and Empty can tell that
    // none has been.
    double _minX = std::numeric_limits<double>::infinity();
    double _minY = std::numeric_limits<double>::infinity();
    double _maxX = -std::numeric_limits<double>::infinity();
    double _maxY = -std::numeric_limits<double>::infinity();
};

std::string PointList(const std::vector<Point>& pts) {
    std::string s;
    for (const Point& p : pts) {
        if (!s.empty()) s += ' ';
        s += Num(p.x) + "," + Num(p.y);
    }
    return s;
}

// Where the ray from the camera through a viewport corner meets the ground plane, or the point
// at the far clip distance when it looks above the horizon.
Point GroundPoint(const host::Camera& camera, float vx, float vy, double maxReach) {
    const Vector3 eye = camera.GetTransform().Position();
    const Vector3 dir = (camera.ViewportToWorldPoint({vx, vy, 1}) - eye).Normalized();
    double reach = std::min(static_cast<double>(camera.FarClipPlane()), maxReach);
    // Solves eye.y + dir.y * reach = 0: an eye at height 10 with dir.y -0.5 meets the ground at
    // reach 20. Nearly level rays are left out, which also avoids dividing by almost zero.
    if (dir.y < -1e-6f) reach = std::min(reach, -static_cast<double>(eye.y) / dir.y);
    // An eye below the ground would give a negative reach; it is held at the eye itself.
    reach = std::max(reach, 0.0);
    return {eye.x + dir.x * reach, -(eye.z + dir.z * reach)};
}

bool IsWidget(const host::Component& c) {
    return dynamic_cast<const host::Graphic*>(&c) || dynamic_cast<const host::Button*>(&c) ||
           dynamic_cast<const host::Slider*>(&c) || dynamic_cast<const host::Joystick*>(&c) ||
           dynamic_cast<const host::RectTransform*>(&c) || dynamic_cast<const host::OffScreenIndicator*>(&c);
}

bool HasWidget(const host::GameObject& object) {
    return std::any_of(object.Components().begin(), object.Components().end(), [](const auto& c) { return IsWidget(*c); });
}

// A root whose tree holds widgets and nothing of the world (no colliders): the screen, not the map.
bool IsScreenTree(const host::GameObject& root) {
    // Both flags cover the whole tree, so a single collider anywhere in it, even a disabled one,
    // puts the tree on the map.
    bool widgets = false;
    bool world = false;
    std::vector<const host::Transform*> open{&root.GetTransform()};
    while (!open.empty()) {
        const host::Transform* t = open.back();
        open.pop_back();
        const host::GameObject& o = t->GetGameObject();
        widgets = widgets || HasWidget(o);
        world = world || !o.GetComponents<host::Collider>().empty();
        for (int i = 0; i < t->ChildCount(); ++i) open.push_back(t->GetChild(i));
    }
    return widgets && !world;
}

const host::GameObject& RootOf(const host::GameObject& object) {
    const host::Transform* t = &object.GetTransform();
    while (t->Parent()) t = t->Parent();
    return t->GetGameObject();
}

// What a widget shows, for its line on the screen panel.
std::string WidgetText(const host::GameObject& object) {
    std::string kinds;
    std::string shown;
    for (const auto& c : object.Components()) {
        // A RectTransform only places a widget and says nothing about what it shows, so it is not
        // listed among the kinds.
        if (!IsWidget(*c) || dynamic_cast<const host::RectTransform*>(c.get())) continue;
        if (const auto* text = dynamic_cast<const host::Text*>(c.get()); text && !text->GetText().empty()) {
            // Assigned, not appended: with several texts on one object the last non-empty one is
            // shown.
            shown = " \u201c" + text->GetText() + "\u201d";
        }
        kinds += (kinds.empty() ? "" : ", ") + c->Type().Name();
    }
    return object.Name() + (kinds.empty() ? "" : " (" + kinds + ")") + shown;
}

}  // namespace

std::string SvgSnapshot::Draw(const host::World& world, const std::string& caption) {
    Bounds bounds;
    // Drawn from the lowest top up, so walls show over the floor they stand on.
    std::vector<std::pair<double, std::string>> colliders;
    std::ostringstream paths, agents, labels, camera;

    // Widgets live on the screen, not at world positions: they go to a panel beside the map.
    std::vector<const host::GameObject*> widgets;
    std::vector<std::pair<Point, std::string>> named;
    for (const auto& object : world.Objects()) {
        if (!object->ActiveInHierarchy() || object->IsDestroying()) continue;
        // Decided by the root, so an object without a widget inside a screen tree is skipped too
        // and does not stretch the map's extent.
        if (IsScreenTree(RootOf(*object))) {
            if (HasWidget(*object)) widgets.push_back(object.get());
            continue;
        }
        const Point at = OnPage(object->GetTransform().Position());
        bounds.Add(at);
        // Only roots are named: a character's parts would pile onto its own label.
        if (!object->GetTransform().Parent()) named.push_back({at, object->Name()});

        for (const auto* collider : object->GetComponents<host::Collider>()) {
            if (!collider->Enabled()) continue;
            const Footprint f = FootprintOf(*collider);
            if (f.outline.empty()) continue;
            for (const Point& p : f.outline) bounds.Add(p);
            // Being a trigger wins over having a rigidbody. The word is also the CSS class that
            // colours the shape.
            const char* kind = collider->IsTrigger() ? "trigger" : collider->AttachedRigidbody() ? "body" : "static";
            std::ostringstream element;
            element << "<polygon class=\"" << kind << "\" data-type=\"" << collider->Type().Name() << "\" data-object=\""
                    << Escape(object->Name()) << "\" points=\"" << PointList(f.outline) << "\"/>\n";
            colliders.push_back({f.top, element.str()});
        }
        for (const auto* agent : object->GetComponents<host::NavMeshAgent>()) {
            if (!agent->Enabled()) continue;
            const double r = agent->Radius();
            // Two opposite corners of the circle's square are enough to bring the whole circle
            // into the extent.
            bounds.Add({at.x - r, at.y - r});
            bounds.Add({at.x + r, at.y + r});
            agents << "<circle data-object=\"" << Escape(object->Name()) << "\" cx=\"" << Num(at.x) << "\" cy=\""
                   << Num(at.y) << "\" r=\"" << Num(r) << "\"/>";
            if (agent->HasPath()) {
                const Point to = OnPage(agent->Destination());
                bounds.Add(to);
                agents << "<line x1=\"" << Num(at.x) << "\" y1=\"" << Num(at.y) << "\" x2=\"" << Num(to.x) << "\" y2=\""
                       << Num(to.y) << "\"/>";
            }
            agents << "\n";
        }
        for (const auto* path : object->GetComponents<host::Path>()) {
            // A line needs two points; a shorter path is not drawn and does not affect the extent.
            if (path->Points().size() < 2) continue;
            std::vector<Point> pts;
            for (const Vector3& p : path->Points()) pts.push_back(OnPage(p));
            for (const Point& p : pts) bounds.Add(p);
            paths << "<polyline data-object=\"" << Escape(object->Name()) << "\" points=\"" << PointList(pts) << "\"/>\n";
        }
    }

    if (const host::Camera* main = host::Camera::Main(world)) {
        const Point eye = OnPage(main->GetTransform().Position());
        // The eye counts toward the size from which the reach is taken: an extent of 20 by 30
        // gives a reach of 90, and a very small one gives 30.
        bounds.Add(eye);
        // A view toward the horizon is drawn out to about the size of the scene, not to the far plane.
        const double reach = 3 * std::max({bounds.Empty() ? 0.0 : bounds.Width(), bounds.Empty() ? 0.0 : bounds.Height(), 10.0});
        // The corners go round the viewport in order, so the polygon's edges do not cross.
        const std::vector<Point> view{GroundPoint(*main, 0, 0, reach), GroundPoint(*main, 1, 0, reach),
                                      GroundPoint(*main, 1, 1, reach), GroundPoint(*main, 0, 1, reach)};
        for (const Point& p : view) bounds.Add(p);
        camera << "<polygon class=\"view\" points=\"" << PointList(view) << "\"/>\n"
               << "<circle class=\"eye\" cx=\"" << Num(eye.x) << "\" cy=\"" << Num(eye.y) << "\" r=\"0.25\"/>\n";
    }

    // SVG paints later elements over earlier ones. The stable sort keeps shapes with equal tops in
    // the order they were met, so the same world gives the same text.
    std::stable_sort(colliders.begin(), colliders.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string colliderElements;
    for (const auto& c : colliders) colliderElements += c.second;

    // With nothing to show, a 10 by 10 area around the origin is drawn, so the later divisions
    // have a real size to work with.
    if (bounds.Empty()) {
        bounds.Add({-5, -5});
        bounds.Add({5, 5});
    }
    const double extent = std::max({bounds.Width(), bounds.Height(), 1.0});
    bounds.Grow(extent * 0.05 + 0.5);
    const double font = std::max(0.25, extent / 60);
    const double stroke = std::max(0.02, extent / 400);

    // Roots standing on one spot get their names one under the other.
    std::vector<Point> placed;
    for (const auto& [at, name] : named) {
        Point text{at.x + 0.15, at.y - 0.15};
        // Treats a name as one text height tall and six wide. Each step down is 1.2 heights, more
        // than the overlap distance, so a name clears the placed ones after finitely many steps.
        const auto taken = [&](Point p) {
            return std::any_of(placed.begin(), placed.end(), [&](Point q) {
                return std::abs(q.y - p.y) < font && std::abs(q.x - p.x) < font * 6;
            });
        };
        while (taken(text)) text.y += font * 1.2;
        placed.push_back(text);
        labels << "<circle cx=\"" << Num(at.x) << "\" cy=\"" << Num(at.y) << "\" r=\"0.08\"/>"
               << "<text x=\"" << Num(text.x) << "\" y=\"" << Num(text.y) << "\">" << Escape(name) << "</text>\n";
    }

    // The screen panel: the screen's shape at the map's height, right of the map.
    const host::Time& time = world.GetTime();
    // At least 1, because the height is divided by below.
    const double screenW = std::max(1, time.ScreenWidth());
    const double screenH = std::max(1, time.ScreenHeight());
    // Page units per screen pixel. A map 45 high and a screen of 1600 by 900 give 0.05, and so a
    // panel 80 wide.
    const double scale = bounds.Height() / screenH;
    const double panelX = bounds.MinX() + bounds.Width() + font;
    const double panelY = bounds.MinY();
    const double panelW = screenW * scale;
    std::ostringstream screen;
    screen << "<rect class=\"screen\" x=\"" << Num(panelX) << "\" y=\"" << Num(panelY) << "\" width=\"" << Num(panelW)
           << "\" height=\"" << Num(bounds.Height()) << "\"/>\n"
           << "<text x=\"" << Num(panelX + font * 0.5) << "\" y=\"" << Num(panelY + font * 1.4) << "\">screen "
           << time.ScreenWidth() << "\u00d7" << time.ScreenHeight() << "</text>\n";
    // Widgets with a rectangle sit in it (anchored to the screen's centre); the others are listed.
    double listY = panelY + font * 3;
    for (const host::GameObject* widget : widgets) {
        const std::string text = Escape(WidgetText(*widget));
        if (const auto* rect = widget->GetComponent<host::RectTransform>()) {
            // The rectangle's own scale is applied without its sign, so a mirrored widget still
            // gets a positive width and height.
            const Vector3 size3 = rect->Scale();
            const double w = rect->Size().x * std::abs(size3.x) * scale;
            const double h = rect->Size().y * std::abs(size3.y) * scale;
            // Anchored positions count from the screen's centre with y up, hence the minus in the
            // line for cy. On a 1600 by 900 screen at scale 0.05, position (0, 100) lands 40 right
            // of and 17.5 below the panel's top left corner.
            const double cx = panelX + (screenW / 2 + rect->AnchoredPosition().x) * scale;
            const double cy = panelY + (screenH / 2 - rect->AnchoredPosition().y) * scale;
            screen << "<rect class=\"widget\" data-object=\"" << Escape(widget->Name()) << "\" x=\"" << Num(cx - w / 2)
                   << "\" y=\"" << Num(cy - h / 2) << "\" width=\"" << Num(w) << "\" height=\"" << Num(h) << "\"/>"
                   << "<text x=\"" << Num(cx) << "\" y=\"" << Num(cy + font * 0.35) << "\" text-anchor=\"middle\">" << text
                   << "</text>\n";
        } else {
            screen << "<text data-object=\"" << Escape(widget->Name()) << "\" x=\"" << Num(panelX + font * 0.5) << "\" y=\""
                   << Num(listY) << "\">" << text << "</text>\n";
            // Only widgets without a rectangle use up a row, so the list has no gaps.
            listY += font * 1.3;
        }
    }

    // Room for the caption under the drawing.
    const double captionHeight = font * 2;
    // Reaches from the map's left edge to the panel's right edge, plus one text height of margin.
    const double viewWidth = panelX + panelW + font - bounds.MinX();
    const double viewHeight = bounds.Height() + captionHeight;
    // The longer side becomes 1400 pixels and the other keeps the proportion: a view of 100 by 50
    // comes out as 1400 by 700.
    const double pixels = 1400 / std::max(viewWidth, viewHeight);

    std::ostringstream svg;
    // Group order is painting order: colliders lie at the bottom and labels on top. The style
    // rules find shapes by group id and class, so those names must match the ones written into the
    // elements above.
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << Num(bounds.MinX()) << " " << Num(bounds.MinY()) << " "
        << Num(viewWidth) << " " << Num(viewHeight) << "\" width=\"" << Num(std::round(viewWidth * pixels))
        << "\" height=\"" << Num(std::round(viewHeight * pixels)) << "\">\n"
        << "<title>" << Escape(caption) << "</title>\n"
        << "<style>\n"
        << ".static{fill:#8c8c8c;fill-opacity:0.45;stroke:#444}\n"
        << ".body{fill:#5b95d9;fill-opacity:0.7;stroke:#2a5c9a}\n"
        << ".trigger{fill:#f5a623;fill-opacity:0.15;stroke:#d07a00;stroke-dasharray:" << Num(stroke * 4) << "}\n"
        << "#colliders polygon{stroke-width:" << Num(stroke) << "}\n"
        << "#paths polyline{fill:none;stroke:#8e44ad;stroke-width:" << Num(stroke * 2) << "}\n"
        << "#agents circle{fill:#3cb371;fill-opacity:0.6;stroke:#1e6b3a;stroke-width:" << Num(stroke) << "}\n"
        << "#agents line{stroke:#1e6b3a;stroke-width:" << Num(stroke) << ";stroke-dasharray:" << Num(stroke * 3) << "}\n"
        << "#camera .view{fill:#ffe066;fill-opacity:0.2;stroke:#b59f00;stroke-width:" << Num(stroke) << "}\n"
        << "#camera .eye{fill:#b59f00}\n"
        << "#labels,#screen{font-family:sans-serif;font-size:" << Num(font) << "px;fill:#222}\n"
        << "#screen .screen{fill:#f4f6fb;stroke:#333;stroke-width:" << Num(stroke * 2) << "}\n"
        << "#screen .widget{fill:#dde6f7;stroke:#4a6fa5;stroke-width:" << Num(stroke) << "}\n"
        << "</style>\n"
        << "<rect x=\"" << Num(bounds.MinX()) << "\" y=\"" << Num(bounds.MinY()) << "\" width=\"" << Num(viewWidth)
        << "\" height=\"" << Num(viewHeight) << "\" fill=\"#ffffff\"/>\n"
        << "<g id=\"colliders\">\n" << colliderElements << "</g>\n"
        << "<g id=\"camera\">\n" << camera.str() << "</g>\n"
        << "<g id=\"paths\">\n" << paths.str() << "</g>\n"
        << "<g id=\"agents\">\n" << agents.str() << "</g>\n"
        << "<g id=\"screen\">\n" << screen.str() << "</g>\n"
        << "<g id=\"labels\">\n" << labels.str()
        << "<text x=\"" << Num(bounds.MinX() + font) << "\" y=\"" << Num(bounds.MinY() + bounds.Height() + font * 1.4) << "\">"
        << Escape(caption) << " (top view: x right, z up)</text>\n"
        << "</g>\n"
        << "</svg>\n";
    return svg.str();
}

}  // namespace app
