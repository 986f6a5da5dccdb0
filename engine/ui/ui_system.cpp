/*
 * Turns each frame's pointer actions into presses, drags, clicks and text editing, lays the
 * canvases out, and runs the immediate GUI hooks, one phase for each. Drawing and hit testing
 * share one path: collectRoots sorts the canvases, drawList flattens one canvas's tree into items,
 * and raycast reads those items from the back. A single Press record carries state from pointer
 * down to pointer up, and the taps gathered there feed the GUI pass later in the frame. Layout
 * leaves content bounds on the canvas, which mayShow uses to rule out world canvases. Component
 * hooks run inside try blocks, so one that throws is logged and the rest still run.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera.hpp"
#include "engine/input.hpp"
#include "engine/platform.hpp"
#include "engine/render/geometry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/scroll_rect.hpp"

namespace eng {

namespace {

// Starts at the object itself and returns the first active, enabled T on the way to the root. A
// disabled one is passed over, so one further up can still answer; null when there is none.
template <class T>
T* enabledInParents(const GameObject& object) {
  for (Transform* t = &object.transform(); t; t = t->parent()) {
    for (Component* c : t->gameObject().components()) {
      auto* x = castTo<T>(c);
      if (x && x->isActiveAndEnabled()) return x;
    }
  }
  return nullptr;
}

// Sibling indices from the root: the order objects are drawn in.
std::vector<int> hierarchyPath(const Engine& engine, const Transform& t) {
  // Built from the leaf up, then reversed, so that comparing two paths as vectors gives draw
  // order: {0, 2} comes before {0, 2, 1}, a parent before its child, and both come before {0, 3}.
  std::vector<int> path;
  const Transform* at = &t;
  for (; at->parent(); at = at->parent()) path.push_back(at->siblingIndex());
  path.push_back(engine.rootIndex(at->gameObject()));
  std::reverse(path.begin(), path.end());
  return path;
}

PointerEvent pointerEvent(Vec2 position, Vec2 delta) {
  PointerEvent e;
  e.position = {position.x, position.y};
  e.delta = {delta.x, delta.y};
  return e;
}

// Calls a hook on every active, enabled component of the objects, guarded one by one.
template <class F>
void deliver(const std::vector<Ref<GameObject>>& objects, const char* hook, F&& call) {
  for (auto& ref : objects) {
    // Asked again at each turn, because a hook called earlier in the loop may have destroyed or
    // deactivated this object.
    GameObject* g = ref.get();
    if (!g || !g->activeInHierarchy()) continue;
    // A copy, so a hook that adds or removes components does not disturb the loop.
    auto comps = g->components();
    for (Component* c : comps) {
      if (c->dying() || !c->isActiveAndEnabled()) continue;
      try {
        call(*c);
      } catch (...) {
        logCaught(std::string(hook) + " of " + c->toString(), std::current_exception());
      }
    }
  }
}

// Fixes the receivers before the first hook runs: a hook that reparents the object does not change
// who else hears the event.
std::vector<Ref<GameObject>> selfAndParents(GameObject& g) {
  std::vector<Ref<GameObject>> out;
  for (Transform* t = &g.transform(); t; t = t->parent()) out.emplace_back(t->gameObject());
  return out;
}

}  // namespace

Button* buttonFor(const GameObject& object) { return enabledInParents<Button>(object); }
InputField* inputFieldFor(const GameObject& object) { return enabledInParents<InputField>(object); }

// ---- phases -------------------------------------------------------------------------------

void UiSystem::run(Phase p) {
  switch (p) {
    case Phase::UiInput:
      // Comes before hit testing, which works in screen pixels through each canvas's scale factor.
      refitCanvases();
      dispatchInput();
      break;
    case Phase::PreDraw: runLayout(); break;
    case Phase::Draw: runGui(); break;
    default: break;
  }
}

// Drops the press without finishing it. A pointer still held when the scene goes then gives no
// tap, click or drag until it is pressed again.
void UiSystem::onSceneUnload() { press_ = {}; }

// ---- canvases -----------------------------------------------------------------------------

void UiSystem::addCanvas(Canvas& canvas) { canvases_.add(canvas); }
void UiSystem::removeCanvas(Canvas& canvas) { canvases_.remove(canvas); }

// Passing null for the other mode lets the walk drop most of its canvases early. The view matters
// for world canvases only.
std::vector<Canvas*> UiSystem::canvases(RenderMode mode, const View* shownIn) const {
  std::vector<Canvas*> out;
  if (mode == RenderMode::World) {
    collectRoots(shownIn, nullptr, &out);
  } else {
    collectRoots(nullptr, &out, nullptr);
  }
  return out;
}

UiSystem::SortingRoots UiSystem::sortingRoots(const View* shownIn) const {
  SortingRoots roots;
  collectRoots(shownIn, &roots.overlay, &roots.world);
  return roots;
}

// Lists the canvases that are sorted on their own: roots, and nested ones with overrideSorting. A
// nested one goes into the list of its topmost canvas's mode, but is ordered by its own sortOrder.
void UiSystem::collectRoots(const View* shownIn, std::vector<Canvas*>* overlayOut,
                            std::vector<Canvas*>* worldOut) const {
  struct Entry {
    Canvas* canvas;
    std::vector<int> path;
  };
  std::vector<Entry> overlay, world;
  // What a transform and those above it hold: the topmost enabled canvas, or a switched-off one
  // that hides everything below. Many canvases (a ladder's blocks) share the chain above their
  // parent, so the last few such chains are kept for this call.
  struct Chain {
    const Transform* from = nullptr;
    Canvas* top = nullptr;
    bool hidden = false;
  };
  // Extends a parent's chain by one transform. Once hidden is set it stays set, and top keeps the
  // first canvas met from the root down.
  auto below = [](Chain above, Transform* t) {
    above.from = t;
    if (auto* c = above.hidden ? nullptr : t->gameObject().getComponent<Canvas>()) {
      if (!c->enabled()) {
        above.hidden = true;
      } else if (!above.top) {
        above.top = c;
      }
    }
    return above;
  };
  Chain recent[4];
  int next = 0;
  auto chainOf = [&](auto& self, Transform* t) -> Chain {
    if (!t) return {};
    // An unused entry has a null from, which cannot match because t is not null here.
    for (const Chain& k : recent) {
      if (k.from == t) return k;
    }
    const Chain k = below(self(self, t->parent()), t);
    // The recursion stores chains from the root down, each over the oldest of the four. After a
    // long climb, the four lowest transforms remain, the ones a neighbouring canvas is likeliest
    // to share.
    recent[next] = k;
    next = (next + 1) % 4;
    return k;
  };
  auto wanted = [&](RenderMode mode) { return (mode == RenderMode::World ? worldOut : overlayOut) != nullptr; };
  std::optional<BallTest> view;
  if (worldOut && shownIn) view.emplace(*shownIn);
  for (auto& ref : canvases_.entries()) {
    Canvas* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // One sorted only with its parents' is listed only as a root of its own mode, so that and
    // whether it may show are asked before the walk up its parents (a long ladder's far labels).
    if (!c->overrideSorting &&
        (!wanted(c->renderMode) || (view && c->renderMode == RenderMode::World && !mayShow(*c, *view)))) {
      continue;
    }
    // An enabled canvas above makes it nested, a switched-off one hides it.
    Transform* parent = c->transform().parent();
    // The parent's own step is worked out each time and not stored. Canvases with different
    // parents under one grandparent thus find the same entry and do not push it out.
    const Chain k = parent ? below(chainOf(chainOf, parent->parent()), parent) : Chain{};
    Canvas* root = k.top ? k.top : c;
    const bool nested = k.top != nullptr, hidden = k.hidden;
    if (hidden || (nested && !c->overrideSorting) || !wanted(root->renderMode)) continue;
    if (root->renderMode == RenderMode::World) {
      // Canvases with overrideSorting passed the early test unasked, so they are tested here. It
      // goes by the root's bounds, as layout measures a whole tree from its root canvas.
      if (view && c->overrideSorting && !mayShow(*root, *view)) continue;
      // Sorted by depth where they are drawn, so they need no path.
      world.push_back({c, {}});
    } else {
      overlay.push_back({c, hierarchyPath(engine_, c->transform())});
    }
  }
  auto deliver = [](std::vector<Entry>& roots, std::vector<Canvas*>* out) {
    if (!out) return;
    // A lower sortOrder is further back, and ties go by hierarchy path. World entries have empty
    // paths, so their ties fall to the stable sort, which keeps the order of canvases_.
    std::stable_sort(roots.begin(), roots.end(), [](const Entry& a, const Entry& b) {
      if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
      return a.path < b.path;
    });
    out->clear();
    out->reserve(roots.size());
    for (auto& e : roots) out->push_back(e.canvas);
  };
  deliver(overlay, overlayOut);
  deliver(world, worldOut);
}

void UiSystem::refitCanvases() {
  for (auto& ref : canvases_.entries()) {
    if (Canvas* c = ref.get()) c->refit();
  }
}

// Adds the node's own graphics, then its children's, which gives bottom-to-top order. alpha,
// blocks and clip are passed by value, so a node's groups and masks reach its subtree but not its
// siblings. top marks the sorting root, whose own Canvas must not end the walk.
void UiSystem::collect(Transform& node, const RectFrame& frame, Canvas& root, float scale, float alpha, bool blocks,
                       std::optional<Rect> clip, bool top, std::vector<DrawItem>& out) const {
  GameObject& g = node.gameObject();
  if (!g.activeInHierarchy()) return;
  auto& comps = g.components();
  Rect canvasRect = frame.bounds();
  Rect screen{canvasRect.x * scale, canvasRect.y * scale, canvasRect.width * scale, canvasRect.height * scale};
  // One pass; this object's groups and masks apply to its own graphics too.
  std::size_t first = out.size();
  for (std::size_t i = 1; i < comps.size(); ++i) {  // [0] is the transform
    Component* c = comps[i];
    if (c->dying()) continue;
    if (auto* graphic = dynamic_cast<Graphic*>(c)) {
      // Clip, alpha and blocking are placeholders here. A group or mask may come later in the
      // component list, so the real values are written after the loop.
      if (c->enabled()) out.push_back({graphic, &root, canvasRect, screen, {}, 1.f, true});
    } else if (auto* group = castTo<CanvasGroup>(c)) {
      if (!c->enabled()) continue;
      alpha *= group->alpha;
      blocks = blocks && group->blocksRaycasts;
    } else if (castTo<RectMask2D>(c)) {
      if (!c->enabled()) continue;
      // Nested masks narrow one another. Where they do not overlap, the clip becomes a rectangle
      // of no size, because an empty optional would mean no clipping at all.
      clip = clip ? intersect(*clip, screen).value_or(Rect{screen.x, screen.y, 0, 0}) : screen;
    } else if (auto* canvas = castTo<Canvas>(c); canvas && !top) {
      if (!canvas->enabled() || canvas->overrideSorting) {  // hidden, or sorted on its own
        // Graphics listed before the Canvas component are already in out, so they are taken back,
        // and the return leaves out the children too.
        out.resize(first);
        return;
      }
    }
  }
  for (std::size_t i = first; i < out.size(); ++i) {
    out[i].clip = clip;
    out[i].alpha = alpha;
    out[i].blocksRaycasts = blocks;
  }
  for (Transform* child : node.children()) {
    // A child without a RectTransform is skipped along with everything below it.
    if (auto* r = castTo<RectTransform>(child)) collect(*r, frame.child(*r), root, scale, alpha, blocks, clip, false, out);
  }
}

std::vector<DrawItem> UiSystem::drawList(Canvas& sortingRoot) const {
  std::vector<DrawItem> out;
  auto* rect = castTo<RectTransform>(&sortingRoot.transform());
  if (!rect || !sortingRoot.isActiveAndEnabled()) return out;
  // Groups and masks above a nested canvas still apply to it.
  float alpha = 1.f;
  bool blocks = true;
  std::optional<Rect> clip;
  // The scale comes from the topmost canvas, also when the sorting root is nested.
  float scale = sortingRoot.rootCanvas().scaleFactor();
  // collect starts at the sorting root, so its ancestors are gone through here by the same rules.
  // A group of alpha 0.5 above the canvas and another of 0.5 inside it leave a graphic at 0.25.
  for (Transform* t = sortingRoot.transform().parent(); t; t = t->parent()) {
    for (Component* c : t->gameObject().components()) {
      if (c->dying() || !c->enabled()) continue;
      if (auto* group = castTo<CanvasGroup>(c)) {
        alpha *= group->alpha;
        blocks = blocks && group->blocksRaycasts;
      } else if (auto* mask = castTo<RectMask2D>(c)) {
        if (auto* mr = castTo<RectTransform>(&mask->transform())) {
          Rect r = canvasRectOf(*mr);
          Rect s{r.x * scale, r.y * scale, r.width * scale, r.height * scale};
          clip = clip ? intersect(*clip, s).value_or(Rect{s.x, s.y, 0, 0}) : s;
        }
      }
    }
  }
  collect(*rect, RectFrame::of(*rect), sortingRoot, scale, alpha, blocks, clip, true, out);
  return out;
}

std::vector<DrawItem> UiSystem::overlayDrawList() const {
  std::vector<DrawItem> out;
  for (Canvas* c : canvases(RenderMode::ScreenOverlay)) {
    auto part = drawList(*c);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

// The list is built anew on each call, so a hit test after a hook sees what that hook hid, moved
// or destroyed.
Graphic* UiSystem::raycast(Vec2 p) const {
  auto items = overlayDrawList();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    // Alpha is not looked at here: a group lets taps through by blocksRaycasts, not by being
    // faded.
    if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
    if (it->clip && !it->clip->contains(p)) continue;
    if (it->graphic->hitTest(p)) return it->graphic;
  }
  return nullptr;
}

// ---- input --------------------------------------------------------------------------------

namespace {
bool within(const Component& c, Canvas& root) {
  Canvas* canvas = c.gameObject().getComponentInParent<Canvas>();
  // Root canvases are compared, so a field on a canvas nested in the modal one still counts as
  // within it.
  return canvas && &canvas->rootCanvas() == &root;
}
}  // namespace

// The first match in canvases_ is taken, whatever its sortOrder. World and nested canvases are
// never modal, even with the flag set.
Canvas* UiSystem::modalCanvas() const {
  for (const Ref<Canvas>& ref : canvases_.entries()) {
    Canvas* c = ref.get();
    if (c && c->modal && c->renderMode == RenderMode::ScreenOverlay && c->isActiveAndEnabled() && c->isRootCanvas()) {
      return c;
    }
  }
  return nullptr;
}

void UiSystem::dispatchInput() {
  // Cleared before the check for an Input, so last frame's results do not linger when there is
  // none.
  taps_.clear();
  clicked_.clear();
  ended_.clear();
  Input* in = engine_.findSubsystem<Input>();
  if (!in) return;
  Canvas* modal = modalCanvas();
  auto actions = in->pointerActions();
  for (const PointerAction& a : actions) {
    switch (a.kind) {
      case PointerAction::Kind::Down: pointerDown(a.position, modal); break;
      case PointerAction::Kind::Move: pointerMove(a.position); break;
      case PointerAction::Kind::Up: pointerUp(a.position); break;
    }
  }
  // Reads text and keys from the Input, so it must run before they are dropped. That way a modal
  // canvas's own field still gets them.
  typing(modal);
  if (modal) in->dropKeysAndText();
}

void UiSystem::pointerDown(Vec2 p, Canvas* modal) {
  if (press_.active) pointerUp(press_.last);  // a lost release: finish the old press first
  Graphic* hit = raycast(p);
  GameObject* obj = hit ? &hit->gameObject() : nullptr;
  InputField* field = obj ? inputFieldFor(*obj) : nullptr;
  // A field that is not interactable counts as no field: with no modal canvas up, pressing it ends
  // the editing of the focused one, just as pressing empty space does.
  if (field && !field->interactable) field = nullptr;
  if (modal && field && !within(*field, *modal)) field = nullptr;
  // Under a modal canvas the focus only moves to one of its own fields.
  if (!modal || field) {
    if (focused_.get() && focused_.get() != field) endEdit();
    if (field) focus(*field);
  }
  press_ = {};
  press_.active = true;
  press_.start = press_.last = p;
  if (obj) {
    press_.object = obj;
    // Remembered now because pointerUp must find this same button again for a click.
    press_.button = buttonFor(*obj);
    press_.hasScroll = enabledInParents<ScrollRect>(*obj) != nullptr;
  }
}

void UiSystem::pointerMove(Vec2 p) {
  if (!press_.active) return;
  Vec2 delta = p - press_.last;
  press_.last = p;
  // Measured from the start of the press, and never unset while it lasts: going 15 pixels away and
  // coming back still counts as scrolled.
  if (press_.hasScroll && (p - press_.start).length() > kDragThreshold) press_.scrolled = true;
  if (delta == Vec2{}) return;
  // Drags go to the object that was pressed, wherever the pointer now is; no new hit test is made.
  GameObject* obj = press_.object.get();
  if (!obj || !obj->activeInHierarchy()) return;
  PointerEvent e = pointerEvent(p, delta);
  deliver(selfAndParents(*obj), "onDrag", [&](Component& c) { c.onDrag(e); });
}

void UiSystem::pointerUp(Vec2 p) {
  if (!press_.active) return;
  // A release at a new position is first handled as a move, so onDrag gets the last stretch and
  // scrolled is settled before it is read below.
  if (!(p == press_.last)) pointerMove(p);
  Press press = std::move(press_);
  // Cleared before the click hooks run, so they see nothing pressed, and a press they might cause
  // is not wiped afterwards.
  press_ = {};
  // Recorded for scrolled presses and for those that hit nothing too, since the GUI pass does its
  // own matching of start and end.
  taps_.push_back({press.start, p});
  if (press.scrolled) return;
  Graphic* hit = raycast(p);
  GameObject* obj = hit ? &hit->gameObject() : nullptr;
  PointerEvent e = pointerEvent(p, {});
  if (Button* pressed = press.button.get()) {
    // Buttons are compared, not graphics: down on a button's label and up on its background is
    // still a click.
    if (!obj || buttonFor(*obj) != pressed) return;  // released somewhere else
    if (pressed->isInteractable()) clicked_.push_back(pressed);
    // Goes to the button's own object alone, while a plain tap also reaches the parents. It is
    // sent even when the button is not interactable and so is not in clicked_.
    deliver({Ref<GameObject>(pressed->gameObject())}, "click", [&](Component& c) { c.onPointerClick(e); });
    return;
  }
  // Here both ends must hit the very same object; a release on its parent or child is no tap.
  if (obj && obj == press.object.get()) {
    deliver(selfAndParents(*obj), "onPointerClick", [&](Component& c) { c.onPointerClick(e); });
  }
}

void UiSystem::typing(Canvas* modal) {
  InputField* f = focused_.get();
  if (!f) return;
  // Focus is lost quietly here: finishEdit is not called and nothing is added to ended_.
  if (!f->isActiveAndEnabled()) {
    focused_.reset();
    return;
  }
  if (modal && !within(*f, *modal)) return;  // the field keeps its focus for when the canvas goes
  Input& in = *engine_.findSubsystem<Input>();
  // Tells whether the field is still there after insert or backspace, and is asked before each
  // further use.
  Ref<InputField> keep(f);
  try {
    if (!in.textThisFrame().empty()) f->insert(in.textThisFrame());
    if (keep && in.keyDown(Key::Backspace)) f->backspace();
  } catch (...) {
    logCaught("typing into " + f->toString(), std::current_exception());
  }
  // Focus is compared again because the calls above may have moved it, and Return must not end the
  // editing of another field.
  if (keep && focused_.get() == f && in.keyDown(Key::Return)) endEdit();
}

InputField* UiSystem::focused() const { return focused_.get(); }

void UiSystem::focus(InputField& field) {
  // A second press on the focused field stops here, so it does not select all the text again.
  if (focused_.get() == &field) return;
  if (focused_.get()) endEdit();
  focused_ = field;
  field.selectAll();
}

void UiSystem::endEdit() {
  InputField* f = focused_.get();
  // Focus is dropped before finishEdit, so a callback that calls focus or endEdit does not end
  // this edit a second time.
  focused_.reset();
  if (!f) return;
  // Entered before the call, so the field is listed even if finishEdit throws.
  ended_.push_back(f);
  try {
    f->finishEdit();
  } catch (...) {
    logCaught("onEndEdit of " + f->toString(), std::current_exception());
  }
}

GameObject* UiSystem::pressedObject() const { return press_.active ? press_.object.get() : nullptr; }
Button* UiSystem::pressedButton() const { return press_.active ? press_.button.get() : nullptr; }

// ---- layout -------------------------------------------------------------------------------

void UiSystem::runLayout() {
  refitCanvases();
  std::optional<View> camera;  // the main camera's, made for the first world canvas
  std::optional<BallTest> view;
  auto list = canvases_.entries();  // a size-change call may add or remove canvases
  for (auto& ref : list) {
    Canvas* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (c->renderMode == RenderMode::World) {
      if (!view) {
        const Screen& s = engine_.subsystem<Screen>();
        const Camera* main = Camera::main();
        camera = main ? View::of(*main, s.width(), s.height()) : View::fallback(s.width(), s.height());
        view.emplace(*camera);
      }
      // Asked before the walk up its parents: out of view, it is left alone root or not.
      if (!mayShow(*c, *view)) continue;
    }
    // A nested canvas is laid out in the walk of its root, so doing it here would repeat the work.
    if (!c->isRootCanvas()) continue;
    layoutCanvas(*c, true);
  }
}

bool UiSystem::mayShow(const Canvas& c, const BallTest& test) {
  // Without bounds nothing can be ruled out, so the answer is yes.
  if (!c.hasBounds_) return true;
  const Rect b = c.contentBounds_;
  // Half the size is added on each side: bounds from 0 to 100 are tested as -50 to 150.
  const float padX = b.width * 0.5f, padY = b.height * 0.5f;
  const float x0 = b.x - padX, y0 = b.y - padY, x1 = b.x + b.width + padX, y1 = b.y + b.height + padY;
  // First a ball round the padded bounds, from one walk up the parents: most canvases a long
  // way off are told by it.
  const RectTransform& r = c.rectTransform();
  const Vec2 size = r.size();
  // The bounds count from the canvas's lower-left corner, but transformPoint takes points relative
  // to the pivot. With a width of 200 and a pivot of 0.5, canvas x 100 becomes local x 0.
  const Vec3 centre = r.transformPoint({(x0 + x1) * 0.5f - r.pivot.x * size.x, (y0 + y1) * 0.5f - r.pivot.y * size.y, 0});
  const Vec3 k = r.lossyScale();
  // Half the diagonal times the larger axis scale: a padded area of 300 by 400 at scale 0.01 gives
  // 500 * 0.5 * 0.01 = 2.5.
  const float reach = std::max(std::abs(k.x), std::abs(k.y)) * 0.5f * std::hypot(x1 - x0, y1 - y0);
  if (test.outside(centre, reach)) return false;
  // The canvas plane is an affine image of canvas units.
  const Vec3 o = c.canvasToWorld({0, 0}), ex = c.canvasToWorld({1, 0}) - o, ey = c.canvasToWorld({0, 1}) - o;
  const Vec3 corners[4] = {o + ex * x0 + ey * y0, o + ex * x1 + ey * y0, o + ex * x0 + ey * y1, o + ex * x1 + ey * y1};
  return !test.view().outside(corners, 4);
}

void UiSystem::layoutIfStale(Canvas& sortingRoot) {
  Canvas& c = sortingRoot.rootCanvas();
  // layoutCanvas stamps the frame on the root, so several sorting roots under one canvas cost a
  // single layout. Passing false leaves sizes_ alone, and the next reporting pass still finds the
  // change.
  if (c.laidOutFrame_ != engine_.time().frame()) layoutCanvas(c, false);
}

// The order is fixed: size fitters, then groups, then scroll clamps, and measuring last, because
// each step may move or resize what the next one reads.
void UiSystem::layoutCanvas(Canvas& canvas, bool reportSizes) {
  auto* root = castTo<RectTransform>(&canvas.transform());
  if (!root) return;
  canvas.laidOutFrame_ = engine_.time().frame();
  nodes_.clear();
  fitters_.clear();
  groups_.clear();
  scrolls_.clear();
  // One walk: the active rectangles in hierarchy order, and the layout parts among them.
  auto walk = [&](auto& self, RectTransform& r, int parent) -> void {
    GameObject& g = r.gameObject();
    if (!g.activeInHierarchy()) return;
    int index = int(nodes_.size());
    // A node is added before its children, so a parent's index is always lower than theirs. The
    // measuring loop relies on this.
    nodes_.push_back({Ref<RectTransform>(r), parent});
    auto& comps = g.components();
    for (std::size_t i = 1; i < comps.size(); ++i) {  // [0] is the transform
      Component* c = comps[i];
      // Disabled parts are gathered as well; whether one may run is asked just before its turn, as
      // an earlier part may have changed that.
      if (auto* f = castTo<ContentSizeFitter>(c)) {
        fitters_.emplace_back(*f);
      } else if (auto* l = dynamic_cast<LayoutGroup*>(c)) {
        groups_.emplace_back(*l);
      } else if (auto* sr = castTo<ScrollRect>(c)) {
        scrolls_.emplace_back(*sr);
      }
    }
    for (Transform* child : r.children()) {
      if (auto* cr = castTo<RectTransform>(child)) self(self, *cr, index);
    }
  };
  walk(walk, *root, -1);
  auto run = [](Component* c, auto&& fn) {
    if (!c || c->dying() || !c->isActiveAndEnabled()) return;
    try {
      fn();
    } catch (...) {
      logCaught("layout of " + c->toString(), std::current_exception());
    }
  };
  // Fitters from the leaves up, so a parent sees its children's fitted sizes.
  for (auto it = fitters_.rbegin(); it != fitters_.rend(); ++it) {
    ContentSizeFitter* f = it->get();
    run(f, [&] { f->fit(); });
  }
  // Groups run in walk order, from the root down, so an outer group has placed a rectangle before
  // the group inside it arranges its own children.
  for (auto& ref : groups_) {
    LayoutGroup* g = ref.get();
    run(g, [&] { g->arrange(); });
  }
  for (auto& ref : scrolls_) {
    ScrollRect* sr = ref.get();
    run(sr, [&] { sr->clampContent(); });
  }
  // Where the rectangles now are and what they span, top down; then their size changes.
  frameScratch_.assign(nodes_.size(), RectFrame{});
  // Starts inside out: if no rectangle is measured, x0 stays above x1 and hasBounds_ becomes
  // false.
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  std::vector<Ref<GameObject>> changed;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    LayoutNode& n = nodes_[i];
    RectTransform* r = n.rect.get();
    if (!r || r->dying()) continue;
    // The parent's frame is already in the scratch list, so each rectangle needs one step and no
    // walk up to the root.
    const RectFrame& f = frameScratch_[i] =
        n.parent >= 0 ? frameScratch_[std::size_t(n.parent)].child(*r) : RectFrame::root(*r);
    const Rect b = f.bounds();
    x0 = std::min(x0, b.x);
    y0 = std::min(y0, b.y);
    x1 = std::max(x1, b.x + b.width);
    y1 = std::max(y1, b.y + b.height);
    const Vec2 s = f.size;
    if (!reportSizes) continue;
    if (sizes_.size() <= r->slot()) sizes_.resize(r->slot() + 1);
    SizeEntry& e = sizes_[r->slot()];
    // The generation tells a rectangle from an earlier one that had the same slot. A first
    // sighting is therefore stored but not reported, and only a later difference raises the hook.
    if (e.known && e.gen == r->generation() && !(e.size == s)) changed.emplace_back(r->gameObject());
    e = {r->generation(), true, s};
  }
  // Under a rectangle of its own the canvas is drawn where that places it: no bounds to go by.
  canvas.hasBounds_ = x0 <= x1 && !root->parentRect();
  if (canvas.hasBounds_) canvas.contentBounds_ = {x0, y0, x1 - x0, y1 - y0};
  // Called once the loop is over and the bounds are stored, so hooks that destroy or resize things
  // do not disturb the measuring.
  if (!changed.empty()) deliver(changed, "onRectSizeChanged", [](Component& c) { c.onRectSizeChanged(); });
}

// ---- immediate-mode GUI -------------------------------------------------------------------

void UiSystem::runGui() {
  std::int64_t frame = engine_.time().frame();
  if (guiFrame_ == frame) return;
  // Set before the hooks run, so a hook that ends up calling runGui returns at once.
  guiFrame_ = frame;
  Screen& s = engine_.subsystem<Screen>();
  Input* in = engine_.findSubsystem<Input>();
  gui_.beginFrame({float(s.width()), float(s.height())}, taps_, in ? in->pointerPosition() : Vec2{},
                  press_.active, press_.start);
  auto& users = engine_.guiComponents();
  // Counted up front, so components that a hook adds wait for the next pass; the second test in
  // the loop covers a list that a hook has made shorter.
  std::size_t n = users.size();
  for (std::size_t i = 0; i < n && i < users.size(); ++i) {
    Component* c = users[i];
    if (c->dying() || !c->isActiveAndEnabled()) continue;
    try {
      c->onGui(gui_);
    } catch (...) {
      logCaught("onGui of " + c->toString(), std::current_exception());
    }
  }
}

}  // namespace eng
