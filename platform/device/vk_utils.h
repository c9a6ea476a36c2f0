// VKUtils: whether the device has a network, from the machine's own network state (nothing is sent).
#pragma once

#include <optional>

class VKUtils {
 public:
  VKUtils() = delete;
  // True unless no interface other than loopback is up with an address; any kind of connection
  // counts, a local network without internet access included.
  static bool HasInternet();
  // Tests: a fixed answer; nothing restores the machine's state.
  static void SetNetworkForTests(std::optional<bool> reachable);
};
