#pragma once
// Files of the persistent data folder: exists, read, durable write, move, delete. Failures are
// reported through the return value (and logged by callers that care), never thrown.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

namespace Files {

bool Exists(const std::string& path);
/// Reads a whole file to its end, whatever size the file system reports for it, opened without
/// blocking (a named pipe is never waited on); null, with the reason in `why`, when it cannot be
/// opened or read, is not a regular file or holds more than `maxBytes`.
std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, size_t maxBytes = 64u << 20,
                                            std::string* why = nullptr);
std::optional<std::string> ReadText(const std::string& path, size_t maxBytes = 64u << 20);
/// Writes `bytes` to `path` (replacing it), flushes and fsyncs the file before returning true.
/// Anything but a regular file at `path` fails at once, never blocks.
bool WriteDurable(const std::string& path, const void* bytes, size_t size);
/// The same without the fsync.
bool WriteUnsynced(const std::string& path, const void* bytes, size_t size);
bool WriteDurable(const std::string& path, const std::string& text);
/// rename(2): atomic within one file system; replaces `to`.
bool Move(const std::string& from, const std::string& to);
/// Deletes a file; true when it is gone afterwards.
bool Delete(const std::string& path);
/// fsyncs a folder, so that renames in it survive a crash.
bool SyncFolder(const std::string& folder);
/// Writes through a temporary file (`path` + ".tmp"), checked to its last byte, then renames it over
/// `path` and syncs the folder; false, with the reason in `why`, when any step fails (a folder that
/// cannot be synced too: the new name may not survive a power loss) or `path` holds anything but a
/// regular file (which is left as it was).
bool WriteAtomic(const std::string& path, const void* bytes, size_t size, std::string* why = nullptr);
bool WriteAtomic(const std::string& path, const std::string& text);
/// Makes the folder and its parents; true when it exists afterwards.
bool MakeFolders(const std::string& folder);
std::string FolderOf(const std::string& path);

}  // namespace Files

class Runtime;

/// A world's persistent data folder: $XDG_DATA_HOME/zonehold, else ~/.local/share/zonehold, unless
/// the world names its own (--data-dir, Runtime::SetDataFolder).
class DataFolder {
 public:
  static std::string Default();
  /// The folder `world` uses (Default() when it names none), made if missing. Whether it can be
  /// used is the host's to check at start (Check) and report once; this stays silent.
  static std::string Of(Runtime& world);
  /// Makes `folder` and proves that a file can be written there (written, synced and deleted);
  /// false with the reason in `why`. The probe file is gone afterwards either way.
  static bool Check(const std::string& folder, std::string* why);
  static std::string File(Runtime& world, const std::string& name) { return Of(world) + "/" + name; }
};

}  // namespace engine
