#include "framework/saves/RotatingSaveFile.h"

#include <fstream>

#include "engine/io/SettingsStore.h"

namespace zonehold {

using engine::Files::Exists;

SaveFilePaths SaveFilePaths::InFolder(const std::string& folder, const std::string& baseName) {
  std::string stem = folder + "/" + baseName;
  return {stem + ".bin", stem + "_new.bin", stem + "_old.bin"};
}

std::string DataFolderOf(const engine::SettingsStore& settings) { return settings.Folder(); }

namespace {

bool WriteUnsynced(const std::string& path, std::span<const uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

[[noreturn]] void Fail(const std::string& what, const std::string& path) {
  throw SaveError("Save: cannot " + what + " " + path);
}

}  // namespace

void RotatingSaveFile::Save(std::span<const uint8_t> bytes) const {
  const SaveFilePaths& p = paths_;
  // No main file but a readable new one: the last save was interrupted between its two renames,
  // so the new file is that save, complete. Finish its rotation first; writing over it would
  // leave only the older copy if this save were interrupted in turn.
  if (!Exists(p.FilePath) && Exists(p.FilePath_new) && NewCopyReadable() &&
      !engine::Files::Move(p.FilePath_new, p.FilePath))
    Fail("move", p.FilePath_new);
  // The new copy is complete on disk before any rename, so that after a crash at any point
  // either the main file or the new file holds a whole save.
  bool written = sync_ == SaveSync::Durable ? engine::Files::WriteDurable(p.FilePath_new, bytes.data(), bytes.size())
                                            : WriteUnsynced(p.FilePath_new, bytes);
  if (!written) Fail("write", p.FilePath_new);
  if (Exists(p.FilePath)) {
    if (Exists(p.FilePath_old) && !engine::Files::Delete(p.FilePath_old)) Fail("delete", p.FilePath_old);
    if (!engine::Files::Move(p.FilePath, p.FilePath_old)) Fail("move", p.FilePath);
    if (Exists(p.FilePath) && !engine::Files::Delete(p.FilePath)) Fail("delete", p.FilePath);
  }
  if (!engine::Files::Move(p.FilePath_new, p.FilePath)) Fail("move", p.FilePath_new);
  if (sync_ == SaveSync::Durable && !engine::Files::SyncFolder(engine::Files::FolderOf(p.FilePath)))
    Fail("sync the folder of", p.FilePath);
}

bool RotatingSaveFile::NewCopyReadable() const {
  if (!readable_) return false;
  auto bytes = engine::Files::ReadAll(paths_.FilePath_new, kMaxFileBytes);
  if (!bytes) return false;
  try {
    return readable_(*bytes);
  } catch (const std::exception&) {
    return false;
  }
}

void RotatingSaveFile::Skip(const std::string& path, const std::string& why) const {
  engine::Log::Warning("Save copy {} skipped: {}", path, why);
}

bool IsDataVersionCurrent(const engine::SettingsStore& settings) {
  return settings.HasKey(kDataVersionKey) && settings.GetInt(kDataVersionKey, kDataVersion + 1) == kDataVersion;
}

void WriteDataVersion(engine::SettingsStore& settings) {
  if (!IsDataVersionCurrent(settings)) settings.SetInt(kDataVersionKey, kDataVersion);
}

}  // namespace zonehold
