// Single-channel pages that hold signed-distance-field glyph cells, packed in shelves.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

struct AtlasPage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // width * height, row 0 at the top
  std::uint64_t version = 1;          // bumped when pixels change, so the renderer re-uploads
};

struct AtlasSlot {
  int page = 0;
  int x = 0, y = 0, width = 0, height = 0;
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int pageSize = 1024) : pageSize_(pageSize) {}

  // A free cell of the given size (a one-pixel gutter is kept around it); a new page opens when
  // the current one is full. Nothing when the cell is larger than a page.
  std::optional<AtlasSlot> Reserve(int width, int height);
  AtlasPage& page(int i) { return *pages_.at(static_cast<std::size_t>(i)); }
  const std::vector<std::unique_ptr<AtlasPage>>& pages() const { return pages_; }
  int pageSize() const { return pageSize_; }
  // Copies a cell's pixels (rows top first) into its page.
  void Write(const AtlasSlot& slot, const std::uint8_t* pixels, int pitch);

 private:
  void OpenPage();
  int pageSize_;
  std::vector<std::unique_ptr<AtlasPage>> pages_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
