#pragma once
// The file layer the stores write their saves and settings through. The real one works on the
// disk (engine::Files); tests put a double in its place to fail, cut or power off any operation.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// What stands at a path: its kind and an identity that changes whenever its content may have.
struct FileStamp {
  bool regular = false;
  uint64_t device = 0, inode = 0, size = 0;
  int64_t modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  /// The stamp of what stands at `path` (without following a last symbolic link's kind), or
  /// null when nothing does.
  virtual std::optional<FileStamp> Stat(const std::string& path) = 0;
  /// A whole regular file, opened without blocking; null, with the reason in `why`, for a file
  /// that cannot be opened or read, is not a regular file or exceeds `maxBytes`.
  virtual std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, size_t maxBytes,
                                                      std::string* why = nullptr) = 0;
  /// Creates or truncates `path` (a regular file, opened without blocking) and writes `bytes`;
  /// with `sync` the file is synced before this returns true.
  virtual bool Write(const std::string& path, std::span<const uint8_t> bytes, bool sync) = 0;
  /// rename(2): atomic within one file system; replaces `to`.
  virtual bool Move(const std::string& from, const std::string& to) = 0;
  /// Deletes a file; true when it is gone afterwards.
  virtual bool Delete(const std::string& path) = 0;
  /// Syncs a folder, so that the renames and new names in it survive a power loss.
  virtual bool SyncFolder(const std::string& folder) = 0;
  virtual bool MakeFolders(const std::string& folder) = 0;

  bool Exists(const std::string& path) { return Stat(path).has_value(); }
  /// Writes through "<path>.tmp" (synced), renames it over `path` and syncs the folder; false
  /// when any step fails (a failed folder sync too: the rename may not survive a power loss).
  bool WriteAtomic(const std::string& path, std::span<const uint8_t> bytes);

  /// The disk.
  static FileSystem& Real();
};

}  // namespace engine
