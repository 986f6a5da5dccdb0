/*
 * Reads the authored stage environments and turns them into hidden scene objects. Loading goes
 * from file to JSON to FromJson, which fills the catalogue and the looks from the same element
 * array; the read helpers put problems in the shared report and carry on with defaults, and
 * FromJson refuses the whole set if the report grew. Building hands the catalogue to the data
 * manager, registers the skies and places the props. Catalogue elements, looks and the manager's
 * list are matched by index, so their order must stay the same.
 */
#include "catwalk/stage/stage_environments.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "catwalk/stage/enviroment_manager.hpp"
#include "core/data_manager.hpp"
#include "engine/render/drawables.hpp"

namespace {

using eng::JsonIn;

// An array member of exactly n numbers (or, with minimum, between minimum and n).
bool readVec(const JsonIn& in, std::string_view key, int n, bool required, eng::Vec3& out, int minimum = -1) {
  // The result is true only when out was written; a missing optional member gives false without a
  // report.
  if (!in.has(key)) {
    if (required) in.fail(key, "is missing");
    return false;
  }
  const auto& v = in.node()[std::string(key)];
  const int least = minimum < 0 ? n : minimum;
  bool ok = v.is_array() && int(v.size()) >= least && int(v.size()) <= n;
  // Every entry is tested before out is touched, so a bad array leaves the caller's default whole.
  for (std::size_t i = 0; ok && i < v.size(); ++i) ok = eng::jsonAs<float>(v[i]).has_value();
  if (!ok) {
    const std::string want = least == n ? std::to_string(n) : std::to_string(least) + " to " + std::to_string(n);
    in.failValue(key, v, "must be an array of " + want + " numbers");
    return false;
  }
  // Starting from out's own values lets a short array keep the rest: two numbers for a size leave
  // z at 1. n must not exceed 3.
  float f[3] = {out.x, out.y, out.z};
  for (std::size_t i = 0; i < v.size(); ++i) f[i] = *eng::jsonAs<float>(v[i]);
  out = {f[0], f[1], f[2]};
  return true;
}

bool readShape(const JsonIn& in, StagePropShape& out) {
  if (!in.has("shape")) {
    in.fail("shape", "is missing");
    return false;
  }
  const auto& v = in.node()["shape"];
  // A value that is not a string becomes empty text, matches no shape and reaches the report
  // below.
  const std::string text = v.is_string() ? v.get<std::string>() : std::string();
  static const std::pair<std::string_view, StagePropShape> kShapes[] = {{"box", StagePropShape::Box},
                                                                       {"floor", StagePropShape::Floor},
                                                                       {"wall", StagePropShape::Wall},
                                                                       {"disc", StagePropShape::Disc}};
  for (const auto& [name, shape] : kShapes) {
    if (text == name) {
      out = shape;
      return true;
    }
  }
  in.failValue("shape", v, "must be \"box\", \"floor\", \"wall\" or \"disc\"");
  return false;
}

// Reading goes on after a bad member so that one load can report several problems; FromJson then
// discards the half-filled prop with the rest of the set.
StageProp readProp(const JsonIn& in) {
  StageProp p;
  if (!in.node().is_object()) {
    in.failValue("", in.node(), "must be an object");
    return p;
  }
  const bool shaped = readShape(in, p.shape);
  p.name = in.opt<std::string>("name", "");
  readVec(in, "position", 3, true, p.position);
  // The shape decides how many numbers size takes, so size is not read without a valid one.
  if (shaped) {
    const bool box = p.shape == StagePropShape::Box;
    eng::Vec3 size{1, 1, 1};
    if (readVec(in, "size", box ? 3 : 2, true, size)) {
      // Flat shapes give no z, so only a box has it tested.
      in.check(size.x > 0 && size.y > 0 && (!box || size.z > 0), "size", "must be above 0 on every axis");
      p.size = size;
    }
  }
  readVec(in, "rotation", 3, false, p.rotation);
  p.color = ReadHexColor(in, "color", true).toColor();
  p.layer = in.opt<int>("layer", 0);
  p.order = in.opt<int>("order", 0);
  p.mirrorX = in.opt<bool>("mirrorX", false);
  if (in.has("repeat")) {
    JsonIn repeat = in.child("repeat");
    if (!repeat.node().is_object()) {
      repeat.failValue("", repeat.node(), "must be an object");
    } else {
      p.count = repeat.req<int>("count", 1);
      repeat.check(p.count >= 1 && p.count <= StageEnvironments::kMaxCopies, "count",
                   "must be 1 to " + std::to_string(StageEnvironments::kMaxCopies));
      readVec(repeat, "step", 3, true, p.step);
    }
  }
  return p;
}

StageLook readLook(const JsonIn& in) {
  StageLook look;
  if (!in.node().is_object()) return look;  // the catalogue reader reports it
  if (!in.has("sky")) {
    in.fail("sky", "is missing");
  } else {
    JsonIn sky = in.child("sky");
    if (!sky.node().is_object()) {
      sky.failValue("", sky.node(), "must be an object");
    } else {
      look.skyTop = ReadHexColor(sky, "top", true).toColor();
      look.skyBottom = ReadHexColor(sky, "bottom", true).toColor();
      // Presence is recorded apart, because the optional read below yields a colour either way.
      look.hasMiddle = sky.has("middle");
      look.skyMiddle = ReadHexColor(sky, "middle", false).toColor();
    }
  }
  for (const JsonIn& prop : in.items("props")) look.props.push_back(readProp(prop));
  return look;
}

std::string shapeName(StagePropShape shape) {
  switch (shape) {
    case StagePropShape::Box: return "Box";
    case StagePropShape::Floor: return "Floor";
    case StagePropShape::Wall: return "Wall";
    case StagePropShape::Disc: return "Disc";
  }
  return "Prop";
}

// A soft-edged white disc, tinted by each quad's colour.
eng::SpriteRef discSprite() {
  static constexpr const char* kName = "stage_disc";
  eng::Assets& assets = eng::assets();
  // The disc is drawn once and then found by name, so later disc props share the sprite.
  if (assets.hasSprite(kName)) return assets.sprite(kName);
  constexpr int n = 64;
  eng::PixelImage image;
  image.width = image.height = n;
  image.rgba.resize(std::size_t(n * n));
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // Pixel centres are mapped to the range -1 to 1: column 0 gives about -0.984 and column 63
      // about 0.984.
      const float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
      const float d = std::sqrt(dx * dx + dy * dy);
      // One unit of d is n / 2 pixels, so alpha falls from 1 to 0 over the outermost pixel before
      // d reaches 1. At d 0.984375 it is 0.5.
      const float a = std::clamp((1.f - d) * n / 2.f, 0.f, 1.f);
      // White fills the upper three bytes and alpha the lowest.
      image.rgba[std::size_t(y * n + x)] = 0xFFFFFF00u | std::uint32_t(std::lround(a * 255));
    }
  }
  return assets.addSprite(kName, std::move(image));
}

// Position and rotation come apart from the prop because repeats and mirror twins change them.
void placeProp(eng::SceneBuilder& b, eng::Transform& parent, const StageProp& p, eng::Vec3 at, eng::Vec3 euler) {
  auto& o = b.create(p.name.empty() ? shapeName(p.shape) : p.name, &parent);
  o.transform().setLocalPosition(at);
  o.transform().setLocalEulerAngles(euler);
  switch (p.shape) {
    case StagePropShape::Box: {
      auto& box = o.addComponent<eng::BoxShape>();
      box.size = p.size;
      box.color = p.color;
      box.sortingLayer = p.layer;
      box.sortingOrder = p.order;
      break;
    }
    case StagePropShape::Floor:
    case StagePropShape::Wall:
    case StagePropShape::Disc: {
      auto& quad = o.addComponent<eng::MeshQuad>();
      // A floor's second number, its extent along z, is held in size.y just as a wall's height is.
      quad.size = {p.size.x, p.size.y};
      quad.color = p.color;
      quad.facing = p.shape == StagePropShape::Floor ? eng::QuadFacing::Up : eng::QuadFacing::Forward;
      if (p.shape == StagePropShape::Disc) quad.texture = discSprite();
      quad.sortingLayer = p.layer;
      quad.sortingOrder = p.order;
      break;
    }
  }
}

}  // namespace

std::shared_ptr<StageEnvironments> StageEnvironments::FromJson(const nlohmann::json& json, const std::string& file,
                                                               eng::LoadReport& report) {
  // The report is shared and may already hold issues, so only its growth counts as failure here.
  const std::size_t before = report.issues().size();
  auto out = std::make_shared<StageEnvironments>();
  out->enviroment = Enviroment::FromJson(json, file, report);
  if (json.is_object()) {
    JsonIn root(json, file, "", report);
    // Missing or malformed lists were reported by the catalogue reader already.
    if (root.has("enviromentElements") && json["enviromentElements"].is_array()) {
      // An element that is not an object still yields a default look, which keeps the positions
      // aligned.
      for (const JsonIn& element : root.items("enviromentElements")) out->looks.push_back(readLook(element));
    }
  }
  if (report.issues().size() != before || !out->enviroment) return nullptr;
  return out;
}

std::shared_ptr<StageEnvironments> StageEnvironments::Load(const std::filesystem::path& file, eng::LoadReport& report) {
  auto json = JsonIn::parseFile(file, report);
  if (!json) return nullptr;
  return FromJson(*json, file.string(), report);
}

std::shared_ptr<StageEnvironments> StageEnvironments::LoadFromAssets(eng::LoadReport& report) {
  auto path = AssetDataFile(kFile, report);
  return path ? Load(*path, report) : nullptr;
}

eng::PixelImage StageSkyImage(const StageLook& look, int height) {
  eng::PixelImage image;
  image.width = 2;
  // At least two rows, or a height of 1 would make the division by height - 1 below divide by
  // zero.
  image.height = std::max(2, height);
  image.rgba.resize(std::size_t(image.width * image.height));
  for (int y = 0; y < image.height; ++y) {
    const float t = float(y) / float(image.height - 1);
    // With a middle colour each half is its own blend: t 0.25 is halfway from top to middle, t
    // 0.75 halfway from middle to bottom.
    eng::Color c = !look.hasMiddle ? eng::lerp(look.skyTop, look.skyBottom, t)
                   : t < 0.5f      ? eng::lerp(look.skyTop, look.skyMiddle, t * 2)
                                   : eng::lerp(look.skyMiddle, look.skyBottom, t * 2 - 1);
    // Clamping first keeps a channel from spilling into its neighbour's byte when packed.
    auto channel = [](float v) { return std::uint32_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    const std::uint32_t packed = channel(c.r) << 24 | channel(c.g) << 16 | channel(c.b) << 8 | 255u;
    for (int x = 0; x < image.width; ++x) image.rgba[std::size_t(y * image.width + x)] = packed;
  }
  return image;
}

EnviromentManager& buildStageEnvironments(eng::SceneBuilder& b, DataManager& data,
                                          std::shared_ptr<const StageEnvironments> environments) {
  auto& root = b.create("Environments");
  auto& manager = root.addComponent<EnviromentManager>();
  // The manager is returned with an empty list, which its awake logs before stopping.
  if (!environments || !environments->enviroment) {
    eng::log().error("buildStageEnvironments: no stage environments were loaded");
    return manager;
  }
  // ShowEnvi reads the catalogue from here and throws without it.
  data.enviroment = environments->enviroment;
  const auto& elements = environments->enviroment->enviromentElements;
  eng::Assets& assets = eng::assets();
  for (std::size_t i = 0; i < elements.size() && i < environments->looks.size(); ++i) {
    const EnviromentElement& element = elements[i];
    const StageLook& look = environments->looks[i];
    // Elements that name the same sky material share one image, painted from the first one's look.
    if (!assets.hasSprite(element.skyMaterial)) assets.addSprite(element.skyMaterial, StageSkyImage(look));
    auto& envi = b.create(element.nameEnvi, &root.transform());
    for (const StageProp& prop : look.props) {
      for (int k = 0; k < prop.count; ++k) {
        // Copy 0 stands on the authored position: a step of 10 with count 3 gives offsets 0, 10
        // and 20.
        const eng::Vec3 at = prop.position + prop.step * float(k);
        placeProp(b, envi.transform(), prop, at, prop.rotation);
        // The twin is a reflection in the plane x = 0, so x and the turns about y and z change
        // sign while the turn about x stays. A prop at x 4 turned 30 about y gets a twin at x -4
        // turned -30.
        if (prop.mirrorX) placeProp(b, envi.transform(), prop, {-at.x, at.y, at.z}, {prop.rotation.x, -prop.rotation.y, -prop.rotation.z});
      }
    }
    // Each environment stays hidden until ShowEnvi switches on the chosen one.
    envi.setActive(false);
    manager.lstEnvi.emplace_back(&envi);
  }
  return manager;
}
