// Fonts by design name: a manifest (assets/fonts/fonts.json) maps each name onto font files with
// fallback faces; glyphs become signed-distance-field cells in shared atlas pages.
//
// Layout only needs glyph metrics, so headless runs never render a bitmap. Cells are reserved at
// layout and rendered (FreeType's SDF mode, spread over worker threads) by RenderPending, which
// the window renderer calls before it uploads the pages.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/text/glyph_atlas.h"

namespace engine {

class FontLibrary;
class FontFace;
class FreeTypeLibrary;
class GlyphCache;
struct CachedGlyph;
struct GlyphCacheSettings;

// How one character draws, in em units relative to the pen on the baseline (y up).
struct TextGlyph {
  float advance = 0.0f;
  bool drawable = false;  // false: nothing to draw (space, control character)
  bool missing = false;   // no face has the character: the box is drawn instead
  glm::vec2 min{0.0f}, max{0.0f};
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // uvMin at the cell's bottom-left; v grows with the page row
  int page = 0;
};

class Font {
 public:
  const std::string& name() const { return name_; }
  bool drawOnTop() const { return drawOnTop_; }
  // The script whose character-set file lists what this font must draw ("" when none).
  const std::string& charset() const { return charset_; }
  // Line metrics, from the first face of the chain that opens (opened on first need).
  float ascender() const { return Metrics().ascender_; }  // em, above the baseline
  float descender() const { return Metrics().descender_; }  // em, negative below the baseline
  float lineHeight() const { return Metrics().lineHeight_; }
  // The glyph for a character from the first face of the chain that has it; the box otherwise
  // (logged once per font and character).
  const TextGlyph& Glyph(char32_t c);

 private:
  friend class FontLibrary;
  FontLibrary* library_ = nullptr;
  std::string name_;
  std::string charset_;
  bool drawOnTop_ = false;
  std::vector<int> faces_;  // primary face, then fallbacks
  const Font& Metrics() const;
  mutable bool metricsKnown_ = false;
  mutable float ascender_ = 0.8f, descender_ = -0.2f, lineHeight_ = 1.2f;
  std::unordered_map<char32_t, TextGlyph> glyphs_;
};

class FontLibrary {
 public:
  // The process-wide font store: faces and atlas pages are immutable resources shared by every
  // engine instance; the manifest is read again when the running engine's assets folder changes.
  static FontLibrary& Shared();
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // A font listed in the manifest, by name or as the resource path "Fonts/NAME" (case ignored).
  Font* Find(std::string_view nameOrPath);
  // Like Find, but an unknown name gives the default font (logged once per name).
  Font& Get(std::string_view name);

  GlyphAtlas& atlas() { return atlas_; }
  int pixelSize() const { return pixelSize_; }  // the em size the cells are rendered at
  int spread() const { return spread_; }        // distance range in pixels on each side of an edge
  float spreadEm() const { return static_cast<float>(spread_) / pixelSize_; }

  // The characters of a font's character-set file (assets/fonts/charsets/_GeneratedCharacterSet
  // NAME.txt); empty when the font names none or the file is missing.
  std::u32string Charset(const Font& font);
  // Reserves cells for every character of the font's character set, so the next RenderPending
  // draws them all (a loading screen can call it; texts otherwise fill the atlas as they need).
  int Prewarm(Font& font);

  std::size_t pendingCount() const { return jobs_.size(); }
  // Renders every reserved cell (taking what the glyph cache holds from it); returns how many.
  // Uses up to maxThreads threads.
  int RenderPending(int maxThreads = 4);

  // Reads cells from a glyph cache file from now on; false (with the reason, also logged) when
  // it is missing, does not match these fonts or is damaged: cells are then rendered.
  bool UseGlyphCache(const std::string& path, std::string& problem);
  // Renders every character of every font's character set and writes the cells to a cache file.
  bool BakeGlyphCache(const std::string& path, std::string& problem);

  // The manifest file the fonts came from, for diagnostics.
  const std::string& manifestPath() const { return manifestPath_; }

 private:
  friend class Font;
  struct FaceGlyph {
    TextGlyph glyph;  // em units
    bool resolved = false;
  };
  struct Job {
    int face;
    unsigned glyphIndex;
    AtlasSlot slot;
    int originX, originY;  // pixel position (y up) of the cell's top-left corner
  };
  void EnsureManifest();
  void LoadManifest(const std::string& root);
  int FaceId(const std::string& file, int index);
  // The face, opened on first use: a language's large faces cost nothing until its text shows.
  FontFace& Face(int id);
  const TextGlyph& FaceGlyphFor(int face, unsigned glyphIndex);
  const TextGlyph& BoxGlyph();
  Font& AddFont(const std::string& name);
  GlyphCacheSettings CacheSettings() const;

  std::unique_ptr<FreeTypeLibrary> freetype_;
  std::vector<std::pair<std::string, int>> faceFiles_;  // file and index within it
  std::vector<std::unique_ptr<FontFace>> faces_;  // null until opened
  std::vector<std::unordered_map<unsigned, TextGlyph>> faceGlyphs_;
  // Font names match in any case and with or without "fonts/" before them, looked up without
  // making a string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
  };
  struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  std::unordered_map<std::string, std::unique_ptr<Font>, NameHash, NameEqual> fonts_;  // lower-cased name -> font
  std::string defaultFont_;
  GlyphAtlas atlas_;
  std::vector<Job> jobs_;
  bool boxMade_ = false;
  TextGlyph box_;
  int pixelSize_ = 40, spread_ = 6;
  std::string root_;
  bool loaded_ = false;
  std::string manifestPath_;
  std::vector<std::string> warnedNames_;
  std::unordered_map<std::string, std::u32string> charsets_;
  std::unique_ptr<GlyphCache> cache_;
  std::vector<CachedGlyph>* baked_ = nullptr;  // while baking: every rendered cell
};

}  // namespace engine
