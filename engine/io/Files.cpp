/*
 * Reads and writes whole files with POSIX calls and picks and tests the folder for the program's
 * data. Reads are bounded, and reads and writes accept regular files only, judged on the opened
 * descriptor. Replacing a file goes through a synced temporary file, a rename and a sync of its
 * folder, in that order, so that the new name never points to unsynced content.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace Files {

bool Exists(const std::string& path) {
  struct stat st;
  // stat follows links, so a link whose target is missing does not exist here, whereas
  // FileSystem::Exists on the disk reports it.
  return ::stat(path.c_str(), &st) == 0;
}

std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, size_t maxBytes, std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<std::vector<uint8_t>> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return fail(errno == ENOENT ? "it is missing" : std::string("it cannot be opened: ") + std::strerror(errno));
  struct stat st;
  // Checked on the descriptor, not the path, so the file tested is the one that is read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("it is not a regular file");
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return fail("it is larger than " + std::to_string(maxBytes) + " bytes");
  }
  // Read to the end, whatever size was reported (a file of the process file system reports 0 and
  // has content; another may have grown), but never past the bound: one byte more says it is over.
  std::vector<uint8_t> data;
  data.reserve(static_cast<size_t>(st.st_size));
  uint8_t chunk[16 * 1024];
  bool failed = false;
  while (data.size() <= maxBytes) {
    // With a bound of 10 and a file of 12 bytes, at most 11 are read; the eleventh ends the loop
    // and shows that the file is too large.
    size_t want = std::min(sizeof chunk, maxBytes + 1 - data.size());
    ssize_t n = ::read(fd, chunk, want);
    // A signal interrupted the call before it read anything, so it is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = true;
    if (n <= 0) break;
    data.insert(data.end(), chunk, chunk + n);
  }
  ::close(fd);
  if (failed) return fail("it cannot be read to its end");
  if (data.size() > maxBytes) return fail("it is larger than " + std::to_string(maxBytes) + " bytes");
  return data;
}

std::optional<std::string> ReadText(const std::string& path, size_t maxBytes) {
  auto bytes = ReadAll(path, maxBytes);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

namespace {
// Opening truncates at once, so the old content is gone even if a later step fails; WriteAtomic
// therefore never points this at the final path. A size of 0 leaves an empty file.
bool WriteFile(const std::string& path, const void* bytes, size_t size, bool sync) {
  // Without blocking: a named pipe at `path` fails here instead of waiting for a reader.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  const auto* p = static_cast<const uint8_t*>(bytes);
  size_t done = 0;
  while (done < size) {
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    ssize_t n = ::write(fd, p + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  bool ok = !sync || ::fsync(fd) == 0;
  // close comes first in the expression so that it runs even after a failed sync, and its own
  // error also fails the write.
  ok = (::close(fd) == 0) && ok;
  return ok;
}
}  // namespace

bool WriteDurable(const std::string& path, const void* bytes, size_t size) { return WriteFile(path, bytes, size, true); }

bool WriteUnsynced(const std::string& path, const void* bytes, size_t size) {
  return WriteFile(path, bytes, size, false);
}

bool WriteDurable(const std::string& path, const std::string& text) {
  return WriteDurable(path, text.data(), text.size());
}

bool Move(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

// A file that was not there counts as deleted, so cleaning up a temporary file that was never
// created succeeds.
bool Delete(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

bool SyncFolder(const std::string& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  // "saves/a.dat" gives "saves", and a bare "a.dat" gives the current folder.
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool WriteAtomic(const std::string& path, const void* bytes, size_t size, std::string* why) {
  auto fail = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  // Only a regular file is replaced: a device or a pipe at `path` is never renamed over.
  struct stat st;
  // A path where nothing stands fails the stat and goes on, as a new file.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return fail("it is not a regular file");
  std::string tmp = path + ".tmp";
  if (!WriteDurable(tmp, bytes, size)) {
    // Saved first, because Delete can change errno.
    int error = errno;
    Delete(tmp);
    return fail(std::string("it cannot be written: ") + std::strerror(error));
  }
  if (!Move(tmp, path)) {
    int error = errno;
    Delete(tmp);
    return fail(std::string("it cannot be put in place: ") + std::strerror(error));
  }
  // The rename has already happened here, so on this failure `path` holds the new content, not the
  // old.
  if (!SyncFolder(FolderOf(path))) return fail(std::string("its folder cannot be synced: ") + std::strerror(errno));
  return true;
}

bool WriteAtomic(const std::string& path, const std::string& text) { return WriteAtomic(path, text.data(), text.size()); }

bool MakeFolders(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The answer is whether the folder stands now, not whether it was created, so an existing folder
  // counts as success and the error of the line above is not needed.
  return std::filesystem::is_directory(folder, ec);
}

}  // namespace Files

std::string DataFolder::Default() {
  // A variable that is set but empty is treated as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/zonehold";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/zonehold";
  return "./zonehold-data";
}

// Returns the path even when the folder could not be made; Check is what reports that.
std::string DataFolder::Of(Runtime& world) {
  std::string f = world.DataFolderPath().empty() ? Default() : world.DataFolderPath();
  Files::MakeFolders(f);
  return f;
}

// Finds out by trying: it makes the folder, then writes and deletes a small file in it, and gives
// the first step that failed as the reason.
bool DataFolder::Check(const std::string& folder, std::string* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  if (!Files::MakeFolders(folder)) return fail("it cannot be made");
  std::string probe = folder + "/.write-check";
  // The probe goes whatever the write did: a full disk creates it and then fails to fill it.
  const bool written = Files::WriteDurable(probe, "ok");
  const bool deleted = Files::Delete(probe);
  if (!written) return fail("a file cannot be written in it");
  if (!deleted) return fail("a file written in it cannot be deleted");
  return true;
}

}  // namespace engine
