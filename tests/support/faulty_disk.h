// A disk that fails on request, for store tests: SQLite's own file layer with writes and syncs
// that can be made to fail with "disk full" or an I/O error while it is installed.
#pragma once

#include <sqlite3.h>

#include <cstring>

namespace testing_support {

// Wraps SQLite's default file layer: files opened while an instance exists get a small header
// whose method table forwards to the real file, except that writes and syncs first consult a
// failure countdown. SQLite calls plain functions, so these reach the instance through one static
// pointer, which allows one instance at a time. It must outlive the connections opened through it,
// since SQLite keeps using the registered struct; the scene test therefore declares the disk
// before the scene.
class FaultyDisk {
 public:
  // Installs itself as the default file layer for connections opened from now on.
  FaultyDisk() {
    state() = this;
    real_ = sqlite3_vfs_find(nullptr);
    // The copy keeps the real layer's other calls, such as delete and access, so those never fail
    // on request.
    vfs_ = *real_;
    vfs_.zName = "faulty-disk";
    // SQLite allocates this many bytes per open file: our header, then the real layer's own file
    // object right behind it.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &Open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultyDisk() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
    state() = nullptr;
  }
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  // The next `count` writes or syncs fail with `code` (SQLITE_FULL, SQLITE_IOERR_WRITE...).
  void Fail(int count, int code = SQLITE_FULL) {
    failures_ = count;
    code_ = code;
  }
  int failuresLeft() const { return failures_; }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };
  static FaultyDisk*& state() {
    static FaultyDisk* current = nullptr;
    return current;
  }
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
  static bool Failing(int& code) {
    FaultyDisk* d = state();
    if (!d || d->failures_ <= 0) return false;
    // Writes and syncs of all files share the count: after Fail(2), a write and a sync fail and
    // the third call goes through.
    --d->failures_;
    code = d->code_;
    return true;
  }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    FaultyDisk* d = state();
    File* f = reinterpret_cast<File*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    // Zeroed so that pMethods reads as null below if the real open fails before setting it.
    std::memset(f->real, 0, static_cast<std::size_t>(d->real_->szOsFile));
    const int rc = d->real_->xOpen(d->real_, name, f->real, flags, outFlags);
    // SQLite closes a file whose pMethods is set even when opening failed. Null prevents that, so
    // the real file is closed here instead.
    f->base.pMethods = rc == SQLITE_OK ? &kMethods : nullptr;
    if (rc != SQLITE_OK && f->real->pMethods) f->real->pMethods->xClose(f->real);
    (void)vfs;
    return rc;
  }
  static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
  static int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), p, n, at); }
  static int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    int code = 0;
    if (Failing(code)) return code;
    return Real(f)->pMethods->xWrite(Real(f), p, n, at);
  }
  static int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
  static int Sync(sqlite3_file* f, int flags) {
    int code = 0;
    // A full disk shows up in a sync as an I/O error, so SQLITE_FULL is translated; other codes
    // pass unchanged.
    if (Failing(code)) return code == SQLITE_FULL ? SQLITE_IOERR_FSYNC : code;
    return Real(f)->pMethods->xSync(Real(f), flags);
  }
  static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
  static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
  static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
  static int CheckReserved(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
  static int Control(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
  static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
  static int Characteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
  // Version 1 tells SQLite not to call the shared-memory and mapping entries, which is why they
  // can be null.
  static constexpr sqlite3_io_methods kMethods = {1,        &Close, &Read,          &Write,   &Truncate, &Sync,
                                                  &FileSize, &Lock, &Unlock, &CheckReserved, &Control, &SectorSize,
                                                  &Characteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  int failures_ = 0;
  int code_ = SQLITE_FULL;
};

}  // namespace testing_support
