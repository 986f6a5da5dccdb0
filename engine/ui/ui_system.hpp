#pragma once
// The UI subsystem. In the UI-input step it turns the frame's pointer actions into taps, drags
// and focus changes on overlay canvases; in the pre-draw step it fits canvases to the screen,
// runs layout and reports rectangle size changes; in the draw step it runs the onGui hooks.
//
// Hit tests see active, enabled graphics with raycastTarget under ScreenOverlay canvases,
// canvases by sortOrder then hierarchy order, and within a canvas later-drawn on top; the
// topmost one takes the tap. A Button clicks when the pointer goes down and up over it (a tap);
// other taps reach onPointerClick of every component on the hit object and its parents. Moves
// while held reach onDrag of every component on the pressed object and its parents. A tap that
// has scrolled a ScrollRect further than kDragThreshold is no click.
//
// It is made on first use (the first canvas, or ui()); an app that draws onGui hooks without
// any canvas makes it at startup.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/gui.hpp"

namespace eng {

class Graphic;
class Button;
class InputField;
class ContentSizeFitter;
class LayoutGroup;
class ScrollRect;
struct PointerAction;
struct View;
class BallTest;

// One graphic to draw, bottom to top.
struct DrawItem {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // the sorting root it is drawn with
  Rect canvasRect;           // root canvas units, lower-left origin
  Rect screenRect;           // canvasRect × scale factor: screen pixels on overlay canvases
  std::optional<Rect> clip;  // same space as screenRect, from RectMask2D parents
  float alpha = 1.f;         // CanvasGroup alphas multiplied; the graphic's colour comes on top
  bool blocksRaycasts = true;
};

class UiSystem final : public Subsystem {
public:
  static constexpr float kDragThreshold = 10.f;  // pixels

  explicit UiSystem(Engine& engine) : engine_(engine) {}
  void run(Phase p) override;
  void onSceneUnload() override;

  // Canvases register themselves while enabled.
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);
  // Sorting roots of a mode, bottom to top (world canvases by sort order only: the renderer
  // orders them by depth). With a view, world canvases that cannot show in it are left out:
  // what their root's rectangles spanned at its last layout, grown by half on every side (for
  // text past its rectangle), is wholly out of it. A canvas not laid out yet may show.
  std::vector<Canvas*> canvases(RenderMode mode, const View* shownIn = nullptr) const;
  // Both modes' lists in one walk, as canvases gives them (the view culls the world ones).
  struct SortingRoots {
    std::vector<Canvas*> overlay, world;
  };
  SortingRoots sortingRoots(const View* shownIn) const;
  std::vector<DrawItem> drawList(Canvas& sortingRoot) const;
  // Every overlay canvas's list, bottom to top.
  std::vector<DrawItem> overlayDrawList() const;
  // Topmost tap target under a screen point, or null.
  Graphic* raycast(Vec2 screenPoint) const;
  void refitCanvases();
  // The pre-draw pass: canvas fit, size fitters, layout groups, scroll clamps, size-change calls.
  // World canvases wholly out of the main camera's view are left as they are.
  void runLayout();
  // Lays out the canvas's root, unless that was done this frame: for a canvas about to be drawn
  // that the pre-draw pass left out. Its size changes are reported when the pass lays it out.
  void layoutIfStale(Canvas& sortingRoot);

  InputField* focused() const;
  void focus(InputField& field);
  void endEdit();  // the focused field, raising its onEndEdit

  // What the pointer is holding down (pressed looks).
  GameObject* pressedObject() const;
  Button* pressedButton() const;
  // Buttons whose onClick this frame's taps raised (identity only: they may be gone by now).
  const std::vector<const Button*>& clickedThisFrame() const { return clicked_; }
  // Fields whose editing ended since this frame's UI step began (identity only).
  const std::vector<const InputField*>& endedThisFrame() const { return ended_; }

  // The onGui hooks, at most once a frame (a renderer drawing before the UI's draw step may
  // call it first).
  void runGui();
  const std::vector<GuiItem>& guiItems() const { return gui_.items(); }

private:
  struct Press {
    bool active = false;
    Vec2 start{}, last{};
    Ref<GameObject> object;
    Ref<Button> button;
    bool scrolled = false;  // moved past the threshold with a ScrollRect in the chain
    bool hasScroll = false;
  };
  struct SizeEntry {
    std::uint32_t gen = 0;
    bool known = false;
    Vec2 size{};
  };
  struct LayoutNode {
    Ref<RectTransform> rect;
    int parent;
  };

  void dispatchInput();
  void pointerDown(Vec2 p, Canvas* modal);
  void pointerMove(Vec2 p);
  void pointerUp(Vec2 p);
  void typing(Canvas* modal);
  Canvas* modalCanvas() const;
  void collect(Transform& node, const RectFrame& frame, Canvas& root, float scale, float alpha, bool blocks,
               std::optional<Rect> clip, bool top, std::vector<DrawItem>& out) const;
  void layoutCanvas(Canvas& canvas, bool reportSizes);
  // The walk behind canvases and sortingRoots: a null list is not wanted.
  void collectRoots(const View* shownIn, std::vector<Canvas*>* overlay, std::vector<Canvas*>* world) const;
  // Whether a root world canvas may show in the view (see canvases).
  static bool mayShow(const Canvas& root, const BallTest& view);

  Engine& engine_;
  JoinOrderList<Canvas> canvases_;
  Press press_;
  Ref<InputField> focused_;
  std::vector<GuiTap> taps_;
  std::vector<const Button*> clicked_;
  std::vector<const InputField*> ended_;
  Gui gui_;
  std::int64_t guiFrame_ = -1;
  std::vector<SizeEntry> sizes_;
  std::vector<LayoutNode> nodes_;
  std::vector<RectFrame> frameScratch_;
  std::vector<Ref<ContentSizeFitter>> fitters_;
  std::vector<Ref<LayoutGroup>> groups_;
  std::vector<Ref<ScrollRect>> scrolls_;
};

inline UiSystem& ui() { return current().subsystem<UiSystem>(); }

// Nearest enabled Button from the object up: the control a tap on the object works.
Button* buttonFor(const GameObject& object);
InputField* inputFieldFor(const GameObject& object);

}  // namespace eng
