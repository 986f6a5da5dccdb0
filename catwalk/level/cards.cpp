/*
 * Loads the authored levels and manages the sprites drawn from them. JSON goes through parseCards,
 * which checks each level and collects the problems in a report; only an error-free result goes on
 * to have its option pictures drawn. Pictures and model pieces are drawn on worker threads, then
 * registered with the engine's assets under names built from level, kind and option. Those names
 * are the shared state: the build functions skip a name that is already registered, and
 * releaseLevelPictures drops a level's names again.
 */
#include "catwalk/level/cards.hpp"

#include <algorithm>
#include <functional>
#include <future>
#include <thread>

#include "catwalk/art/icons.hpp"
#include "catwalk/art/model.hpp"
#include "catwalk/outfits/clothing_kinds.hpp"

namespace {

// Turns a member pointer into the address of that list inside c. A null member pointer gives null,
// so callers can pass on a kind that has no list.
template <class M>
auto* listOf(Cards& c, M Cards::*list) { return list ? &(c.*list) : nullptr; }
template <class M>
auto* listOf(const Cards& c, M Cards::*list) { return list ? &(c.*list) : nullptr; }

}  // namespace

std::vector<eng::SpriteRef>* Cards::pictures(int kind) { return listOf(*this, clothingKind(kind).pictures); }
const std::vector<eng::SpriteRef>* Cards::pictures(int kind) const { return listOf(*this, clothingKind(kind).pictures); }
std::vector<ItemPoint>* Cards::points(int kind) { return listOf(*this, clothingKind(kind).points); }
const std::vector<ItemPoint>* Cards::points(int kind) const { return listOf(*this, clothingKind(kind).points); }

const std::vector<std::string_view>& cardThemes() {
  // The theme message in readLevel spells out the same names by hand, so a new theme has to be
  // added there too.
  static const std::vector<std::string_view> themes = {"beach", "date", "eighties", "formal", "gala", "night club", "sport"};
  return themes;
}

namespace {

// Gives -1 for anything but a hex digit, which readColor uses to check a whole string before
// converting it.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A colour is [r, g, b] or [r, g, b, a] with bytes 0..255, or "#rrggbb" / "#rrggbbaa".
bool readColor(const eng::JsonIn& in, std::string_view key, eng::Color32& out) {
  if (!in.has(key)) {
    in.fail(key, "is missing");
    return false;
  }
  const auto& v = in.node()[std::string(key)];
  // Alpha starts at 255, so colours without an alpha byte are opaque. The result is copied to out
  // only at the very end, so a failed read leaves the caller's default in place.
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  if (v.is_array()) {
    if (v.size() != 3 && v.size() != 4) {
      in.failValue(key, v, "must hold 3 or 4 bytes (red, green, blue, alpha)");
      return false;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
      const std::optional<int> byte = eng::jsonAs<int>(v[i]);
      if (!byte || *byte < 0 || *byte > 255) {
        // A temporary reader over the array itself makes the reported path lead to the single bad
        // byte instead of the whole colour.
        eng::JsonIn(v, in.file(), in.memberPath(key), in.report())
            .failValue("[" + std::to_string(i) + "]", v[i], "must be a byte from 0 to 255");
        return false;
      }
      bytes[i] = std::uint8_t(*byte);
    }
  } else if (v.is_string()) {
    const std::string t = v.get<std::string>();
    bool ok = (t.size() == 7 || t.size() == 9) && t[0] == '#';
    for (std::size_t i = 1; ok && i < t.size(); ++i) ok = hexDigit(t[i]) >= 0;
    if (!ok) {
      in.failValue(key, v, "must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
      return false;
    }
    // Two digits make one byte: "#ff8000" runs three times and gives 255, 128, 0, while nine
    // characters run a fourth time for alpha.
    for (std::size_t i = 0; i < (t.size() - 1) / 2; ++i)
      bytes[i] = std::uint8_t(hexDigit(t[1 + 2 * i]) * 16 + hexDigit(t[2 + 2 * i]));
  } else {
    in.failValue(key, v, "must be a colour: [r, g, b, a] bytes or \"#rrggbb\"");
    return false;
  }
  out = {bytes[0], bytes[1], bytes[2], bytes[3]};
  return true;
}

// Most problems are reported without stopping, so one pass can list several mistakes in the same
// option. When the grade is missing or out of range, grade keeps the ONE that readLevel put there.
void readOption(const eng::JsonIn& opt, int kind, ItemLook& look, ItemPoint& grade) {
  if (!opt.node().is_object()) {
    opt.report().add({opt.file(), opt.memberPath(""), opt.node().dump(), "must be an object"});
    return;
  }
  look.name = opt.opt<std::string>("name", "");
  look.style = opt.req<std::string>("style");
  if (opt.has("style") && !look.style.empty() && !art::knownStyle(kind, look.style)) {
    std::string known;
    for (auto s : art::styleNames(kind)) known += (known.empty() ? "" : ", ") + std::string(s);
    opt.failValue("style", opt.node()["style"], "is not a " + std::string(clothing::kindName(kind)) + " style (" + known + ")");
  }
  readColor(opt, "primary", look.primary);
  // Without a secondary colour the item takes its primary one, not the dark default of ItemLook. A
  // missing accent does keep its default.
  if (opt.has("secondary")) readColor(opt, "secondary", look.secondary);
  else look.secondary = look.primary;
  if (opt.has("accent")) readColor(opt, "accent", look.accent);
  look.pattern = opt.opt<std::string>("pattern", "plain");
  bool known = false;
  art::patternFromName(look.pattern, &known);
  if (!known) opt.failValue("pattern", opt.node()["pattern"], "is not a pattern");
  if (!opt.has("grade")) {
    opt.fail("grade", "is missing");
    return;
  }
  const auto& g = opt.node()["grade"];
  const std::optional<int> value = eng::jsonAs<int>(g);
  // The enumerator names run one ahead of their values: a grade of 9 in the file is stored as TEN,
  // which equals 9.
  if (!value || *value < ONE || *value > TEN) {
    opt.failValue("grade", g, "must be a grade from 0 to 9");
    return;
  }
  grade = ItemPoint(*value);
}

void readLevel(const eng::JsonIn& in, std::size_t position, Cards& level) {
  if (!in.node().is_object()) {
    in.report().add({in.file(), in.memberPath(""), in.node().dump().substr(0, 80), "must be an object"});
    return;
  }
  level.levelIndex = in.req<int>("levelIndex", -1);
  // Positions count from 0, so the third level has to say 2. A levelIndex that does not read as an
  // int skips this comparison.
  if (in.has("levelIndex") && eng::jsonAs<int>(in.node()["levelIndex"]) && level.levelIndex != int(position))
    in.failValue("levelIndex", in.node()["levelIndex"], "must equal the level's position " + std::to_string(position));
  level.concepttemName = in.req<std::string>("concepttemName");
  if (in.has("concepttemName") && in.node()["concepttemName"].is_string() && level.concepttemName.empty())
    in.failValue("concepttemName", in.node()["concepttemName"], "must not be empty");
  level.theme = in.req<std::string>("theme");
  const auto& themes = cardThemes();
  if (in.has("theme") && in.node()["theme"].is_string() &&
      std::find(themes.begin(), themes.end(), level.theme) == themes.end())
    in.failValue("theme", in.node()["theme"], "is not a theme (beach, date, eighties, formal, gala, night club, sport)");
  readColor(in, "color", level.color);

  // Bad codes are reported and left out, so level.items holds only valid kinds. File order and
  // repeated kinds are kept.
  for (const auto& k : in.items("items")) {
    const std::optional<int> kind = eng::jsonAs<int>(k.node());
    if (!kind || !clothing::validKind(*kind)) {
      k.report().add({k.file(), k.memberPath(""), k.node().dump(), "must be a clothing kind code from 0 to 7"});
      continue;
    }
    level.items.push_back(*kind);
  }
  if (in.has("items") && in.node()["items"].is_array() && in.node()["items"].empty())
    in.failValue("items", in.node()["items"], "must name at least one platform kind");

  const bool hasOptions = in.has("options") && in.node()["options"].is_object();
  if (in.has("options") && !hasOptions) in.failValue("options", in.node()["options"], "must be an object of kinds");
  // Without an options object, in merely stands in to initialise the variable; the uses below are
  // all behind hasOptions.
  eng::JsonIn options = hasOptions ? in.child("options") : in;
  if (hasOptions) {
    // The loop over kinds further down asks only for known names, so a misspelt kind would go
    // unnoticed without this check.
    for (const auto& [key, value] : in.node()["options"].items()) {
      bool known = false;
      for (int k = 0; k < clothing::kindCount; ++k) known |= clothing::kindName(k) == key;
      if (!known) options.failValue(key, value, "is not a clothing kind (tshirt, shoes, skirt, hair, bottom, glasses, necklaces, gloves)");
    }
  }
  for (int kind = 0; kind < clothing::kindCount; ++kind) {
    const std::string name(clothing::kindName(kind));
    const bool offered = std::find(level.items.begin(), level.items.end(), kind) != level.items.end();
    if (!hasOptions || !options.has(name)) {
      if (offered) {
        // An options member of the wrong type was already reported above, so it gets no second
        // message here.
        if (hasOptions) options.fail(name, "is missing: the level offers this kind, so it needs three options");
        else if (!in.has("options")) in.fail("options", "is missing");
      }
      continue;
    }
    auto opts = options.items(name);
    // Only offered kinds need the full count. Options of a kind that is not offered are still read
    // and checked one by one.
    if (offered && options.node()[name].is_array() && opts.size() < std::size_t(clothing::optionCount))
      options.report().add({options.file(), options.memberPath(name), std::to_string(opts.size()) + " options",
                            "must hold at least three options, the picker offers three"});
    auto& looks = level.looks[std::size_t(kind)];
    auto* grades = level.points(kind);
    looks.resize(opts.size());
    // Grades and looks get the same length, so one option index serves both. ONE is the filler
    // until readOption sets the real grade.
    grades->assign(opts.size(), ONE);
    for (std::size_t i = 0; i < opts.size(); ++i) readOption(opts[i], kind, looks[i], (*grades)[i]);
  }
}

}  // namespace

eng::LoadReport parseCards(const nlohmann::json& root, const std::string& fileName, std::vector<Cards>& out) {
  eng::LoadReport report;
  out.clear();
  if (!root.is_object()) {
    report.add({fileName, "", root.dump().substr(0, 80), "must be an object with a \"levels\" array"});
    return report;
  }
  eng::JsonIn in(root, fileName, "", report);
  auto levels = in.items("levels");
  if (in.has("levels") && root["levels"].is_array() && levels.empty())
    in.failValue("levels", root["levels"], "must hold at least one level");
  // Levels are read into a local vector, and reading continues after a bad one, so the report
  // covers the whole file. One problem in any level withholds all of them from the caller.
  std::vector<Cards> result(levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) readLevel(levels[i], i, result[i]);
  if (report.ok()) out = std::move(result);
  return report;
}

namespace {
std::string pictureName(int level, int kind, int option) {
  return "item/" + std::to_string(level) + "/" + std::to_string(kind) + "/" + std::to_string(option);
}
std::string pieceName(int level, int kind, int option) {
  return "piece/" + std::to_string(level) + "/" + std::to_string(kind) + "/" + std::to_string(option);
}

// Draws images on worker threads (the drawing is pure); registration stays on the caller's thread.
template <class Job>
std::vector<eng::PixelImage> drawAll(const std::vector<Job>& jobs) {
  std::vector<eng::PixelImage> images(jobs.size());
  // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1,
  // which takes the plain loop below.
  const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
  if (jobs.size() < 2 || workers < 2) {
    for (std::size_t i = 0; i < jobs.size(); ++i) images[i] = jobs[i]();
    return images;
  }
  std::vector<std::future<void>> running;
  for (std::size_t w = 0; w < workers; ++w)
    running.push_back(std::async(std::launch::async, [&, w] {
      // Each worker steps through its own share: with 4 workers and 10 jobs, worker 1 draws 1, 5
      // and 9. No two threads write the same element and images is not resized meanwhile, so no
      // lock is needed.
      for (std::size_t i = w; i < jobs.size(); i += workers) images[i] = jobs[i]();
    }));
  // get also rethrows an exception from a job. In that case the remaining futures wait for their
  // threads when running is destroyed, which happens before images goes because running was
  // declared later.
  for (auto& r : running) r.get();
  return images;
}
}  // namespace

void buildCardPictures(Cards& level, int levelPosition) {
  auto& assets = eng::assets();
  const eng::Color32 backdrop = art::themeBackdrop(level.theme);
  struct Slot {
    int kind, option;
  };
  std::vector<Slot> slots;
  std::vector<std::function<eng::PixelImage()>> jobs;
  for (int kind = 0; kind < clothing::kindCount; ++kind) {
    const auto& looks = level.looks[std::size_t(kind)];
    // Sized up front with null entries, so each picture can be stored at its option index whether
    // it is reused now or drawn later.
    level.pictures(kind)->assign(looks.size(), nullptr);
    for (int option = 0; option < int(looks.size()); ++option) {
      const std::string name = pictureName(levelPosition, kind, option);
      if (assets.hasSprite(name)) {
        (*level.pictures(kind))[std::size_t(option)] = assets.sprite(name);
        continue;
      }
      const ItemLook look = looks[std::size_t(option)];
      // slots and jobs grow together, so images[i] belongs to slots[i] even when registered
      // options were skipped in between.
      slots.push_back({kind, option});
      jobs.push_back([kind, look, backdrop] { return art::itemIcon(kind, look, backdrop); });
    }
  }
  auto images = drawAll(jobs);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const auto [kind, option] = slots[i];
    (*level.pictures(kind))[std::size_t(option)] =
        assets.addSprite(pictureName(levelPosition, kind, option), std::move(images[i]));
  }
}

namespace {
eng::LoadReport loadWithPictures(const std::filesystem::path& file, std::vector<Cards>& out, std::optional<int> only) {
  eng::LoadReport report;
  out.clear();
  auto json = eng::JsonIn::parseFile(file, report);
  if (!json) return report;
  std::vector<Cards> levels;
  report.merge(parseCards(*json, file.string(), levels));
  if (!report.ok()) return report;
  if (only) {
    // With five levels, 3 stays 3, while 5 and -1 both become 0. parseCards rejects an empty
    // levels array.
    const int position = *only >= 0 && *only < int(levels.size()) ? *only : 0;
    buildCardPictures(levels[std::size_t(position)], position);
  } else {
    for (std::size_t i = 0; i < levels.size(); ++i) buildCardPictures(levels[i], int(i));
  }
  out = std::move(levels);
  return report;
}
}  // namespace

eng::LoadReport loadCards(const std::filesystem::path& file, std::vector<Cards>& out) {
  return loadWithPictures(file, out, std::nullopt);
}

eng::LoadReport loadCards(const std::filesystem::path& file, std::vector<Cards>& out, int picturesOf) {
  return loadWithPictures(file, out, picturesOf);
}

eng::SpriteRef levelPieceSprite(const Cards& level, int levelPosition, int kind, int option) {
  // The kind has to be checked before it indexes looks, which has exactly one entry per kind.
  if (!clothing::validKind(kind)) return nullptr;
  const auto& looks = level.looks[std::size_t(kind)];
  if (option < 0 || option >= int(looks.size())) return nullptr;
  auto& assets = eng::assets();
  const std::string name = pieceName(levelPosition, kind, option);
  // After buildLevelPieces this finds the piece by name and draws nothing. Otherwise the piece is
  // drawn here, on the calling thread.
  if (assets.hasSprite(name)) return assets.sprite(name);
  return assets.addSprite(name, art::modelPiece(kind, looks[std::size_t(option)]), art::kModelPivot,
                          art::kModelPixelsPerUnit);
}

// Uses the same names, pivot and scale as levelPieceSprite, and the two have to stay in step, or a
// piece would depend on which of them registered it first. Nothing is stored in level; the pieces
// are reached by name only.
void buildLevelPieces(const Cards& level, int levelPosition) {
  auto& assets = eng::assets();
  struct Slot {
    int kind, option;
  };
  std::vector<Slot> slots;
  std::vector<std::function<eng::PixelImage()>> jobs;
  for (int kind = 0; kind < clothing::kindCount; ++kind) {
    const auto& looks = level.looks[std::size_t(kind)];
    for (int option = 0; option < int(looks.size()); ++option) {
      if (assets.hasSprite(pieceName(levelPosition, kind, option))) continue;
      const ItemLook look = looks[std::size_t(option)];
      slots.push_back({kind, option});
      jobs.push_back([kind, look] { return art::modelPiece(kind, look); });
    }
  }
  auto images = drawAll(jobs);
  for (std::size_t i = 0; i < slots.size(); ++i)
    assets.addSprite(pieceName(levelPosition, slots[i].kind, slots[i].option), std::move(images[i]), art::kModelPivot,
                     art::kModelPixelsPerUnit);
}

void releaseLevelPictures(Cards& level, int levelPosition) {
  for (int kind = 0; kind < clothing::kindCount; ++kind) {
    level.pictures(kind)->clear();
    // clear alone keeps the vector's capacity; this asks for that memory back too. Looks and
    // grades stay, so buildCardPictures can fill the lists again.
    level.pictures(kind)->shrink_to_fit();
  }
  auto& assets = eng::assets();
  // The closing slash keeps levels apart: "item/1/" does not match the names of level 10, which
  // begin with "item/10/".
  const std::string at = std::to_string(levelPosition) + "/";
  assets.dropSprites("item/" + at);
  assets.dropSprites("piece/" + at);
}
