// Shelf packing of glyph cells into atlas pages.
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

// Cells go left to right along a shelf on the newest page, and a shelf is as tall as its tallest
// cell. OpenPage resets the shelf cursor that Reserve advances, so pages before the newest get no
// more cells.
void GlyphAtlas::OpenPage() {
  auto p = std::make_unique<AtlasPage>();
  p->width = p->height = pageSize_;
  p->pixels.assign(static_cast<std::size_t>(pageSize_) * pageSize_, 0);
  pages_.push_back(std::move(p));
  shelfX_ = shelfY_ = shelfHeight_ = 0;
}

std::optional<AtlasSlot> GlyphAtlas::Reserve(int width, int height) {
  const int w = width + 2, h = height + 2;  // gutter, so linear filtering never reads a neighbour
  if (width <= 0 || height <= 0 || w > pageSize_ || h > pageSize_) return std::nullopt;
  if (pages_.empty()) OpenPage();
  // With pages of 1024, cells 52 wide take 54 each: 18 fill 972, and the 19th would end at 1026,
  // so it starts a new shelf.
  if (shelfX_ + w > pageSize_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > pageSize_) OpenPage();
  AtlasSlot s;
  s.page = static_cast<int>(pages_.size()) - 1;
  s.x = shelfX_ + 1;
  s.y = shelfY_ + 1;
  s.width = width;
  s.height = height;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return s;
}

void GlyphAtlas::Write(const AtlasSlot& slot, const std::uint8_t* pixels, int pitch) {
  AtlasPage& p = page(slot.page);
  for (int row = 0; row < slot.height; ++row)
    std::memcpy(&p.pixels[static_cast<std::size_t>(slot.y + row) * p.width + slot.x], pixels + row * pitch,
                static_cast<std::size_t>(slot.width));
  // Without this bump the renderer would keep showing the page as it was last uploaded.
  ++p.version;
}

}  // namespace engine
