// The font store: manifest, face chains, glyph metrics, atlas cells and their rendering.
#include "engine/text/fonts.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/resources/text_file.h"
#include "engine/text/font_face.h"
#include "engine/text/font_manifest.h"
#include "engine/text/glyph_cache.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

// Only the ASCII letters change, so the bytes of multi-byte UTF-8 characters pass through intact.
// The result is the key under which `fonts_` stores a font.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// A view: fonts are looked up every frame, and the root is only compared.
std::string_view AssetsRoot() {
  // The running engine's root wins, then the environment variable, then the relative folder
  // "assets".
  if (Engine::Exists()) return Engine::Get().resources().root();
  if (const char* env = std::getenv("QUENZA_ASSETS")) return env;
  return "assets";
}

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Strips one leading "fonts/" in any case: "Fonts/Title" gives "Title", while "fonts/" alone gives
// an empty name.
std::string_view WithoutFontsPrefix(std::string_view name) {
  constexpr std::string_view kPrefix = "fonts/";
  // The length is tested first because `std::equal` reads as many characters of `name` as the
  // prefix has.
  if (name.size() >= kPrefix.size() && std::equal(kPrefix.begin(), kPrefix.end(), name.begin(),
                                                  [](char p, char c) { return p == Folded(c); }))
    name.remove_prefix(kPrefix.size());
  return name;
}

// Used when the manifest is missing or names no face that loads.
const char* const kLastResortFaces[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// Pads to at least four digits: U+E9 prints as U+00E9, while U+1F600 keeps its five. Even eight
// digits fit the buffer.
std::string Hex(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

}  // namespace

FontLibrary& FontLibrary::Shared() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() = default;
FontLibrary::~FontLibrary() = default;

// Must skip and fold exactly what NameEqual does, since names that compare equal have to hash
// alike for a lookup to find them. The cast keeps bytes above 0x7F from being sign-extended into
// the hash.
std::size_t FontLibrary::NameHash::operator()(std::string_view name) const {
  std::size_t h = 1469598103934665603ull;
  for (char c : WithoutFontsPrefix(name)) h = (h ^ static_cast<unsigned char>(Folded(c))) * 1099511628211ull;
  return h;
}

// Both sides lose their prefix before the sizes are compared, so "Fonts/Title" equals "title".
bool FontLibrary::NameEqual::operator()(std::string_view a, std::string_view b) const {
  a = WithoutFontsPrefix(a);
  b = WithoutFontsPrefix(b);
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Folded(x) == Folded(y); });
}

// Runs on every lookup, so the usual case is one string comparison. A changed root loads the
// manifest found there.
void FontLibrary::EnsureManifest() {
  const std::string_view root = AssetsRoot();
  if (loaded_ && root == root_) return;
  root_ = root;
  // Set before loading, so a missing or bad manifest is reported once per root and not tried again
  // on each lookup.
  loaded_ = true;
  // Character sets are cached by name only, and the same name may mean another file under the new
  // root.
  charsets_.clear();
  LoadManifest(root_);
}

// Gives each pair of file and index one id, which indexes `faceFiles_`, `faces_` and `faceGlyphs_`
// alike; the three must grow together. Nothing is opened here: the face slot stays empty until
// Face needs it.
int FontLibrary::FaceId(const std::string& file, int index) {
  for (std::size_t i = 0; i < faceFiles_.size(); ++i)
    if (faceFiles_[i].first == file && faceFiles_[i].second == index) return static_cast<int>(i);
  faceFiles_.emplace_back(file, index);
  faces_.emplace_back();
  faceGlyphs_.emplace_back();
  return static_cast<int>(faceFiles_.size()) - 1;
}

// Opens the face on first use. One that fails to open is kept as well, so the failure is logged
// once and callers have to check ok() or cope with a face without glyphs.
FontFace& FontLibrary::Face(int id) {
  std::unique_ptr<FontFace>& face = faces_.at(static_cast<std::size_t>(id));
  if (!face) {
    const auto& [file, index] = faceFiles_[static_cast<std::size_t>(id)];
    face = std::make_unique<FontFace>(*freetype_, FaceSource{file, index}, pixelSize_);
    // A file that is there but will not open has no glyphs: texts fall back to the next face.
    if (!face->ok()) LogLine("Text: cannot open the font file " + file);
  }
  return *face;
}

// A name already known gets its existing Font object back, emptied, so pointers handed out by Find
// survive a reload. References to its cached glyphs do not, because `glyphs_` is cleared.
Font& FontLibrary::AddFont(const std::string& name) {
  auto& slot = fonts_[Lower(name)];
  if (!slot) slot = std::make_unique<Font>();
  Font& f = *slot;
  f.library_ = this;
  f.name_ = name;
  f.faces_.clear();
  f.glyphs_.clear();
  f.metricsKnown_ = false;
  f.drawOnTop_ = false;
  f.charset_.clear();
  return f;
}

// A missing or bad manifest is no error to the caller: loading goes on with an empty one, and the
// last block still provides a default font.
void FontLibrary::LoadManifest(const std::string& root) {
  namespace fs = std::filesystem;
  manifestPath_ = (fs::path(root) / "fonts" / "fonts.json").string();
  FontManifest manifest;
  {
    std::error_code ec;
    TextFile read;
    if (fs::exists(manifestPath_, ec) && !fs::is_directory(manifestPath_, ec)) read = ReadTextFile(manifestPath_);
    if (read.text) {
      try {
        manifest = ParseFontManifest(*read.text, manifestPath_);
      } catch (const LoadError& e) {
        LogLine(std::string("Text: font manifest: ") + e.what() + "; using the fallback face");
        manifest = FontManifest();
      }
    } else {
      LogLine("Text: no font manifest at " + manifestPath_ + (read.problem.empty() ? "" : " (" + read.problem + ")") +
              "; using the fallback face");
    }
  }
  // Size and spread are settled by the first load only. Atlas cells and cached glyph metrics are
  // measured in them, so a later manifest cannot change them. Out-of-range values are pulled in: a
  // pixel size of 4 becomes 8.
  if (!freetype_) {
    pixelSize_ = std::clamp(manifest.pixelSize.value_or(pixelSize_), 8, 256);
    spread_ = std::clamp(manifest.spread.value_or(spread_), 2, 32);
    freetype_ = std::make_unique<FreeTypeLibrary>(spread_);
  }
  const fs::path dir = fs::path(manifestPath_).parent_path();

  // Faces by manifest name -> face id (-1 when none of its files is there).
  std::unordered_map<std::string, int> faceByName;
  for (const FontManifest::Face& entry : manifest.faces) {
    int id = -1;
    for (const std::string& file : entry.files) {
      fs::path p(file);
      if (p.is_relative()) p = dir / p;
      std::error_code ec;
      // The first file that exists wins, even if it later proves unreadable; that shows only when
      // Face opens it.
      if (!fs::is_regular_file(p, ec)) continue;
      id = FaceId(p.string(), entry.index);
      if (id >= 0) break;
    }
    if (id < 0) LogLine("Text: font face '" + entry.name + "' has no readable file; texts fall back to other faces");
    // The -1 is stored too, so that `addFaces` can tell a face without a file, already logged,
    // from a name the manifest never defined.
    faceByName[entry.name] = id;
  }
  std::vector<int> fallback;
  // Appends ids in list order, leaving out faces without a file and ids already present.
  auto addFaces = [&](const std::vector<std::string>& list, std::vector<int>& out) {
    for (const std::string& e : list) {
      auto it = faceByName.find(e);
      if (it == faceByName.end()) {
        LogLine("Text: font manifest names an unknown face '" + e + "'");
        continue;
      }
      if (it->second >= 0 && std::find(out.begin(), out.end(), it->second) == out.end()) out.push_back(it->second);
    }
  };
  addFaces(manifest.fallback, fallback);
  // Appends at most one of these, after the manifest's own fallback faces: the loop stops at the
  // first file that exists.
  for (const char* file : kLastResortFaces) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    int id = FaceId(file, 0);
    if (id >= 0 && std::find(fallback.begin(), fallback.end(), id) == fallback.end()) fallback.push_back(id);
    break;
  }

  defaultFont_ = manifest.defaultFont;
  for (const FontManifest::Entry& entry : manifest.fonts) {
    Font& f = AddFont(entry.name);
    addFaces(entry.faces, f.faces_);
    f.drawOnTop_ = entry.drawOnTop;
    f.charset_ = entry.charset;
    // Fallback faces go behind the font's own, as Glyph takes the first face that has the
    // character. Faces {2} with fallback {0, 2} become {2, 0}.
    for (int id : fallback)
      if (std::find(f.faces_.begin(), f.faces_.end(), id) == f.faces_.end()) f.faces_.push_back(id);
    if (defaultFont_.empty()) defaultFont_ = entry.name;
  }
  // Get relies on `defaultFont_` naming an entry of `fonts_`, so a default that is empty or
  // unknown is replaced by a font made of the fallback faces.
  if (defaultFont_.empty() || !fonts_.count(Lower(defaultFont_))) {
    defaultFont_ = "Default";
    Font& f = AddFont(defaultFont_);
    f.faces_ = fallback;
  }
}

// Worked out on first use from the first face that opens, in fractions of the pixel size: an
// ascender of 36 pixels at size 48 gives 0.75. If no face opens, the fields keep the values they
// had.
const Font& Font::Metrics() const {
  if (metricsKnown_) return *this;
  metricsKnown_ = true;
  if (!library_) return *this;
  for (int id : faces_) {
    const FontFace& face = library_->Face(id);
    if (!face.ok()) continue;
    const float s = static_cast<float>(library_->pixelSize_);
    ascender_ = face.ascender() / s;
    descender_ = face.descender() / s;
    lineHeight_ = face.lineHeight() / s;
    break;
  }
  return *this;
}

Font* FontLibrary::Find(std::string_view nameOrPath) {
  EnsureManifest();
  auto it = fonts_.find(nameOrPath);  // any case, with or without "fonts/"
  return it == fonts_.end() ? nullptr : it->second.get();
}

// Falls back to the default font, so the caller always gets one. The warning comes once per exact
// spelling: "Foo" and "foo" are logged separately.
Font& FontLibrary::Get(std::string_view name) {
  if (Font* f = Find(name)) return *f;
  std::string key(name);
  if (std::find(warnedNames_.begin(), warnedNames_.end(), key) == warnedNames_.end()) {
    warnedNames_.push_back(key);
    LogLine("Text: unknown font '" + key + "'; using '" + defaultFont_ + "'");
  }
  return *fonts_.at(Lower(defaultFont_));
}

// Cached per face, not per font, so fonts that share a face share its atlas cells. The metrics are
// ready at once; the pixels arrive with the next RenderPending.
const TextGlyph& FontLibrary::FaceGlyphFor(int face, unsigned glyphIndex) {
  auto& cache = faceGlyphs_[static_cast<std::size_t>(face)];
  auto it = cache.find(glyphIndex);
  if (it != cache.end()) return it->second;
  TextGlyph g;
  const GlyphBox box = Face(face).Box(glyphIndex);
  const float s = static_cast<float>(pixelSize_);
  g.advance = box.advance / s;
  if (!box.empty()) {
    // The field reaches `spread_` pixels beyond the outline on each side: a 20 by 30 box with
    // spread 8 takes a 36 by 46 cell.
    const int w = box.xMax - box.xMin + 2 * spread_;
    const int h = box.yMax - box.yMin + 2 * spread_;
    // With no room in the atlas the glyph is cached as not drawable but keeps its advance, so the
    // text around it stays in place.
    if (auto slot = atlas_.Reserve(w, h)) {
      g.drawable = true;
      g.page = slot->page;
      g.min = glm::vec2(box.xMin - spread_, box.yMin - spread_) / s;
      g.max = glm::vec2(box.xMax + spread_, box.yMax + spread_) / s;
      const float ps = static_cast<float>(atlas_.pageSize());
      // Atlas rows run top first while glyph space has y up, so the lower-left corner `min` pairs
      // with the cell's bottom row, `slot->y + h`.
      g.uvMin = glm::vec2(slot->x / ps, (slot->y + h) / ps);
      g.uvMax = glm::vec2((slot->x + w) / ps, slot->y / ps);
      // The last two values are the cell's top-left corner in the glyph's pixel space, which
      // `place` uses to line up the bitmap.
      jobs_.push_back(Job{face, glyphIndex, *slot, box.xMin - spread_, box.yMax + spread_});
    }
  }
  return cache.emplace(glyphIndex, g).first->second;
}

const TextGlyph& FontLibrary::BoxGlyph() {
  if (boxMade_) return box_;
  // Set before the atlas is asked, so a failed reservation is not repeated; the box then has only
  // its advance.
  boxMade_ = true;
  // A hollow rectangle drawn straight into the atlas as a distance field.
  const float s = static_cast<float>(pixelSize_);
  const float bw = 0.5f * s, bh = 0.7f * s, stroke = std::max(2.0f, 0.07f * s);
  const int w = static_cast<int>(std::ceil(bw)) + 2 * spread_, h = static_cast<int>(std::ceil(bh)) + 2 * spread_;
  box_.advance = 0.62f;
  auto slot = atlas_.Reserve(w, h);
  if (!slot) return box_;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h);
  // Signed distance from a point to a rectangle centred on the origin, with half sizes hx and hy.
  // For half sizes of 10, the point (13, 14) gives 5 and the centre gives -10.
  auto sdBox = [](float x, float y, float hx, float hy) {
    const float dx = std::abs(x) - hx, dy = std::abs(y) - hy;
    const float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0f);
  };
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      const float x = col + 0.5f - w * 0.5f, y = row + 0.5f - h * 0.5f;
      const float outer = sdBox(x, y, bw * 0.5f, bh * 0.5f);
      const float inner = sdBox(x, y, bw * 0.5f - stroke, bh * 0.5f - stroke);
      const float d = std::max(outer, -inner);  // negative inside the stroke
      // The edge maps to 128, higher values lie inside. With spread 8, a point 4 pixels outside
      // gives 64 and one 4 pixels inside gives 192.
      px[static_cast<std::size_t>(row) * w + col] =
          static_cast<std::uint8_t>(std::clamp(128.0f - d * 128.0f / spread_, 0.0f, 255.0f));
    }
  }
  atlas_.Write(*slot, px.data(), w);
  const float ps = static_cast<float>(atlas_.pageSize());
  // Moves the cell left by the spread, so that the visible edge, not the padding, starts about
  // 0.06 of the size from the pen.
  const float left = 0.06f * s - spread_;
  box_.drawable = true;
  box_.missing = true;
  box_.page = slot->page;
  box_.min = glm::vec2(left, -spread_) / s;
  box_.max = glm::vec2(left + w, h - spread_) / s;
  box_.uvMin = glm::vec2(slot->x / ps, (slot->y + h) / ps);
  box_.uvMax = glm::vec2((slot->x + w) / ps, slot->y / ps);
  return box_;
}

// Read once per charset name and shared by the fonts that use it. A failed read is cached as an
// empty set, so it is logged once.
std::u32string FontLibrary::Charset(const Font& font) {
  if (font.charset_.empty()) return {};
  auto it = charsets_.find(font.charset_);
  if (it != charsets_.end()) return it->second;
  const std::filesystem::path file =
      std::filesystem::path(root_) / "fonts" / "charsets" / ("_GeneratedCharacterSet" + font.charset_ + ".txt");
  const TextFile read = ReadTextFile(file);
  std::u32string chars;
  if (read.text) {
    // Drops the byte order mark and control characters, so line breaks in the file do not count as
    // characters.
    for (char32_t c : DecodeUtf8(*read.text))
      if (c != 0xFEFF && c >= 0x20) chars.push_back(c);
  } else {
    LogLine("Text: no character set " + file.string() + " for font '" + font.name_ + "' (" + read.problem + ")");
  }
  return charsets_.emplace(font.charset_, std::move(chars)).first->second;
}

// Only fills the glyph caches and queues jobs; RenderPending must follow to draw them. The result
// counts characters, not new cells.
int FontLibrary::Prewarm(Font& font) {
  EnsureManifest();
  const std::u32string chars = Charset(font);
  for (char32_t c : chars) font.Glyph(c);
  return static_cast<int>(chars.size());
}

// Returns the number of jobs taken from the queue, including cells copied from the cache and
// glyphs FreeType refused.
int FontLibrary::RenderPending(int maxThreads) {
  if (jobs_.empty()) return 0;
  std::vector<Job> jobs;
  jobs.swap(jobs_);
  const int total = static_cast<int>(jobs.size());

  // Shifts the bitmap from glyph space into its cell: with originY 38 and a bitmap top of 37, its
  // first row lands in cell row 1. Pixels outside the cell are dropped, which protects the
  // neighbouring cells.
  auto place = [this](const Job& job, const SdfBitmap& bm) {
    AtlasPage& page = atlas_.page(job.slot.page);
    for (int r = 0; r < bm.height; ++r) {
      const int row = job.originY - bm.top + r;
      if (row < 0 || row >= job.slot.height) continue;
      for (int c = 0; c < bm.width; ++c) {
        const int col = bm.left + c - job.originX;
        if (col < 0 || col >= job.slot.width) continue;
        page.pixels[static_cast<std::size_t>(job.slot.y + row) * page.width + job.slot.x + col] =
            bm.pixels[static_cast<std::size_t>(r) * bm.width + c];
      }
    }
  };

  // Cells the cache holds are copied; only the rest are rendered.
  std::vector<Job> render;
  if (cache_) {
    SdfBitmap bm;
    for (const Job& job : jobs) {
      const auto& [file, index] = faceFiles_[static_cast<std::size_t>(job.face)];
      if (cache_->Find(FaceSource{file, index}, job.glyphIndex, bm))
        place(job, bm);
      else
        render.push_back(job);
    }
    if (cache_->damaged()) {
      LogLine("Text: the glyph cache is damaged; glyphs are rendered instead");
      cache_.reset();
    }
  } else {
    render = jobs;
  }
  const int count = static_cast<int>(render.size());
  // One thread per eight glyphs, within the limit: 7 glyphs use one thread, 40 use five, or four
  // if `maxThreads` is 4. The inner `max` keeps the upper bound of `clamp` from falling below the
  // lower.
  const int threads = std::clamp(count / 8, 1, std::max(1, maxThreads));
  // Sized up front, so each worker stores its result at its own index without a lock.
  std::vector<SdfBitmap> rendered(baked_ ? render.size() : 0);

  if (threads == 1) {
    SdfBitmap bm;
    for (int i = 0; i < count; ++i) {
      const Job& job = render[static_cast<std::size_t>(i)];
      if (!Face(job.face).RenderSdf(job.glyphIndex, bm)) continue;
      place(job, bm);
      if (baked_) rendered[static_cast<std::size_t>(i)] = bm;
    }
  } else {
    // Each worker opens its own FreeType library and faces; cells never overlap, so the
    // workers write the shared pages without locking.
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
      pool.emplace_back([&] {
        FreeTypeLibrary lib(spread_);
        // Declared after `lib` and therefore destroyed before it, so the faces are released while
        // their library still exists.
        std::unordered_map<int, std::unique_ptr<FontFace>> local;
        SdfBitmap bm;
        // The atomic increment hands each index to exactly one worker.
        for (int i = next++; i < count; i = next++) {
          const Job& job = render[static_cast<std::size_t>(i)];
          auto& face = local[job.face];
          const auto& [file, index] = faceFiles_[static_cast<std::size_t>(job.face)];
          if (!face) face = std::make_unique<FontFace>(lib, FaceSource{file, index}, pixelSize_);
          if (!face->RenderSdf(job.glyphIndex, bm)) continue;
          place(job, bm);
          if (baked_) rendered[static_cast<std::size_t>(i)] = bm;
        }
      });
    }
    // The workers use this function's locals by reference, and the code below reads what they
    // wrote, so all must have ended here.
    for (auto& th : pool) th.join();
  }
  // A version rises by one per job, so a page that received several cells jumps by more than one.
  for (const Job& job : jobs) ++atlas_.page(job.slot.page).version;
  if (baked_)
    for (int i = 0; i < count; ++i) {
      const Job& job = render[static_cast<std::size_t>(i)];
      SdfBitmap& bm = rendered[static_cast<std::size_t>(i)];
      // Glyphs that FreeType refused left no pixels and stay out of the baked list.
      if (bm.pixels.empty()) continue;
      const auto& [file, index] = faceFiles_[static_cast<std::size_t>(job.face)];
      baked_->push_back(CachedGlyph{FaceSource{file, index}, job.glyphIndex, std::move(bm)});
    }
  return total;
}

GlyphCacheSettings FontLibrary::CacheSettings() const {
  return GlyphCacheSettings{pixelSize_, spread_, freetype_ ? freetype_->version() : 0};
}

// The manifest has to be loaded first, since it settles the pixel size and spread that are passed
// to the cache.
bool FontLibrary::UseGlyphCache(const std::string& path, std::string& problem) {
  EnsureManifest();
  cache_ = GlyphCache::Open(path, CacheSettings(), problem);
  if (!cache_) LogLine("Text: glyph cache " + path + " not used (" + problem + "); glyphs are rendered instead");
  return cache_ != nullptr;
}

// Prewarm queues the characters of each font's charset, and `baked_` makes RenderPending hand over
// a copy of what it renders. `baked_` points at a local, so it is cleared again before the
// function returns.
bool FontLibrary::BakeGlyphCache(const std::string& path, std::string& problem) {
  EnsureManifest();
  cache_.reset();  // every cell rendered afresh
  for (auto& [key, font] : fonts_) Prewarm(*font);
  std::vector<CachedGlyph> cells;
  baked_ = &cells;
  // `hardware_concurrency` may return 0 when the count is unknown, hence the minimum of one.
  RenderPending(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
  baked_ = nullptr;
  return GlyphCache::Write(path, CacheSettings(), cells, problem);
}

// Takes the first face in the chain that has the character. Whatever comes out is cached, the box
// included, so a missing character is logged once per font.
const TextGlyph& Font::Glyph(char32_t c) {
  auto it = glyphs_.find(c);
  if (it != glyphs_.end()) return it->second;
  FontLibrary& lib = *library_;
  TextGlyph g;
  bool found = false;
  for (int face : faces_) {
    unsigned gi = lib.Face(face).GlyphIndex(c);
    if (gi == 0) continue;
    g = lib.FaceGlyphFor(face, gi);
    found = true;
    break;
  }
  if (!found) {
    if (c < 0x20 || c == 0x7F || c == 0x200B || c == 0xFEFF) {
      g = TextGlyph{};  // control and zero-width characters draw nothing
    } else {
      LogLine("Text: font '" + name_ + "' has no glyph for " + Hex(c) + "; drawing a box");
      g = lib.BoxGlyph();
    }
  }
  return glyphs_.emplace(c, g).first->second;
}

}  // namespace engine
