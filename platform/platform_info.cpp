// Marks the platform library; the service adapters live in the subfolders.
namespace platform {
int PlatformLibraryVersion() { return 1; }
}  // namespace platform
