// The glyph cache file: a checked index of cells (face, glyph, placement, checksum), then pixels.
#include "engine/text/glyph_cache.h"

#include <cstring>
#include <filesystem>

#include "engine/store/data_files.h"

namespace engine {

namespace {

// Saves rendered glyph cells to one file and reads them back one at a time. Write lays down a
// header, the face list, one entry per cell and a checksum over all of that, then the pixels. Open
// reads the same fields in the same order and widths, so a change to either must be made in both.
// Open loads only the index and leaves the file open; Find later seeks to a cell's pixels and
// checks them against the cell's own checksum. Cells of a face file that changed after the write
// are dropped by Open.
constexpr char kMagic[8] = {'Q', 'Z', 'G', 'L', 'Y', 'P', 'H', 1};
// Bounds that Open checks before it sizes memory from a count or length found in the file, so a
// damaged number cannot ask for a huge allocation.
constexpr std::uint32_t kMaxFaces = 1024, kMaxCells = 1u << 20, kMaxPath = 4096;
constexpr int kMaxSide = 1024;

// 32-bit FNV-1a. With n = 0 the result is the start value h, so a cell without pixels still has a
// valid checksum.
std::uint32_t Fnv1a(const std::uint8_t* data, std::size_t n, std::uint32_t h = 2166136261u) {
  for (std::size_t i = 0; i < n; ++i) h = (h ^ data[i]) * 16777619u;
  return h;
}

// The newlines keep the numbers apart: without them face index 1 with glyph 23 and face index 12
// with glyph 3 would give the same key.
std::string CellKey(const std::string& file, int faceIndex, unsigned glyphIndex) {
  return file + '\n' + std::to_string(faceIndex) + '\n' + std::to_string(glyphIndex);
}

// A face file's size and modification time: a changed file's cells are not used.
bool FileStamp(const std::string& file, std::uint64_t& size, std::int64_t& mtime) {
  // The error_code overloads report failure instead of throwing, so a deleted font file merely
  // gives false; size and mtime mean nothing then.
  std::error_code ec;
  size = std::filesystem::file_size(file, ec);
  if (ec) return false;
  const auto t = std::filesystem::last_write_time(file, ec);
  if (ec) return false;
  // Raw ticks of the file clock, used only to test equality with the ticks stored earlier, not as
  // a date.
  mtime = static_cast<std::int64_t>(t.time_since_epoch().count());
  return true;
}

// Reads the index, keeping its bytes for the checksum at its end.
struct IndexReader {
  std::ifstream& in;
  std::string bytes;
  template <typename T>
  bool Read(T& v) {
    // Values are stored as they lie in memory, in the machine's byte order, so T must have the
    // same size here as in the matching IndexWriter::Put.
    char buf[sizeof(T)];
    if (!in.read(buf, sizeof buf)) return false;
    bytes.append(buf, sizeof buf);
    std::memcpy(&v, buf, sizeof v);
    return true;
  }
  bool ReadString(std::string& s, std::uint32_t n) {
    // The length comes from the file, so the caller must limit n before this resize; Open does so
    // with kMaxPath.
    s.resize(n);
    if (n && !in.read(s.data(), n)) return false;
    bytes.append(s);
    return true;
  }
};

struct IndexWriter {
  std::string bytes;
  template <typename T>
  void Put(const T& v) {
    char buf[sizeof(T)];
    std::memcpy(buf, &v, sizeof v);
    bytes.append(buf, sizeof buf);
  }
};

}  // namespace

std::unique_ptr<GlyphCache> GlyphCache::Open(const std::string& path, const GlyphCacheSettings& settings,
                                             std::string& problem) {
  auto cache = std::unique_ptr<GlyphCache>(new GlyphCache());
  std::error_code ec;
  const std::uint64_t fileSize = std::filesystem::file_size(path, ec);
  if (ec) {
    problem = "missing";
    return nullptr;
  }
  cache->file_.open(path, std::ios::binary);
  if (!cache->file_) {
    problem = "unreadable";
    return nullptr;
  }
  IndexReader r{cache->file_, {}};
  char magic[8];
  std::uint32_t pixelSize = 0, spread = 0, version = 0, faceCount = 0, cellCount = 0;
  if (!cache->file_.read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) {
    problem = "not a glyph cache";
    return nullptr;
  }
  // The magic was read without the reader, so its bytes are added by hand: the stored checksum
  // counts from the first byte of the file.
  r.bytes.assign(magic, sizeof magic);
  if (!r.Read(pixelSize) || !r.Read(spread) || !r.Read(version) || !r.Read(faceCount) || !r.Read(cellCount) ||
      faceCount > kMaxFaces || cellCount > kMaxCells) {
    problem = "damaged header";
    return nullptr;
  }
  if (static_cast<int>(pixelSize) != settings.pixelSize || static_cast<int>(spread) != settings.spread ||
      static_cast<int>(version) != settings.freetypeVersion) {
    problem = "made with other font settings";
    return nullptr;
  }
  struct Face {
    std::string file;
    std::int32_t index = 0;
    bool current = false;
  };
  std::vector<Face> faces(faceCount);
  for (Face& f : faces) {
    std::uint32_t len = 0;
    std::uint64_t size = 0;
    std::int64_t mtime = 0;
    if (!r.Read(len) || len > kMaxPath || !r.ReadString(f.file, len) || !r.Read(f.index) || !r.Read(size) ||
        !r.Read(mtime)) {
      problem = "damaged face list";
      return nullptr;
    }
    std::uint64_t nowSize = 0;
    std::int64_t nowTime = 0;
    // A changed or vanished face does not fail the cache. Its entries must still be read, to keep
    // the file position and the checksum right, and are then left out.
    f.current = FileStamp(f.file, nowSize, nowTime) && nowSize == size && nowTime == mtime;
  }
  // Held here until the index checksum has matched, so cells from a damaged index never reach the
  // cache.
  std::vector<std::pair<std::string, Cell>> cells;
  cells.reserve(cellCount);
  for (std::uint32_t i = 0; i < cellCount; ++i) {
    std::uint32_t face = 0, glyph = 0;
    Cell c;
    // The face number must be inside the list read above, since it indexes faces below. A side of
    // 0 passes: such a cell has no pixels.
    if (!r.Read(face) || !r.Read(glyph) || !r.Read(c.width) || !r.Read(c.height) || !r.Read(c.left) || !r.Read(c.top) ||
        !r.Read(c.offset) || !r.Read(c.checksum) || face >= faceCount || c.width < 0 || c.height < 0 ||
        c.width > kMaxSide || c.height > kMaxSide ||
        c.offset + static_cast<std::uint64_t>(c.width) * static_cast<std::uint64_t>(c.height) > fileSize) {
      problem = "damaged cell list";
      return nullptr;
    }
    if (faces[face].current) cells.emplace_back(CellKey(faces[face].file, faces[face].index, glyph), c);
  }
  std::uint32_t checksum = 0;
  // Copied before the next Read, which appends the stored checksum to r.bytes; the hash must cover
  // only the bytes before it.
  const std::string indexBytes = r.bytes;
  if (!r.Read(checksum) ||
      checksum != Fnv1a(reinterpret_cast<const std::uint8_t*>(indexBytes.data()), indexBytes.size())) {
    problem = "damaged index";
    return nullptr;
  }
  for (auto& [key, c] : cells) cache->cells_.emplace(std::move(key), c);
  return cache;
}

bool GlyphCache::Write(const std::string& path, const GlyphCacheSettings& settings,
                       const std::vector<CachedGlyph>& cells, std::string& problem) {
  std::vector<std::pair<std::string, int>> faces;
  std::vector<std::uint32_t> faceOf;
  // Numbers the faces in order of first appearance: cells from faces A, B, A give faceOf 0, 1, 0
  // and a face list of A, B.
  for (const CachedGlyph& g : cells) {
    std::uint32_t id = 0;
    while (id < faces.size() && !(faces[id].first == g.face.file && faces[id].second == g.face.index)) ++id;
    if (id == faces.size()) faces.emplace_back(g.face.file, g.face.index);
    faceOf.push_back(id);
  }
  IndexWriter w;
  w.bytes.assign(kMagic, sizeof kMagic);
  w.Put(static_cast<std::uint32_t>(settings.pixelSize));
  w.Put(static_cast<std::uint32_t>(settings.spread));
  w.Put(static_cast<std::uint32_t>(settings.freetypeVersion));
  w.Put(static_cast<std::uint32_t>(faces.size()));
  w.Put(static_cast<std::uint32_t>(cells.size()));
  for (const auto& [file, index] : faces) {
    std::uint64_t size = 0;
    std::int64_t mtime = 0;
    // Without a stamp Open could not tell whether the face has changed, so one unreadable font
    // file fails the write before anything reaches the disk.
    if (!FileStamp(file, size, mtime)) {
      problem = "cannot read " + file;
      return false;
    }
    w.Put(static_cast<std::uint32_t>(file.size()));
    w.bytes += file;
    w.Put(static_cast<std::int32_t>(index));
    w.Put(size);
    w.Put(mtime);
  }
  // Each cell entry is 36 bytes; the pixels start after the index and its checksum.
  std::uint64_t offset = w.bytes.size() + cells.size() * 36 + sizeof(std::uint32_t);
  // With one face whose path has 10 bytes and two cells, the header takes 28 bytes, the face 34,
  // the entries 72 and the checksum 4, so the first pixels start at 138. If that cell has 2000
  // bytes of pixels, the second starts at 2138.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const SdfBitmap& b = cells[i].bitmap;
    w.Put(faceOf[i]);
    w.Put(static_cast<std::uint32_t>(cells[i].glyphIndex));
    w.Put(static_cast<std::int32_t>(b.width));
    w.Put(static_cast<std::int32_t>(b.height));
    w.Put(static_cast<std::int32_t>(b.left));
    w.Put(static_cast<std::int32_t>(b.top));
    w.Put(offset);
    w.Put(Fnv1a(b.pixels.data(), b.pixels.size()));
    offset += b.pixels.size();
  }
  w.Put(Fnv1a(reinterpret_cast<const std::uint8_t*>(w.bytes.data()), w.bytes.size()));
  // Must follow the order of the entries, with no gaps, because the offsets were summed that way.
  for (const CachedGlyph& g : cells)
    w.bytes.append(reinterpret_cast<const char*>(g.bitmap.pixels.data()), g.bitmap.pixels.size());
  // Whole or not at all: a cache torn by a kill would only be rebuilt, but never half-read.
  const std::filesystem::path target(path);
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  if (auto written = DataFiles::WriteAll(folder, {{target.filename().string(), w.bytes}}); !written) {
    problem = "cannot write " + path + ": " + written.error;
    return false;
  }
  return true;
}

bool GlyphCache::Find(const FaceSource& face, unsigned glyphIndex, SdfBitmap& out) {
  if (damaged_) return false;
  auto it = cells_.find(CellKey(face.file, face.index, glyphIndex));
  if (it == cells_.end()) return false;
  const Cell& c = it->second;
  // Filled in before the pixels are checked, so out is usable only when this returns true.
  out.width = c.width;
  out.height = c.height;
  out.left = c.left;
  out.top = c.top;
  out.pixels.resize(static_cast<std::size_t>(c.width) * c.height);
  // seekg does nothing on a stream whose fail flag is set, so flags left by earlier reads are
  // dropped first.
  file_.clear();
  file_.seekg(static_cast<std::streamoff>(c.offset));
  if (!file_.read(reinterpret_cast<char*>(out.pixels.data()), static_cast<std::streamsize>(out.pixels.size())) ||
      Fnv1a(out.pixels.data(), out.pixels.size()) != c.checksum) {
    damaged_ = true;
    return false;
  }
  return true;
}

}  // namespace engine
