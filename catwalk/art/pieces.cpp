// Drawing runs per pixel; keep it optimised in debug builds too, or loading a level takes seconds.
#pragma GCC optimize("O2")
// Item pieces on the model canvas, one drawing per style of each clothing kind.
#include <array>

#include "catwalk/art/anatomy.hpp"
#include "catwalk/art/model.hpp"

namespace art {

using namespace anatomy;

// The outer list is indexed by the kind code, so its order must follow the codes. Listing a name
// here doesn't draw it: the kind's draw function needs a branch for it, or the name falls through
// to that function's default, as "tee", "loafer" and "cateye" do.
const std::vector<std::string_view>& styleNames(int kind) {
  static const std::array<std::vector<std::string_view>, clothing::kindCount> styles = {{
      {"tee", "tank", "crop", "blouse", "hoodie", "shirt", "sweater", "blazer", "jersey", "bikini", "tube",
       "offshoulder"},
      {"sneaker", "heel", "boot", "ankleboot", "sandal", "flat", "platform", "loafer", "flipflop"},
      {"mini", "pleated", "midi", "tutu", "gown", "cocktail", "sundress", "mermaid", "sarong"},
      {"long", "bob", "ponytail", "bun", "curly", "pixie", "afro", "braids", "pigtails", "wavy", "updo", "perm",
       "mohawk"},
      {"jeans", "shorts", "leggings", "flares", "cargo", "joggers", "capri", "trousers", "skinny"},
      {"round", "cateye", "aviator", "heart", "star", "shades", "square", "sport"},
      {"pearls", "chain", "pendant", "choker", "beads", "medal", "locket", "shell"},
      {"short", "opera", "fingerless", "mitten", "lace", "boxing", "sport", "leather"},
  }};
  // Being static, this can be returned by reference for an invalid kind, just like the real lists.
  // The check comes before the index, so a negative code never reaches the array.
  static const std::vector<std::string_view> none;
  return clothing::validKind(kind) ? styles[std::size_t(kind)] : none;
}

// An exact, case-sensitive match. It is false for a kind outside the range because that kind's
// list is empty.
bool knownStyle(int kind, std::string_view style) {
  for (auto s : styleNames(kind))
    if (s == style) return true;
  return false;
}

namespace {

bool is(const ItemLook& l, std::initializer_list<std::string_view> names) {
  for (auto n : names)
    if (l.style == n) return true;
  return false;
}

// Paired details are written once with the coordinates of the viewer's left side, where side is
// -1, and reflected for the right. New points passed in must follow the same convention.
std::vector<eng::Vec2> mirrorIf(float side, const std::vector<eng::Vec2>& pts) { return side < 0 ? pts : mirror(pts); }

// A sleeve over the left or right arm, covering `fraction` of it from the shoulder.
Polygon sleeve(float side, float fraction, float extraTop, float extraEnd) {
  // Cuts the arm's centre line to the wanted length and then gives it width. A fraction of 1
  // reaches the wrist.
  auto path = partOf(armPath(), fraction);
  path.front() = path.front() + eng::Vec2{2.f, -4.f};  // start inside the shoulder
  std::vector<float> w(path.size());
  // The first point gets extraTop and 1.5 more, the others get extraEnd. A tee's defaults of 4.5
  // and 3.5 thus add 6 at the shoulder and 3.5 at the sleeve's end to the arm's half width.
  for (std::size_t i = 0; i < w.size(); ++i)
    w[i] = armHalf + (i == 0 ? extraTop : extraEnd) + (i == 0 ? 1.5f : 0.f);
  return Polygon(mirrorIf(side, ribbon(path, w)));
}

// The body of a top: neckline, shoulders, sides and hem.
Polygon topBody(float neckHalf, float neckDepth, float shoulderX, float hemY, float hemHalf, float waistEase = 0) {
  // Lists the left half from the middle of the neckline round to the middle of the hem; mirrored
  // completes the shape. The order matters, since each point joins the next to form the contour.
  std::vector<eng::Vec2> half{{axis, 158 + neckDepth}, {axis - neckHalf, 158}};
  // A shoulderX above 92 makes a sleeveless strap, as for the tank's 104. Smaller values, such as
  // the tee's 84, take the contour out over the shoulder, where a sleeve can meet it.
  if (shoulderX > 92) {
    half.push_back({shoulderX, 159});
    half.push_back({shoulderX - 4, 176});
  } else {
    half.push_back({88, 165});
    half.push_back({shoulderX, 178});
  }
  half.push_back({95, 199});
  half.push_back({102.5f - waistEase, waistY});
  // A hem within 10 units of the waist leaves out the hip point at 262, which could otherwise lie
  // below the hem and fold the contour back on itself.
  if (hemY > waistY + 10) half.push_back({99 - waistEase, 262});
  half.push_back({axis - hemHalf, hemY});
  half.push_back({axis, hemY + 2});
  return Polygon(smooth(mirrored(half, axis), 1));
}

void buttons(Canvas& c, float x, float y0, float y1, int n, Rgba col, Rgba line) {
  for (int i = 0; i < n; ++i) {
    // Spreads n buttons evenly with one on each end: the shirt's five from 190 to 280 are 22.5
    // apart. The max keeps a single button from dividing by zero and places it at y0.
    const float y = y0 + (y1 - y0) * float(i) / float(std::max(n - 1, 1));
    fillOutlined(c, Circle{x, y, 2.6f}, Solid{col}, line, 0.9f);
  }
}

// ---- Tops

void drawTop(Canvas& c, const ItemLook& l) {
  // Each style picks its body outline and sleeve settings first. The shared part then paints
  // sleeves, hood, body and trimmings in that order, and each covers the joins of the one before.
  Polygon body;
  // A fraction of 0 means no sleeves, which is what the tank and the tube keep.
  float sleeveFraction = 0, sleeveTop = 4.5f, sleeveEnd = 3.5f;
  if (is(l, {"tank"})) {
    body = topBody(17, 20, 104, 290, 38);
  } else if (is(l, {"crop"})) {
    body = topBody(14, 8, 84, 228, 28);
    sleeveFraction = 0.17f;
  } else if (is(l, {"blouse"})) {
    body = topBody(12, 24, 84, 284, 40, 2);
    sleeveFraction = 1.f, sleeveTop = 6.f, sleeveEnd = 6.f;
  } else if (is(l, {"hoodie", "sweater"})) {
    body = topBody(15, 8, 82, 300, 44, 5);
    sleeveFraction = 1.f, sleeveTop = 6.f, sleeveEnd = 4.5f;
  } else if (is(l, {"shirt"})) {
    body = topBody(11, 16, 83, 296, 40, 2);
    sleeveFraction = 1.f, sleeveTop = 5.f, sleeveEnd = 4.f;
  } else if (is(l, {"blazer"})) {
    body = topBody(10, 60, 81, 304, 44, 4);
    sleeveFraction = 1.f, sleeveTop = 6.f, sleeveEnd = 4.5f;
  } else if (is(l, {"jersey"})) {
    body = topBody(13, 22, 82, 300, 44, 5);
    sleeveFraction = 0.36f, sleeveTop = 7.f, sleeveEnd = 6.f;
  } else if (is(l, {"tube"})) {
    body = Polygon(smooth(mirrored({{128, 186}, {112, 178}, {96, 182}, {96, 199}, {102.5f, 236}, {128, 238}}, axis), 1));
  } else if (is(l, {"offshoulder"})) {
    body = Polygon(smooth(mirrored({{128, 180}, {100, 176}, {86, 178}, {95, 199}, {102.5f, 244}, {100, 268}, {128, 270}}, axis), 1));
    sleeveFraction = 0.3f, sleeveTop = 6.f, sleeveEnd = 7.f;
  } else if (is(l, {"bikini"})) {
    // The bikini has no body outline to take bounds from, so its fabric gets a fixed box. It draws
    // itself entirely here and returns before the shared sleeve and body steps, which would have
    // an empty outline.
    const Fabric f = fabricOf(l, {96, 160, 160, 210}, 8.f);
    const Rgba line = ink(f.base);
    fill(c, Stroke({{96, 194}, {160, 194}}, 1.6f), Solid{f.second});
    for (float side : {-1.f, 1.f}) {
      fill(c, Stroke(mirrorIf(side, {{113, 174}, {106, 160}}), 1.4f), Solid{f.second});
      fillOutlined(c, Polygon(smooth(mirrorIf(side, {{113, 172}, {126, 196}, {100, 197}}), 1)), f, line, 1.6f);
    }
    fill(c, Circle{128, 194, 3}, Solid{f.accent});
    return;
  } else {  // tee
    body = topBody(14, 7, 84, 292, 40, 2);
    sleeveFraction = 0.3f;
  }
  // Sleeves and body share one fabric fitted to the body's bounds, so their colours and pattern
  // match.
  const Fabric f = fabricOf(l, body.bounds(), 12.f);
  const Rgba line = ink(f.base);
  if (sleeveFraction > 0) {
    // Sleeves come before the body so that the body's fill covers their upper ends, which start
    // inside the shoulder.
    for (float side : {-1.f, 1.f}) {
      Polygon s = sleeve(side, sleeveFraction, sleeveTop, sleeveEnd);
      fillOutlined(c, s, f, line);
      // Full-length sleeves all get a cuff. Jersey is the case that needs its name listed, since
      // its sleeves cover just 0.36 of the arm.
      if (sleeveFraction >= 1.f || is(l, {"jersey", "sweater", "hoodie"})) {
        // Cuff band at the sleeve's end.
        auto path = partOf(armPath(), sleeveFraction);
        // Takes the last two points of the shortened path to find the direction at the sleeve's
        // end, so partOf must leave at least two.
        const eng::Vec2 e = path.back(), b = path[path.size() - 2];
        // Makes the direction one unit long. The lower limit avoids dividing by zero if the two
        // points coincide.
        const eng::Vec2 d = (e - b) / std::max((e - b).length(), 1e-3f);
        // Steps 7 units back up the arm, so the band follows the arm's slant and ends level with
        // the sleeve.
        const eng::Vec2 p0 = e - d * 7.f;
        Polygon cuff(mirrorIf(side, ribbon({p0, e}, {armHalf + sleeveEnd, armHalf + sleeveEnd})));
        fillOutlined(c, cuff, Solid{is(l, {"jersey", "sweater", "hoodie"}) ? f.second : shade(f.base, -0.12f)}, line, 1.2f);
      }
      if (is(l, {"offshoulder"}))
        fill(c, Stroke(mirrorIf(side, {{86, 176}, {100, 180}}), 3.f), Solid{f.second});
    }
  }
  // Drawn between sleeves and body, so the body hides the lower part of the hood and the rest
  // stands behind the neck.
  if (is(l, {"hoodie"})) {
    // Hood folded behind the neck.
    fillOutlined(c, Polygon(smooth(mirrored({{128, 176}, {108, 170}, {100, 156}, {110, 148}, {128, 152}}, axis), 2)),
                 Solid{shade(f.base, -0.15f)}, line);
  }
  fillOutlined(c, body, f, line);
  if (is(l, {"shirt"})) {
    for (float side : {-1.f, 1.f})
      fillOutlined(c, Polygon(mirrorIf(side, {{128, 174}, {115, 156}, {106, 160}, {112, 180}})), Solid{f.second}, line, 1.4f);
    fill(c, Stroke({{128, 176}, {128, 294}}, 0.9f), Solid{line});
    // Set 3 units to one side of the front line at 128, so the line stays visible beside the
    // buttons.
    buttons(c, 131, 190, 280, 5, f.accent, line);
  } else if (is(l, {"blazer"})) {
    // Open front over an inner top, with lapels.
    fill(c, Polygon(mirrored({{128, 218}, {116, 162}, {128, 160}}, axis)), Solid{f.second});
    for (float side : {-1.f, 1.f})
      fillOutlined(c, Polygon(mirrorIf(side, {{118, 160}, {106, 164}, {112, 190}, {104, 196}, {128, 226}})),
                   Solid{shade(f.base, -0.1f)}, line, 1.3f);
    buttons(c, 128, 242, 262, 2, f.accent, line);
    for (float side : {-1.f, 1.f}) fill(c, Stroke(mirrorIf(side, {{100, 270}, {116, 270}}), 1.2f), Solid{line});
  } else if (is(l, {"hoodie"})) {
    fillOutlined(c, Polygon(smooth({{106, 252}, {150, 252}, {158, 288}, {98, 288}}, 1)), Solid{shade(f.base, -0.08f)}, line, 1.3f);
    for (float side : {-1.f, 1.f}) fill(c, Stroke({{128 + side * 7, 168}, {128 + side * 8, 206}}, 1.3f), Solid{f.accent});
    fill(c, RoundRect{86, 292, 170, 304, 5}, Solid{f.second});
  } else if (is(l, {"sweater"})) {
    fill(c, RoundRect{86, 290, 170, 302, 5}, Solid{f.second});
    fill(c, Stroke(arc(128, 158, 15, 9, 0, 180, 12), 2.5f), Solid{f.second});
  } else if (is(l, {"jersey"})) {
    fill(c, Stroke({{114, 158}, {128, 180}, {142, 158}}, 2.6f), Solid{f.second});
    // A big number on the chest.
    fill(c, Stroke({{120, 212}, {128, 204}, {128, 246}}, 3.5f), Solid{f.accent});
    fill(c, Stroke({{120, 246}, {136, 246}}, 3.5f), Solid{f.accent});
  } else if (is(l, {"tank", "tee", "crop"})) {
    // The trim repeats the neck sizes passed to topBody, 17 and 20 for the tank and 14 and 7 for
    // the tee. If a neckline changes there, this arc must follow or it leaves the edge.
    fill(c, Stroke(arc(128, 158, is(l, {"tank"}) ? 17.f : 14.f, is(l, {"tank"}) ? 20.f : 7.f, 0, 180, 14), 1.4f),
         Solid{shade(f.base, -0.18f)});
    // Only a plain tee gets the star, because on a patterned fabric it would compete with the
    // pattern.
    if (is(l, {"tee"}) && f.pattern == Pattern::plain) {
      // A print on plain tees, so they read as different from a blank one.
      fillOutlined(c, Polygon(starPoints(128, 220, 16, 7, 5)), Solid{f.accent}, line, 1.2f);
    }
  } else if (is(l, {"blouse"})) {
    for (float side : {-1.f, 1.f})
      fill(c, Stroke(smooth(mirrorIf(side, {{116, 158}, {122, 172}, {127, 182}}), 1, false), 3.f), Solid{f.second});
    fill(c, Polygon(smooth({{128, 184}, {118, 178}, {118, 190}, {128, 186}, {138, 190}, {138, 178}}, 1)), Solid{f.accent});
    fill(c, Stroke({{98, 246}, {158, 246}}, 2.f), Solid{shade(f.base, -0.15f)});
  } else if (is(l, {"tube"})) {
    fill(c, Stroke({{97, 186}, {128, 190}, {159, 186}}, 1.6f), Solid{f.second});
  }
}

// ---- Skirts and dresses

Polygon skirtShape(float topY, float topHalf, float hemY, float hemHalf, float bulge) {
  // The left half from the waist down. The side passes through a point halfway to the hem that is
  // 6 plus bulge wider than the waist, and the middle of the hem hangs 5 units lower, which gives
  // it a gentle curve.
  std::vector<eng::Vec2> half{{axis, topY}, {axis - topHalf, topY}, {axis - topHalf - 6 - bulge, (topY + hemY) * 0.5f},
                              {axis - hemHalf, hemY}, {axis - hemHalf * 0.5f, hemY + 4}, {axis, hemY + 5}};
  return Polygon(smooth(mirrored(half, axis), 2));
}

Polygon bodice(float topY, bool sweetheart) {
  std::vector<eng::Vec2> half;
  // The sweetheart edge dips to topY + 8 in the middle between peaks at topY - 2; the other form
  // is a deeper V down to topY + 14. Both end at waistY + 2, overlapping a skirt that starts at
  // waistY - 2, so no gap opens at the waist.
  if (sweetheart) half = {{128, topY + 8}, {116, topY - 2}, {101, topY + 2}, {96, 199}, {102.5f, waistY + 2}, {128, waistY + 2}};
  else half = {{128, topY + 14}, {112, topY}, {100, topY + 2}, {96, 199}, {102.5f, waistY + 2}, {128, waistY + 2}};
  return Polygon(smooth(mirrored(half, axis), 1));
}

void drawSkirt(Canvas& c, const ItemLook& l) {
  Blob shape;
  // An unlisted style keeps these values and comes out as a plain short skirt.
  float hemY = 330, hemHalf = 46;
  // These styles have a bodice joined to the skirt. The others get a waistband instead.
  bool dress = is(l, {"gown", "cocktail", "sundress", "mermaid"});
  if (is(l, {"mini"})) hemY = 326, hemHalf = 44;
  else if (is(l, {"pleated"})) hemY = 350, hemHalf = 52;
  else if (is(l, {"midi"})) hemY = 420, hemHalf = 58;
  else if (is(l, {"tutu"})) hemY = 318, hemHalf = 66;
  else if (is(l, {"gown"})) hemY = 492, hemHalf = 86;
  else if (is(l, {"cocktail"})) hemY = 340, hemHalf = 52;
  else if (is(l, {"sundress"})) hemY = 404, hemHalf = 62;
  else if (is(l, {"sarong"})) hemY = 400, hemHalf = 52;
  if (is(l, {"mermaid"})) {
    // The half width shrinks to 24 at y 410 and grows to 66 at 494, which makes the fishtail.
    std::vector<eng::Vec2> half{{128, waistY}, {102, waistY}, {92, 290}, {96, 360}, {104, 410}, {86, 470}, {62, 494},
                                {100, 500}, {128, 501}};
    shape.add(Polygon(smooth(mirrored(half, axis), 2)));
  } else if (is(l, {"sarong"})) {
    // The one outline here that isn't mirrored, since a wrapped skirt hangs lower on one side.
    shape.add(Polygon(smooth({{102, 244}, {154, 244}, {166, 300}, {178, 400}, {150, 380}, {120, 350}, {84, 320}, {92, 280}}, 2)));
  } else {
    shape.add(skirtShape(waistY - 2, 26, hemY, hemHalf, is(l, {"tutu", "gown"}) ? 8.f : 0.f));
  }
  const float topY = is(l, {"gown"}) ? 178.f : 172.f;
  Polygon top = bodice(topY, is(l, {"gown", "mermaid"}));
  // For a dress the fabric's box takes in the bodice too, so one pattern spans the whole garment.
  // A skirt uses its own bounds.
  Box ext = shape.bounds();
  if (dress) ext = ext.joined(top.bounds());
  const Fabric f = fabricOf(l, ext, 12.f);
  const Rgba line = ink(f.base);
  if (is(l, {"tutu"})) {
    // Layered net: petticoat layers under a scalloped top layer.
    for (int layerIx = 0; layerIx < 3; ++layerIx) {
      // The layers sit at 300, 308 and 316 with half widths of 62, 58 and 54. They must be painted
      // before the top layer, whose middle reaches 323, so that the lower scallops show beneath
      // it.
      const float y = 300 + float(layerIx) * 8, half = 62.f - float(layerIx) * 4.f;
      Blob net;
      // Nine ellipses along the hem form the scallops. In the widest layer their centres are 15.5
      // apart while each is 24 wide, so they overlap without gaps.
      for (int i = 0; i < 9; ++i) net.add(Ellipse{axis - half + half * 2 * float(i) / 8.f, y, 12, 16});
      net.add(skirtShape(waistY, 26, y, half, 6));
      fillOutlined(c, net, Solid{layerIx % 2 ? f.second : shade(f.base, 0.15f)}, line, 1.4f);
    }
  }
  // Straps are painted first so that the bodice covers their lower ends. Skirt and bodice are then
  // united and outlined as one shape, which avoids a seam line at the waist; the belt goes over
  // the join.
  if (dress) {
    if (is(l, {"sundress", "cocktail"}))
      for (float side : {-1.f, 1.f})
        fill(c, Stroke(mirrorIf(side, {{106, 176}, {108, 160}}), is(l, {"sundress"}) ? 1.6f : 2.6f), Solid{line});
    fillOutlined(c, unite(shape, top), f, line);
    fill(c, Stroke({{102, waistY + 1}, {154, waistY + 1}}, 2.4f), Solid{is(l, {"gown"}) ? f.accent : f.second});
    if (is(l, {"gown", "cocktail"})) fill(c, Polygon(starPoints(150, waistY, 7, 3, 4, 0)), Solid{f.accent});
  } else {
    fillOutlined(c, shape, f, line);
    fillOutlined(c, RoundRect{101, waistY - 3, 155, waistY + 6, 3}, Solid{shade(f.base, -0.15f)}, line, 1.2f);
  }
  if (is(l, {"pleated"})) {
    // Seven lines fan out from 7 units apart at the waist to 15 at the hem. The outermost end 45
    // from the middle, inside the pleated hem's half width of 52.
    for (int i = -3; i <= 3; ++i)
      fill(c, Stroke({{128.f + float(i) * 7.f, waistY + 8}, {128.f + float(i) * 15.f, hemY}}, 0.9f), Solid{shade(f.base, -0.3f)});
  } else if (is(l, {"sarong"})) {
    fillOutlined(c, Circle{150, 252, 7}, Solid{f.second}, line, 1.2f);
    fill(c, Polygon({{146, 256}, {156, 256}, {160, 290}, {150, 284}}), Solid{f.second});
  } else if (is(l, {"gown", "midi", "sundress", "mermaid"})) {
    for (float side : {-1.f, 1.f})
      fill(c, Stroke({{128 + side * 12, waistY + 20}, {128 + side * (hemHalf * 0.5f), hemY - 6}}, 0.9f),
           Solid{withAlpha(shade(f.base, -0.35f), 0.5f)});
  } else if (is(l, {"tutu"})) {
    // Nine small stars across the net, with y cycling through 276, 285 and 294 so that they look
    // scattered.
    for (int i = 0; i < 9; ++i) fill(c, Polygon(starPoints(100.f + 7.f * float(i), 276.f + float(i % 3) * 9.f, 3.5f, 1.4f, 4, 0)), Solid{f.accent});
  }
}

// ---- Trousers and shorts

void drawBottom(Canvas& c, const ItemLook& l) {
  // fraction is the share of the leg that is covered, ease the room added to the leg's half width
  // at each point, and flare an extra amount at the last point. Full length with an ease of 3.5 is
  // the default, used by jeans and unlisted styles.
  float fraction = 1.f, ease = 3.5f, flare = 0.f;
  if (is(l, {"shorts"})) fraction = 0.3f, ease = 3.f;
  else if (is(l, {"capri"})) fraction = 0.74f, ease = 3.f;
  else if (is(l, {"leggings", "skinny"})) ease = is(l, {"leggings"}) ? 1.2f : 2.f;
  else if (is(l, {"flares"})) flare = 12.f;
  else if (is(l, {"cargo", "joggers", "trousers"})) ease = 5.5f;
  Blob shape;
  // The seat joins the waist to both legs. It reaches down to 332 in the middle, so the tops of
  // the leg ribbons are hidden inside it.
  shape.add(Polygon(smooth(mirrored({{128, waistY - 3}, {102, waistY - 3}, {97, 262}, {89, 292}, {91, 312}, {128, 332}}, axis), 1)));
  std::vector<eng::Vec2> path = legPath();
  // Lengthened before the cut, so a fraction is taken of the longer path. Keep the two steps in
  // this order or shorts and capri change length.
  path.back().y += 6;  // cover the ankle
  path = partOf(path, fraction);
  std::vector<float> w;
  const auto& base = legHalf();
  for (std::size_t i = 0; i < path.size(); ++i) {
    // Widths are matched to the path by index; a path with more points than there are widths
    // repeats the last one.
    float bw = i < base.size() ? base[i] : base.back();
    // A shortened leg ends between the original points, so its last width is blended from the
    // first two. Shorts at 0.3 go 0.6 of the way from base[0] to base[1]; for capri 0.74 * 2 is
    // limited to 1, which gives base[1].
    if (i + 1 == path.size() && fraction < 1.f) bw = base[0] + (base[1] - base[0]) * std::min(fraction * 2.f, 1.f);
    w.push_back(bw + ease + (i + 1 == path.size() ? flare : 0.f));
  }
  // Replaces the eased width at the ankle, 5.5 for joggers, with 3, so the leg gathers into the
  // cuff drawn below.
  if (is(l, {"joggers"})) w.back() = base.back() + 3.f;
  auto leg = ribbon(path, w);
  // One ribbon is built and reflected. Adding both legs and the seat to a single shape gives the
  // garment one continuous outline.
  shape.add(Polygon(leg)).add(Polygon(mirror(leg)));
  // Thighs touch, so short legs part with a notch under the crotch.
  if (fraction < 1.f) shape.cut(Polygon({{128, 334}, {134, 372}, {122, 372}}));
  const Fabric f = fabricOf(l, shape.bounds(), 12.f);
  const Rgba line = ink(f.base);
  fillOutlined(c, shape, f, line);
  // Waistband, fly and per-style details.
  fillOutlined(c, RoundRect{101, waistY - 4, 155, waistY + 5, 3}, Solid{shade(f.base, -0.12f)}, line, 1.2f);
  // Leggings and joggers have no fly; joggers get drawstrings further down.
  if (!is(l, {"leggings", "joggers"})) fill(c, Stroke({{128, waistY + 6}, {128, 296}}, 0.9f), Solid{line});
  if (is(l, {"jeans", "flares", "skinny", "shorts", "capri"})) {
    for (float side : {-1.f, 1.f})
      fill(c, Stroke(smooth(mirrorIf(side, {{104, 252}, {112, 262}, {118, 254}}), 1, false), 0.9f), Solid{f.accent});
    fillOutlined(c, RoundRect{123, waistY - 3, 133, waistY + 4, 1.5f}, Solid{f.accent}, line, 0.8f);
  }
  if (is(l, {"cargo"}))
    for (float side : {-1.f, 1.f})
      fillOutlined(c, RoundRect{128 + side * 26 - 9, 340, 128 + side * 26 + 9, 362, 2}, Solid{shade(f.base, -0.1f)}, line, 1.2f);
  if (is(l, {"joggers"})) {
    for (float side : {-1.f, 1.f}) {
      // The path follows the leg on the viewer's left, so its end is reflected for the other side.
      const eng::Vec2 a = side < 0 ? path.back() : mirror(path.back());
      fill(c, RoundRect{a.x - 11, a.y - 10, a.x + 11, a.y + 1, 3}, Solid{f.second});
      fill(c, Stroke({{a.x + side * 10, 300}, {a.x + side * 9, a.y - 10}}, 2.f), Solid{f.accent});
    }
    fill(c, Stroke({{124, waistY + 4}, {121, waistY + 16}}, 1.f), Solid{f.accent});
    fill(c, Stroke({{132, waistY + 4}, {135, waistY + 16}}, 1.f), Solid{f.accent});
  }
  if (is(l, {"trousers"}))
    for (float side : {-1.f, 1.f}) fill(c, Stroke(mirrorIf(side, {{110, 300}, {113, 470}}), 0.8f), Solid{shade(f.base, -0.25f)});
  if (is(l, {"shorts", "capri"}))
    for (float side : {-1.f, 1.f}) {
      const eng::Vec2 a = side < 0 ? path.back() : mirror(path.back());
      // The last width already includes the ease, so the hem band spans the full opening of the
      // leg.
      const float hw = w.back();
      fill(c, Stroke({{a.x - hw, a.y - 3}, {a.x + hw, a.y - 3}}, 1.5f), Solid{f.second});
    }
}

// ---- Shoes

void drawShoes(Canvas& c, const ItemLook& l) {
  // A fixed box around both feet, so the pair shares one fabric layout whatever the style.
  const Fabric f = fabricOf(l, {96, 440, 160, 508}, 6.f);
  const Rgba line = ink(f.base);
  for (float side : {-1.f, 1.f}) {
    // Gives footX for side -1 and its mirror image for side 1. Most details are then placed
    // relative to fx, and those that differ between inner and outer side multiply by side.
    const float fx = axis + side * (axis - footX);
    // The common upper: top is the row of the opening, grow widens both sides, and bottom is the
    // row of the toe. Sneakers, boots and loafers share it.
    auto foot = [&](float top, float grow, float bottom) {
      return Polygon(smooth({{fx - 9 - grow, top}, {fx + 9 + grow, top}, {fx + 12 + grow, 486}, {fx + 11 + grow, 500},
                             {fx + 5, bottom}, {fx - 5, bottom}, {fx - 11 - grow, 500}, {fx - 12 - grow, 486}},
                            2));
    };
    if (is(l, {"sneaker"})) {
      // The upper is laid down first, so the sole covers its lower edge. Laces and stripe come
      // last.
      fillOutlined(c, foot(470, 3, kSoleY + 2), f, line);
      fillOutlined(c, RoundRect{fx - 14, 494, fx + 14, kSoleY + 4, 5}, Solid{f.second}, line, 1.3f);
      for (int i = 0; i < 3; ++i)
        fill(c, Stroke({{fx - 5, 476.f + 5.f * float(i)}, {fx + 5, 479.f + 5.f * float(i)}}, 1.2f), Solid{f.accent});
      fill(c, Stroke({{fx - side * 12, 490}, {fx + side * 2, 486}}, 1.8f), Solid{f.accent});
    } else if (is(l, {"heel", "flat"})) {
      const bool heel = is(l, {"heel"});
      // Painted before the shoe so that the upper hides the top of the heel and just the tip shows
      // beneath.
      if (heel) fillOutlined(c, RoundRect{fx - 3, 494, fx + 3, kSoleY + 6, 1.5f}, Solid{shade(f.base, -0.3f)}, line, 1.f);
      fillOutlined(c, Polygon(smooth({{fx - 11, 484}, {fx + 11, 484}, {fx + 8, 500}, {fx, kSoleY + 1}, {fx - 8, 500}}, 2)), f, line);
      if (heel) fill(c, Stroke({{fx - 8, 474}, {fx + 8, 474}}, 1.6f), Solid{f.base});
      fillOutlined(c, heel ? Circle{fx, 490, 3.2f} : Circle{fx, 486, 2.6f}, Solid{f.accent}, line, 0.8f);
      if (!heel) {
        // Two small ellipses on either side of the round centre turn a flat's ornament into a bow.
        for (float s2 : {-1.f, 1.f}) fill(c, Ellipse{fx + s2 * 4, 486, 3.5f, 2.2f}, Solid{f.accent});
      }
    } else if (is(l, {"boot", "ankleboot"})) {
      // Boot and ankle boot differ in the height and width of the shaft. The shaft narrows to a
      // half width of 12 at 476, which overlaps the foot starting at 470, so the united shape has
      // no break at the ankle.
      const float top = is(l, {"boot"}) ? 392.f : 446.f;
      std::vector<eng::Vec2> shaft{{fx - 1.5f, top}, {fx, 476}};
      const float wTop = is(l, {"boot"}) ? 16.f : 12.f;
      Blob b;
      b.add(Polygon(ribbon(shaft, {wTop, 12.f}))).add(foot(470, 3, kSoleY + 2));
      fillOutlined(c, b, f, line);
      fillOutlined(c, RoundRect{fx - wTop - 1, top - 2, fx + wTop + 1, top + 9, 3}, Solid{f.second}, line, 1.2f);
      fill(c, RoundRect{fx - 13, 500, fx + 13, kSoleY + 3, 2}, Solid{shade(f.base, -0.4f)});
      // Multiplying by side puts the button on the outer side of each boot.
      fillOutlined(c, Circle{fx + side * 9, top + 20, 2.5f}, Solid{f.accent}, line, 0.8f);
    } else if (is(l, {"sandal", "flipflop"})) {
      fillOutlined(c, Ellipse{fx, 501, 13, 4.5f}, Solid{f.second}, line, 1.2f);
      if (is(l, {"flipflop"})) {
        fill(c, Stroke({{fx - 9, 486}, {fx, 496}, {fx + 9, 486}}, 2.f), Solid{f.base});
        fillOutlined(c, Circle{fx, 495, 2.5f}, Solid{f.accent}, line, 0.6f);
      } else {
        // Sandal straps are centred on 480 and 492 and painted over the sole.
        for (float y : {480.f, 492.f}) fillOutlined(c, RoundRect{fx - 12, y - 2.5f, fx + 12, y + 2.5f, 2.5f}, f, line, 1.f);
        fill(c, Stroke({{fx - 9, 470}, {fx + 9, 470}}, 2.f), Solid{f.base});
        fillOutlined(c, Circle{fx, 480, 3}, Solid{f.accent}, line, 0.8f);
      }
    } else if (is(l, {"platform"})) {
      fillOutlined(c, RoundRect{fx - 13, 493, fx + 13, kSoleY + 6, 4}, Solid{f.second}, line, 1.3f);
      fillOutlined(c, Polygon(smooth({{fx - 11, 478}, {fx + 11, 478}, {fx + 13, 494}, {fx - 13, 494}}, 1)), f, line);
      fill(c, Stroke({{fx - 8, 470}, {fx + 8, 470}}, 2.f), Solid{f.base});
      fill(c, Stroke({{fx - 13, 499}, {fx + 13, 499}}, 1.f), Solid{f.accent});
    } else {  // loafer
      // Also the result for any unlisted style, so a shoe is always drawn.
      fillOutlined(c, foot(478, 2, kSoleY + 2), f, line);
      fillOutlined(c, RoundRect{fx - 9, 484, fx + 9, 491, 2}, Solid{f.second}, line, 1.f);
      fill(c, Ellipse{fx, 487.5f, 3, 1.5f}, Solid{f.accent});
      fill(c, RoundRect{fx - 13, 501, fx + 13, kSoleY + 3, 2}, Solid{shade(f.base, -0.4f)});
    }
  }
}

// ---- Hair

void hairStrands(Canvas& c, const Fabric& f, const std::vector<std::vector<eng::Vec2>>& strands) {
  // The strands are smoothed as open lines, so their ends aren't joined. They are translucent,
  // which lets the fabric show through.
  for (const auto& s : strands) fill(c, Stroke(smooth(s, 2, false), 1.1f), Solid{withAlpha(shade(f.base, -0.35f), 0.8f)});
}

// Each style adds shapes to one blob and may replace the face opening. After the branches the
// opening is cut out and the whole is outlined once, so locks and cap have no lines between them.
void drawHair(Canvas& c, const ItemLook& l) {
  Blob hair;
  // The hole through which the face shows. Styles move it to set the hairline: the afro's centre
  // is at 120, the bob's and pixie's at 124, the mohawk's at 112.
  Ellipse face{128, 118, 35, 42};
  std::vector<std::vector<eng::Vec2>> strands;
  const Ellipse cap{128, 88, 45, 50};
  // Adds a side panel on each side of the head. bottom is the row of the tips, outward pushes the
  // outer edge away from the head, and inner is where the lower inside corner lies.
  auto curtain = [&](float bottom, float outward, float inner) {
    for (float side : {-1.f, 1.f})
      hair.add(Polygon(smooth(mirrorIf(side, {{90, 70}, {83 - outward * 0.3f, 120}, {80 - outward, bottom - 30},
                                              {84 - outward, bottom}, {inner, bottom + 4}, {104, 150}, {98, 110}}),
                              2)));
  };
  if (is(l, {"long", "wavy"})) {
    hair.add(cap);
    curtain(is(l, {"long"}) ? 238.f : 226.f, is(l, {"wavy"}) ? 10.f : 4.f, 106.f);
    if (is(l, {"wavy"}))
      for (float side : {-1.f, 1.f})
        for (int i = 0; i < 5; ++i) hair.add(Circle{128 + side * (54.f + float(i % 2) * 4), 130.f + 20.f * float(i), 11});
    for (float side : {-1.f, 1.f}) strands.push_back(mirrorIf(side, {{96, 90}, {88, 150}, {90, 220}}));
  } else if (is(l, {"bob"})) {
    hair.add(Ellipse{128, 92, 48, 54});
    for (float side : {-1.f, 1.f}) hair.add(Polygon(smooth(mirrorIf(side, {{84, 90}, {78, 150}, {106, 156}, {100, 110}}), 2)));
    face = Ellipse{128, 124, 35, 44};
    // The box starts at 86 and runs down to 200, so it also trims the inner edges of the side
    // panels to 92 and 164.
    hair.cut(Polygon({{92, 86}, {164, 86}, {164, 200}, {92, 200}}));  // straight fringe
    strands.push_back({{110, 56}, {102, 84}});
    strands.push_back({{146, 56}, {154, 84}});
  } else if (is(l, {"ponytail"})) {
    hair.add(Ellipse{128, 90, 44, 49});
    // Not mirrored: the tail hangs on one side, and the hair tie drawn further down at 168, 62
    // sits where it leaves the head.
    hair.add(Polygon(smooth({{158, 52}, {180, 56}, {194, 100}, {188, 170}, {178, 214}, {172, 170}, {176, 110}, {164, 74}}, 2)));
    strands.push_back({{172, 70}, {184, 120}, {180, 190}});
  } else if (is(l, {"bun", "updo"})) {
    hair.add(Ellipse{128, 90, 43, 48});
    if (is(l, {"bun"})) hair.add(Circle{128, 38, 22});
    else hair.add(Ellipse{128, 50, 40, 36}).add(Ellipse{150, 40, 20, 22});
    strands.push_back({{106, 56}, {116, 80}});
    strands.push_back({{150, 56}, {140, 80}});
  } else if (is(l, {"curly", "perm"})) {
    const float r = is(l, {"perm"}) ? 64.f : 50.f;
    for (int i = 0; i < 16; ++i) {
      // Sixteen curls from 200 to 340 degrees, which is over the top because y runs down. At a
      // radius of 50 they are about 8 units apart and 28 across, so they merge into a bumpy edge.
      const float t = (200.f + 140.f * float(i) / 15.f) * eng::kDeg2Rad;
      hair.add(Circle{128 + r * std::cos(t), 94 + r * 0.95f * std::sin(t), is(l, {"perm"}) ? 20.f : 14.f});
    }
    // Fills the area inside the ring of curls, which would otherwise be hollow.
    hair.add(Ellipse{128, 88, r - 4, r * 0.9f});
    for (float side : {-1.f, 1.f})
      for (int i = 0; i < (is(l, {"perm"}) ? 6 : 5); ++i)
        hair.add(Circle{128 + side * (r - 6.f + float(i % 2) * 6.f), 110.f + 22.f * float(i), is(l, {"perm"}) ? 17.f : 13.f});
  } else if (is(l, {"afro"})) {
    hair.add(Ellipse{128, 86, 70, 66});
    face = Ellipse{128, 120, 35, 42};
  } else if (is(l, {"pixie"})) {
    hair.add(Ellipse{128, 86, 44, 47});
    hair.add(Polygon(smooth({{90, 76}, {130, 60}, {170, 70}, {160, 96}, {120, 84}, {96, 98}}, 2)));
    face = Ellipse{128, 124, 36, 42};
    strands.push_back({{100, 80}, {124, 70}, {150, 76}});
  } else if (is(l, {"braids"})) {
    hair.add(cap);
    // Eight ellipses 15 units apart and 19 high overlap into a braid from 132 to 237. The tie
    // drawn at 242 closes it, so both must move together.
    for (float side : {-1.f, 1.f})
      for (int i = 0; i < 8; ++i) hair.add(Ellipse{128 + side * (38.f + float(i) * 0.8f), 132.f + 15.f * float(i), 8.5f, 9.5f});
  } else if (is(l, {"pigtails"})) {
    hair.add(cap);
    for (float side : {-1.f, 1.f})
      hair.add(Polygon(smooth(mirrorIf(side, {{86, 90}, {64, 100}, {54, 150}, {64, 200}, {76, 150}, {88, 110}}), 2)));
  } else if (is(l, {"mohawk"})) {
    // A close-fitting base with spikes reaching the top of the canvas at 0. The sides are tinted
    // later to look shaved.
    hair.add(Ellipse{128, 82, 41, 42});
    hair.add(Polygon({{112, 60}, {116, 6}, {124, 40}, {128, 0}, {132, 40}, {140, 6}, {144, 60}}));
    face = Ellipse{128, 112, 38, 46};
  }
  // Catches an unlisted style, which gets the plain cap.
  if (hair.empty()) hair.add(cap);
  // Has to follow the branches: shapes added after the cut could cover the face again.
  hair.cut(face);
  const Fabric f = fabricOf(l, hair.bounds(), 10.f);
  // The copy exists to give the filled hair a wider rim without changing the fabric that the
  // strands use.
  Fabric hf = f;
  hf.rim = 7.f;
  const Rgba line = ink(f.base);
  fillOutlined(c, hair, hf, line);
  if (is(l, {"mohawk"}))  // shaved sides
    for (float side : {-1.f, 1.f}) fill(c, Ellipse{128 + side * 30, 78, 12, 24}, Solid{withAlpha(shade(f.base, 0.35f), 0.6f)});
  hairStrands(c, f, strands);
  // Shine on the crown, and the accent as a hair tie or pin.
  fill(c, Stroke(arc(118, 78, 28, 30, 205, 250, 10), 3.f), Solid{withAlpha(shade(f.second, 0.45f), 0.65f)});
  // Ties, pins and clips are placed by fixed coordinates that match the shapes above, and are
  // painted after the shine so they stay on top.
  if (is(l, {"ponytail"})) fillOutlined(c, Circle{168, 62, 6}, Solid{f.accent}, line, 1.f);
  if (is(l, {"bun"})) fill(c, Stroke(arc(128, 38, 22, 22, 20, 160, 12), 2.5f), Solid{f.accent});
  if (is(l, {"updo"})) fillOutlined(c, Polygon(starPoints(160, 60, 8, 3.5f, 5)), Solid{f.accent}, line, 1.f);
  if (is(l, {"pigtails", "braids"}))
    for (float side : {-1.f, 1.f})
      fillOutlined(c, Circle{128 + side * (is(l, {"braids"}) ? 44.f : 40.f), is(l, {"braids"}) ? 242.f : 98.f, 5}, Solid{f.accent}, line, 1.f);
  if (is(l, {"bob", "pixie"})) fillOutlined(c, RoundRect{144, 68, 162, 74, 3}, Solid{f.accent}, line, 1.f);
}

// ---- Glasses

void drawGlasses(Canvas& c, const ItemLook& l) {
  // The lens is slightly see-through, so the frame colour painted beneath it tints it a little.
  const Rgba lens = withAlpha(rgba(l.primary), 0.82f), frame = rgba(l.secondary), acc = rgba(l.accent);
  const Rgba line = ink(frame);
  const float w = is(l, {"sport"}) ? 3.5f : 2.6f;
  fill(c, Stroke({{99, 100}, {88, 98}}, 1.8f), Solid{frame});
  fill(c, Stroke({{157, 100}, {168, 98}}, 1.8f), Solid{frame});
  // Paints the shape enlarged by w in the frame colour, then the shape itself as the lens, which
  // leaves a frame w wide all round. It is generic because circles, rounded boxes and polygons are
  // all passed in.
  auto lensFill = [&](const auto& shape) {
    fillOutlined(c, grow(shape, w), Solid{frame}, line, 1.f);
    fill(c, shape, VGradient{88, 118, shade(lens, 0.25f), shade(lens, -0.15f)});
  };
  // These two have a single visor across both eyes, so they skip the bridge and the loop over two
  // lenses.
  if (is(l, {"shades", "sport"})) {
    Polygon visor(smooth({{92, 94}, {164, 94}, {162, 110}, {146, 116}, {128, 108}, {110, 116}, {94, 110}}, 2));
    lensFill(visor);
  } else {
    fill(c, Stroke({{121, 101}, {128, 98}, {135, 101}}, 1.8f), Solid{frame});
    for (float side : {-1.f, 1.f}) {
      const float ex = axis + side * eyeDx;
      if (is(l, {"round"})) lensFill(Circle{ex, eyeY, 11});
      else if (is(l, {"square"})) lensFill(RoundRect{ex - 12, eyeY - 9, ex + 12, eyeY + 9, 3});
      else if (is(l, {"heart"})) lensFill(Polygon(heartPoints(ex, eyeY, 26)));
      else if (is(l, {"star"})) lensFill(Polygon(starPoints(ex, eyeY + 1, 15, 7, 5)));
      else if (is(l, {"aviator"})) lensFill(Polygon(smooth({{ex - side * 3 - 9, eyeY - 8}, {ex + 11 * side, eyeY - 8}, {ex + side * 10, eyeY + 4}, {ex + side * 2, eyeY + 11}, {ex - side * 9, eyeY + 6}}, 2)));
      else lensFill(Polygon(smooth(mirrorIf(side, {{101, 96}, {118, 98}, {122, 106}, {112, 113}, {102, 110}, {96, 92}}), 2)));  // cat-eye
    }
  }
  // A glint and the accent as a small gem on the frame corner.
  for (float side : {-1.f, 1.f}) fill(c, Capsule{axis + side * eyeDx - 5, eyeY - 4, axis + side * eyeDx - 2, eyeY - 7, 1.4f}, Solid{withAlpha(rgb(0xFFFFFF), 0.85f)});
  // At 29 from the middle the gems fall on 99 and 157, the same columns where the side arms begin.
  for (float side : {-1.f, 1.f}) fill(c, Circle{axis + side * 29, 96, 2.2f}, Solid{acc});
}

// ---- Necklaces

void drawNecklace(Canvas& c, const ItemLook& l) {
  const Rgba a = rgba(l.primary), b = rgba(l.secondary), acc = rgba(l.accent);
  const Rgba line = ink(a);
  // From 15 to 165 degrees is the lower part of an ellipse round the neck, lowest at 146 + 30 =
  // 176. The bead styles work out their positions on this same curve.
  auto chain = arc(128, 146, 21, 30, 15, 165, 18);
  if (is(l, {"choker"})) {
    fillOutlined(c, RoundRect{114, 140, 142, 149, 3}, Solid{a}, line, 1.f);
    fillOutlined(c, Circle{128, 154, 4}, Solid{acc}, line, 1.f);
    return;
  }
  if (is(l, {"pearls", "beads", "shell"})) {
    // Fewer beads because each is larger, 4.2 against 3.3 for a pearl. Over 150 degrees that is 15
    // degrees between beads and about 10.7 between pearls.
    const int n = is(l, {"beads"}) ? 11 : 15;
    for (int i = 0; i < n; ++i) {
      const float t = (15.f + 150.f * float(i) / float(n - 1)) * eng::kDeg2Rad;
      const float x = 128 + 21 * std::cos(t), y = 146 + 30 * std::sin(t);
      if (is(l, {"shell"})) {
        // Picks 1, 4, 7, 10 and 13 of the fifteen, which puts one shell at the lowest point and
        // two on either side of it.
        if (i % 3 == 1) fillOutlined(c, Polygon(smooth({{x - 5, y - 2}, {x + 5, y - 2}, {x, y + 7}}, 1)), Solid{acc}, line, 0.8f);
        else fillOutlined(c, Circle{x, y, 2.4f}, Solid{a}, line, 0.6f);
      } else {
        // Beads cycle through the main, second and accent colours; pearls keep the main one.
        const Rgba col = is(l, {"beads"}) ? (i % 3 == 0 ? a : (i % 3 == 1 ? b : acc)) : a;
        const float r = is(l, {"beads"}) ? 4.2f : 3.3f;
        fillOutlined(c, Circle{x, y, r}, RadialGradient{x - 1, y - 1, r, shade(col, 0.4f), col}, line, 0.7f);
      }
    }
    return;
  }
  if (is(l, {"medal"})) {
    // The two ribbons come first, so the disc covers their lower ends near 196 to 198.
    for (float side : {-1.f, 1.f})
      fillOutlined(c, Polygon(mirrorIf(side, {{112, 150}, {120, 150}, {130, 196}, {124, 198}})), Solid{b}, ink(b), 1.f);
    fillOutlined(c, Circle{128, 204, 11}, RadialGradient{125, 200, 11, shade(a, 0.35f), a}, line, 1.4f);
    fill(c, Polygon(starPoints(128, 204, 6.5f, 3, 5)), Solid{acc});
    return;
  }
  // Reached by chain, pendant and locket, and by an unlisted style, which ends up as a thin chain
  // without an ornament.
  fill(c, Stroke(chain, is(l, {"chain"}) ? 1.6f : 1.1f), Solid{a});
  if (is(l, {"chain"}))
    for (std::size_t i = 0; i < chain.size(); i += 2) fill(c, Circle{chain[i].x, chain[i].y, 1.7f}, Solid{shade(a, 0.3f)});
  if (is(l, {"pendant"})) {
    // The top corner at 170 lies above the chain's lowest point at 176, so the stone overlaps the
    // chain and appears to hang from it.
    fillOutlined(c, Polygon({{128, 170}, {136, 180}, {128, 194}, {120, 180}}), VGradient{170, 194, shade(acc, 0.4f), acc}, line, 1.2f);
  } else if (is(l, {"locket"})) {
    fillOutlined(c, Polygon(heartPoints(128, 182, 18)), RadialGradient{124, 178, 12, shade(acc, 0.4f), acc}, line, 1.2f);
  }
}

// ---- Gloves

void drawGloves(Canvas& c, const ItemLook& l) {
  Fabric f = fabricOf(l, {50, 200, 206, 330}, 6.f);
  // Lace and sport replace the look's own pattern, and lace also thins the fabric. This comes
  // before the outline colour is taken, because ink works from the base colour.
  if (is(l, {"lace"})) f.base = withAlpha(f.base, 0.85f), f.pattern = Pattern::flowers;
  if (is(l, {"sport"})) f.pattern = Pattern::check;
  const Rgba line = ink(f.base);
  for (float side : {-1.f, 1.f}) {
    const float hx = side < 0 ? handX : 2 * axis - handX;
    Blob g;
    if (is(l, {"boxing"})) {
      g.add(Ellipse{hx, handY + 2, 15, 17}).add(Ellipse{hx + side * -1.f * -9.f, handY - 6, 6, 8});
      fillOutlined(c, g, f, line);
      fillOutlined(c, RoundRect{hx - 10, handY - 24, hx + 10, handY - 12, 3}, Solid{f.second}, line, 1.2f);
      fill(c, Stroke({{hx - 8, handY + 4}, {hx + 8, handY + 4}}, 1.5f), Solid{f.accent});
      // A boxing glove has its own wrist band and is complete here, so the thumb, arm and cuff
      // steps below are skipped.
      continue;
    }
    if (is(l, {"mitten"})) g.add(Ellipse{hx, handY + 1, 11, 15}).add(Ellipse{hx - side * 9, handY - 3, 5, 7});
    else g.add(Ellipse{hx, handY, 9.5f, 13.5f}).add(Capsule{hx - side * 7, handY - 6, hx - side * 10, handY + 2, 3.6f});
    if (is(l, {"opera", "lace"})) {
      auto path = armPath();
      // Long gloves start 70% of the way along the upper arm and run through the elbow to the
      // wrist. The path must have at least three points, as the short cuff below also assumes.
      auto arm = ribbon({eng::lerp(path[0], path[1], 0.7f), path[1], path[2]}, {armHalf + 2, armHalf + 1.5f, armHalf + 1});
      g.add(Polygon(side < 0 ? arm : mirror(arm)));
    } else {
      auto path = armPath();
      // A short cuff covers the last 28% of the forearm.
      auto cuffPath = std::vector<eng::Vec2>{eng::lerp(path[1], path[2], 0.72f), path[2]};
      g.add(Polygon(mirrorIf(side, ribbon(cuffPath, {armHalf + 1.5f, armHalf + 1}))));
    }
    // Cuts away the hand from 4 units below its centre. It follows the additions so that it trims
    // the finished shape, and precedes the outline so that the cut edge gets a line.
    if (is(l, {"fingerless"})) g.cut(Polygon({{hx - 14, handY + 4}, {hx + 14, handY + 4}, {hx + 14, handY + 20}, {hx - 14, handY + 20}}));
    fillOutlined(c, g, f, line);
    if (is(l, {"mitten"})) {
      // Four overlapping dots at -9, -3, 3 and 9 from the hand's centre make a fluffy cuff.
      for (int i = 0; i < 4; ++i) fill(c, Circle{hx - 9 + 6.f * float(i), handY - 14, 4.5f}, Solid{f.second});
    } else if (is(l, {"opera", "lace"})) {
      fill(c, Stroke(mirrorIf(side, {{74, 221}, {91, 225}}), 1.6f), Solid{f.accent});
    } else {
      const eng::Vec2 w = side < 0 ? armPath()[2] : mirror(armPath()[2]);
      fill(c, Stroke({{w.x - 10, w.y - 4}, {w.x + 10, w.y - 2}}, 2.2f), Solid{f.second});
      if (is(l, {"leather"})) fill(c, Stroke({{hx - 4, handY - 8}, {hx - 3, handY + 8}}, 0.7f), Solid{f.accent});
    }
  }
}

}  // namespace

// Chooses by kind alone; each function handles unlisted styles itself. An unknown kind draws
// nothing, which itemExtent reports as an empty box.
void drawItem(Canvas& c, int kind, const ItemLook& look) {
  switch (kind) {
    case clothing::tshirt: drawTop(c, look); break;
    case clothing::shoes: drawShoes(c, look); break;
    case clothing::skirt: drawSkirt(c, look); break;
    case clothing::hair: drawHair(c, look); break;
    case clothing::bottom: drawBottom(c, look); break;
    case clothing::glasses: drawGlasses(c, look); break;
    case clothing::necklaces: drawNecklace(c, look); break;
    case clothing::gloves: drawGloves(c, look); break;
    case -2: drawLeotard(c, look); break;
    default: break;
  }
}

Box itemExtent(int kind, const ItemLook& look) {
  // Rendering at a quarter of the size gives 64 by 128 pixels, a sixteenth of the full canvas, at
  // the cost of a result in steps of 4 model units.
  constexpr float k = 0.25f;
  Canvas c(int(kModelWidth * k), int(kModelHeight * k), k);
  drawItem(c, kind, look);
  const auto& img = c.image();
  // Starts inside out, with the minimum beyond the image and the maximum at -1, so the first
  // covered pixel sets all four edges and an untouched x1 means nothing was drawn.
  int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if ((img.at(x, y) & 0xFF) > 8) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  // The + 1 takes in the far side of the last pixel before scaling back to model units: columns 10
  // to 20 become 40 to 84.
  return {float(x0) / k, float(y0) / k, float(x1 + 1) / k, float(y1 + 1) / k};
}

}  // namespace art
