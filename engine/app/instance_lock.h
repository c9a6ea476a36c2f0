// One running copy of the game per data folder: an advisory lock on the folder itself.
#pragma once

#include <string>

namespace engine {

class InstanceLock {
 public:
  // Takes the lock on DIR without waiting. The kernel drops it when the process ends,
  // however it ends, so a killed game never leaves a stale lock behind.
  explicit InstanceLock(const std::string& dataDir);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // False when another process holds the lock.
  bool held() const { return !heldElsewhere_; }
  // Set when the folder could not be opened (it cannot be made, or is no folder); the store reports why.
  bool unavailable() const { return fd_ < 0 && !heldElsewhere_; }

 private:
  int fd_ = -1;
  bool heldElsewhere_ = false;
};

}  // namespace engine
