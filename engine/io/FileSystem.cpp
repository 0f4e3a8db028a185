/*
 * Connects the virtual file interface to the disk functions of Files. WriteAtomic is built only
 * from the interface's own operations, so another implementation goes through the same steps.
 */
#include "engine/io/FileSystem.h"

#include <sys/stat.h>

#include "engine/io/Files.h"

namespace engine {

bool FileSystem::WriteAtomic(const std::string& path, std::span<const uint8_t> bytes) {
  std::string tmp = path + ".tmp";
  if (!Write(tmp, bytes, true)) {
    // A failed write may have left a partial file behind, so it is removed; `path` has not been
    // touched yet.
    Delete(tmp);
    return false;
  }
  if (!Move(tmp, path)) {
    Delete(tmp);
    return false;
  }
  // A rename whose folder is not synced may not survive a power loss: the write has failed.
  return SyncFolder(Files::FolderOf(path));
}

namespace {

class DiskFileSystem final : public FileSystem {
 public:
  std::optional<FileStamp> Stat(const std::string& path) override {
    struct stat st;
    // lstat describes a symbolic link itself, so a link to a regular file is stamped as not
    // regular.
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    // The time is joined into nanoseconds: 2 s and 5 ns give 2000000005, so two writes within one
    // second can still differ.
    return FileStamp{S_ISREG(st.st_mode), static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                     static_cast<uint64_t>(st.st_size),
                     static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
  }
  std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, size_t maxBytes, std::string* why) override {
    return Files::ReadAll(path, maxBytes, why);
  }
  bool Write(const std::string& path, std::span<const uint8_t> bytes, bool sync) override {
    return sync ? Files::WriteDurable(path, bytes.data(), bytes.size())
                : Files::WriteUnsynced(path, bytes.data(), bytes.size());
  }
  bool Move(const std::string& from, const std::string& to) override { return Files::Move(from, to); }
  bool Delete(const std::string& path) override { return Files::Delete(path); }
  bool SyncFolder(const std::string& folder) override { return Files::SyncFolder(folder); }
  bool MakeFolders(const std::string& folder) override { return Files::MakeFolders(folder); }
};

}  // namespace

FileSystem& FileSystem::Real() {
  static DiskFileSystem disk;  // stateless: every call goes straight to the disk
  return disk;
}

}  // namespace engine
