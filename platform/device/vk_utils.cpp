// Reachability from the interface list: an interface that is up and running with an address.
#include "platform/device/vk_utils.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace {

std::optional<bool>& TestAnswer() {
  static std::optional<bool> answer;
  return answer;
}

bool AnyInterfaceUp() {
  ifaddrs* list = nullptr;
  // When the list cannot be read we cannot say the network is down.
  if (getifaddrs(&list) != 0) return true;
  bool up = false;
  for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
    if (!(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING)) continue;
    const int family = i->ifa_addr->sa_family;
    up = family == AF_INET || family == AF_INET6;
  }
  freeifaddrs(list);
  return up;
}

}  // namespace

bool VKUtils::HasInternet() { return TestAnswer() ? *TestAnswer() : AnyInterfaceUp(); }

void VKUtils::SetNetworkForTests(std::optional<bool> reachable) { TestAnswer() = reachable; }
