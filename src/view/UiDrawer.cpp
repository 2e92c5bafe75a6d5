/*
 * Paints the user interface into an ImGui draw list. Each draw builds one layout, walks the object
 * trees twice from their roots, and then adds the edge arrows, so later shapes cover earlier ones.
 * Rectangles come from the layout in game pixels with y up and are turned into window pixels just
 * before drawing. The corner overlay is separate and uses an ordinary ImGui window.
 */
#include "view/UiDrawer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "host/camera/Camera.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Joystick.h"
#include "host/ui/OffScreenIndicator.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "view/ScreenFit.h"
#include "view/UiLayout.h"

namespace view {
namespace {

// `alpha` multiplies the colour's own alpha, and the product is clamped to 0..1.
ImU32 Rgba(host::Color c, float alpha = 1) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

ImU32 Rgba(float r, float g, float b, float a) { return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, a)); }

// The rectangle in window pixels: top-left and bottom-right.
struct Box {
    ImVec2 min;
    ImVec2 max;
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    ImVec2 Centre() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
};

// Window y runs down, so the rectangle's upper edge, Bottom() + size.y, gives the box's min corner
// and Bottom() gives its max.
Box InWindow(const UiRect& r, const ScreenFit& fit) {
    const host::Vector2 a = fit.ToWindow({r.Left(), r.Bottom() + r.size.y});
    const host::Vector2 b = fit.ToWindow({r.Left() + r.size.x, r.Bottom()});
    return {{a.x, a.y}, {b.x, b.y}};
}

// Takes null, so the result of a component lookup can be passed straight in.
bool Shown(const host::Component* c) { return c && c->IsActiveAndEnabled(); }

}  // namespace

void UiDrawer::Draw(const host::World& world, const ScreenFit& fit, const host::GameObject* pressed, ImDrawList& list) const {
    const UiLayout layout(world);
    // Keeps elements that reach past the game's screen off the bars; passing true intersects this
    // with the clip rectangle already in force.
    list.PushClipRect({fit.left, fit.top}, {fit.left + fit.Width(), fit.top + fit.Height()}, true);
    for (const bool worldPass : {true, false}) {
        for (const auto& object : world.Objects()) {
            // Only roots start a walk, since DrawObject goes down to the children itself; starting
            // from every object would draw nested ones repeatedly.
            if (!object->GetTransform().Parent()) DrawObject(*object, layout, fit, pressed, list, worldPass);
        }
    }
    DrawIndicators(world, layout, fit, list);
    list.PopClipRect();
}

// Draws one object's widgets if it belongs to this pass, then its children. Within an object the
// order is image, button, slider, joystick, text, so a label lies over its own background.
void UiDrawer::DrawObject(const host::GameObject& object, const UiLayout& layout, const ScreenFit& fit,
                          const host::GameObject* pressed, ImDrawList& list, bool worldPass) const {
    // Returning here also leaves out the whole subtree below the object.
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
    const auto* image = object.GetComponent<host::Image>();
    const auto* text = object.GetComponent<host::Text>();
    const bool placed = UiLayout::Placed(object);
    // Buttons, sliders and joysticks count only on objects with a RectTransform. Images and texts
    // are looked up regardless and may take the rectangle of a parent.
    const auto* button = placed ? object.GetComponent<host::Button>() : nullptr;
    const auto* slider = placed ? object.GetComponent<host::Slider>() : nullptr;
    const auto* stick = placed ? object.GetComponent<host::Joystick>() : nullptr;
    const bool any = Shown(image) || Shown(text) || Shown(button) || Shown(slider) || Shown(stick);
    // The pass test covers only this object's own widgets. The children are visited either way,
    // because one of them may carry a canvas of the other mode.
    if (any && UiLayout::InWorldSpace(object) == worldPass) {
        if (const std::optional<UiRect> rect = layout.RectOf(object)) {
            const Box box = InWindow(*rect, fit);
            const float rounding = std::min(box.Height(), box.Width()) * 0.15f;
            if (Shown(image)) {
                const float fill = image->FillAmount();
                // The fill cuts the image from the right: a box 200 pixels wide at 0.25 shows its
                // left 50 pixels.
                if (fill > 0) list.AddRectFilled(box.min, {box.min.x + box.Width() * fill, box.max.y}, Rgba(image->GetColor()));
            }
            if (Shown(button)) {
                // Compared by address, so a null `pressed` leaves every button up.
                const bool down = pressed == &object;
                const float dim = button->Interactable() ? 1.0f : 0.45f;
                // Without a shown image the button needs a plate of its own, darker while held.
                // With one, the image is the plate and holding only lays a translucent black over
                // it.
                if (!Shown(image)) {
                    const float shade = down ? 0.62f : 0.93f;
                    list.AddRectFilled(box.min, box.max, Rgba(shade, shade, shade * 0.96f, 0.92f * dim), rounding);
                } else if (down) {
                    list.AddRectFilled(box.min, box.max, Rgba(0, 0, 0, 0.3f), rounding);
                }
                list.AddRect(box.min, box.max, Rgba(0.15f, 0.15f, 0.2f, 0.9f * dim), rounding, 0, std::max(1.0f, fit.scale * 4));
            }
            if (Shown(slider)) {
                const float t = slider->NormalizedValue();
                // `half` is half the bar's thickness: a box 60 pixels high gives 10, so a bar 20
                // high and a knob of radius 22. The floor of 2 keeps the bar visible in very flat
                // boxes.
                const float mid = box.Centre().y, half = std::max(2.0f, box.Height() / 6);
                list.AddRectFilled({box.min.x, mid - half}, {box.max.x, mid + half}, Rgba(0.1f, 0.1f, 0.12f, 0.6f), half);
                list.AddRectFilled({box.min.x, mid - half}, {box.min.x + box.Width() * t, mid + half},
                                   Rgba(0.98f, 0.72f, 0.2f, 0.95f), half);
                list.AddCircleFilled({box.min.x + box.Width() * t, mid}, half * 2.2f, Rgba(1, 1, 1, slider->Interactable() ? 1 : 0.5f));
            }
            if (Shown(stick)) {
                const ImVec2 c = box.Centre();
                const float base = std::min(box.Width(), box.Height()) / 2;
                const host::Vector2 in = stick->RawInput();
                const float reach = base * stick->HandleRange();
                // Input y is subtracted because window y runs down. With a base of 100, a handle
                // range of 1 and input (0, 1), the knob's centre sits 100 pixels above the middle.
                const ImVec2 knob{c.x + in.x * reach, c.y - in.y * reach};
                list.AddCircleFilled(c, base, Rgba(0.05f, 0.05f, 0.08f, 0.35f), 48);
                list.AddCircle(c, base, Rgba(1, 1, 1, 0.75f), 48, std::max(1.5f, base * 0.05f));
                list.AddCircleFilled(knob, base * 0.42f, Rgba(1, 1, 1, 0.85f), 32);
            }
            if (Shown(text) && !text->GetText().empty()) {
                ImFont* font = _font ? _font : ImGui::GetFont();
                // Canvas scale and window scale both apply: font size 40 at rectangle scale 0.5
                // and fit scale 1.5 is drawn at 30 pixels. fabs keeps the size positive under a
                // mirrored scale.
                const float size = text->FontSize() * std::fabs(rect->scale.y) * fit.scale;
                if (size >= 1) {
                    const char* begin = text->GetText().c_str();
                    const char* end = begin + text->GetText().size();
                    // A wrap width of 0 turns wrapping off, so lines break only where the text has
                    // line breaks, and text wider than its box spills out evenly on both sides.
                    const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, begin, end);
                    const ImVec2 c = box.Centre();
                    const ImVec2 at{c.x - extent.x / 2, c.y - extent.y / 2};
                    // A soft shadow keeps light text readable on the light ground.
                    list.AddText(font, size, {at.x + size * 0.06f, at.y + size * 0.06f}, Rgba(0, 0, 0, 0.45f * text->Alpha()), begin, end);
                    list.AddText(font, size, at, Rgba(text->GetColor()), begin, end);
                }
            }
        }
    }
    // Children come after their parent and so lie on top of it; among siblings the later one wins.
    for (const host::Transform* child : object.GetTransform().Children()) {
        DrawObject(child->GetGameObject(), layout, fit, pressed, list, worldPass);
    }
}

// Goes over the flat object list rather than the trees, as ActiveInHierarchy already accounts for
// the parents.
void UiDrawer::DrawIndicators(const host::World& world, const UiLayout& layout, const ScreenFit& fit, ImDrawList& list) const {
    const host::Camera* camera = layout.MainCamera();
    if (!camera) return;
    const UiRect screen = layout.Screen();
    constexpr float kInset = 70;  // game pixels from the edge
    for (const auto& object : world.Objects()) {
        if (!object->ActiveInHierarchy() || object->IsDestroying()) continue;
        for (const host::OffScreenIndicator* indicator : object->GetComponents<host::OffScreenIndicator>()) {
            if (!indicator->IsActiveAndEnabled()) continue;
            for (const host::OffScreenIndicator::Entry& e : indicator->Targets()) {
                const host::Component* target = e.target.Get();
                // The target may be gone or inactive while its entry remains, and then it gets no
                // arrow.
                if (!target || !target->GetGameObject().ActiveInHierarchy()) continue;
                host::Vector3 p = camera->WorldToScreenPoint(target->GetTransform().Position());
                // A point behind the camera can project inside the screen, so depth has to be
                // checked as well.
                if (p.z > 0 && screen.Contains({p.x, p.y})) continue;
                host::Vector2 d{p.x - screen.centre.x, p.y - screen.centre.y};
                if (p.z <= 0) d = host::Vector2(-d.x, -d.y);  // behind: the projection is mirrored
                // A target projected onto the exact centre gives no direction to normalize, so the
                // arrow points down.
                if (d.SqrMagnitude() < 1e-6f) d = {0, -1};
                // Out from the centre to the inset border along d.
                const float hx = screen.size.x / 2 - kInset, hy = screen.size.y / 2 - kInset;
                // The smaller stretch meets the border first. On a 1080 by 1920 screen hx is 470
                // and hy 890, so d = (940, 445) gives k = min(0.5, 2) = 0.5. The 1e-6 floors avoid
                // dividing by zero when d runs along one axis.
                const float k = std::min(hx / std::max(std::fabs(d.x), 1e-6f), hy / std::max(std::fabs(d.y), 1e-6f));
                const host::Vector2 tip = fit.ToWindow({screen.centre.x + d.x * k, screen.centre.y + d.y * k});
                const host::Vector2 dir = host::Vector2(d.x, -d.y).Normalized();  // window y runs down
                const host::Vector2 side{-dir.y, dir.x};
                const float len = 60 * fit.scale, wide = 34 * fit.scale;
                // `tip` is the arrow's middle: the point lies half a length ahead of it and the
                // base half a length behind, `wide` to either side.
                const ImVec2 a{tip.x + dir.x * len * 0.5f, tip.y + dir.y * len * 0.5f};
                const ImVec2 b{tip.x - dir.x * len * 0.5f + side.x * wide, tip.y - dir.y * len * 0.5f + side.y * wide};
                const ImVec2 c{tip.x - dir.x * len * 0.5f - side.x * wide, tip.y - dir.y * len * 0.5f - side.y * wide};
                list.AddTriangleFilled(a, b, c, Rgba(1, 0.55f, 0.1f, 0.95f));
                list.AddTriangle(a, b, c, Rgba(0.2f, 0.1f, 0, 0.9f), std::max(1.0f, 3 * fit.scale));
            }
        }
    }
}

void DrawOverlay(const OverlayInfo& info) {
    ImGui::SetNextWindowPos({8, 8});
    ImGui::SetNextWindowBgAlpha(0.6f);
    // NoInputs lets clicks pass through the overlay to whatever is under it.
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing;
    if (ImGui::Begin("overlay", nullptr, flags)) {
        // Passed as an argument, not as the format, so a percent sign in the name is printed as it
        // is.
        ImGui::Text("%s", info.level.c_str());
        ImGui::Text("%.0f fps  %.2f ms a frame", info.fps, info.frameCostMs);
        ImGui::Text("game time %.2f s", info.gameTime);
        ImGui::Text("%s%s", info.driver.c_str(), info.paused ? "  (paused: N steps, P goes on)" : "");
    }
    // ImGui needs End after every Begin, even when Begin returns false.
    ImGui::End();
}

}  // namespace view
