#include "framework/saves/RotatingSaveFile.h"

#include <climits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/io/SettingsStore.h"

namespace zonehold {

SaveFilePaths SaveFilePaths::InFolder(const std::string& folder, const std::string& baseName) {
  std::string stem = folder + "/" + baseName;
  return {stem + ".bin", stem + "_new.bin", stem + "_old.bin"};
}

std::string DataFolderOf(const engine::SettingsStore& settings) { return settings.Folder(); }

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path) {
  throw SaveError("Save: cannot " + what + " " + path, path);
}

std::string Stem(const std::string& path) {
  return path.ends_with(".bin") ? path.substr(0, path.size() - 4) : path;
}

}  // namespace

std::string RotatingSaveFile::AsideName(const std::string& path, const std::string& suffix) {
  return Stem(path) + suffix;
}

RotatingSaveFile::Status RotatingSaveFile::StatusOf(int i) const {
  Copy& copy = known_[i];
  std::optional<engine::FileStamp> stamp = files_->Stat(PathOf(i));
  if (!stamp) return (copy = {Status::Missing, std::nullopt}).status;
  if (copy.status != Status::Unknown && copy.status != Status::Missing && copy.stamp == stamp) return copy.status;
  copy.stamp = stamp;
  copy.status = Status::Good;
  if (judge_) {
    auto bytes = files_->ReadAll(PathOf(i), kMaxFileBytes);
    CopyVerdict verdict = CopyVerdict::Unreadable;
    try {
      if (bytes) verdict = judge_(*bytes);
    } catch (const std::exception&) {
    }
    copy.status = verdict == CopyVerdict::Clean     ? Status::Good
                  : verdict == CopyVerdict::Damaged ? Status::Damaged
                                                    : Status::Bad;
  }
  return copy.status;
}

void RotatingSaveFile::SetAside(int i) const {
  const std::string& path = PathOf(i);
  std::string aside = AsideName(path, ".bad");
  // The latest unreadable copy is the one kept: it replaces an earlier one of that name.
  if (!files_->Move(path, aside) && !(files_->Delete(aside) && files_->Move(path, aside))) Fail("keep aside", path);
  // An unreadable new copy beside a clean main file is what a save that failed or stopped while
  // writing leaves: the main file holds the last completed save, so nothing is lost and the
  // failed save was told of when it failed.
  if (i == 1 && known_[0].status == Status::Good)
    engine::Log::Info("Save copy {} is an unfinished save; kept aside as {}", path, aside);
  else
    engine::Log::Damage("Save copy {} cannot be read; kept aside as {}", path, aside);
  known_[i] = {Status::Missing, std::nullopt};
}

void RotatingSaveFile::Save(std::span<const uint8_t> bytes) const {
  const SaveFilePaths& p = paths_;
  const bool durable = sync_ == SaveSync::Durable;
  const std::string folder = engine::Files::FolderOf(p.FilePath);
  // Every unreadable copy goes aside first: an unreadable main file (the last load then came
  // from another copy), an unreadable new file (newer than the main file, so nothing supersedes
  // it), and an unreadable old file when no readable copy is newer. Then a readable new file
  // without a readable main file (the copy that loaded, or a save whose rotation was interrupted)
  // takes the main name, so that this save rotates it to the old name: writing over it instead
  // would leave only the older copy if this save were interrupted in turn.
  // A damaged copy is set aside like an unreadable one while some copy is clean (the clean one
  // loaded, and must not be rotated away behind it); while none is, it is what loaded and rotates
  // like a clean copy.
  Status status[3] = {StatusOf(0), StatusOf(1), StatusOf(2)};
  const bool anyClean = status[0] == Status::Good || status[1] == Status::Good || status[2] == Status::Good;
  for (Status& st : status)
    if (st == Status::Damaged) st = anyClean ? Status::Bad : Status::Good;
  const Status mainStatus = status[0], newStatus = status[1];
  bool setAside = false;
  auto keepAside = [&](int i) {
    SetAside(i);
    setAside = true;
  };
  if (mainStatus == Status::Bad) keepAside(0);
  if (newStatus == Status::Bad) keepAside(1);
  if (mainStatus != Status::Good && newStatus != Status::Good && status[2] == Status::Bad) keepAside(2);
  if (setAside && durable && !files_->SyncFolder(folder)) Fail("sync the folder of", p.FilePath);
  if (mainStatus != Status::Good && newStatus == Status::Good) {
    if (!files_->Move(p.FilePath_new, p.FilePath)) Fail("move", p.FilePath_new);
    known_[0] = known_[1];
    known_[1] = {Status::Missing, std::nullopt};
  }
  // The new copy is complete on disk before any rename, so that after a crash at any point
  // either the main file or the new file holds a whole save.
  known_[1] = {};
  if (!files_->Write(p.FilePath_new, bytes, durable)) {
    // What the failed write left is no save: it goes if the disk lets it (if not, the next save
    // finds it unreadable and keeps it aside).
    files_->Delete(p.FilePath_new);
    Fail("write", p.FilePath_new);
  }
  const bool hadMain = files_->Exists(p.FilePath);
  if (hadMain) {
    // Here the main file is readable (an unreadable one went aside above): it is newer than the
    // old file, which may go.
    if (files_->Exists(p.FilePath_old) && !files_->Delete(p.FilePath_old)) Fail("delete", p.FilePath_old);
    known_[2] = {};
    if (!files_->Move(p.FilePath, p.FilePath_old)) Fail("move", p.FilePath);
    if (files_->Exists(p.FilePath) && !files_->Delete(p.FilePath)) Fail("delete", p.FilePath);
  }
  known_[0] = {};
  if (!files_->Move(p.FilePath_new, p.FilePath)) Fail("move", p.FilePath_new);
  if (durable && !files_->SyncFolder(folder)) Fail("sync the folder of", p.FilePath);
  // What this save leaves: its own main file, and the previous main file as the old one.
  known_[0] = {Status::Good, files_->Stat(p.FilePath)};
  known_[1] = {Status::Missing, std::nullopt};
  if (hadMain) known_[2] = {Status::Good, files_->Stat(p.FilePath_old)};
}

void RotatingSaveFile::MoveAsideForVersion(const std::string& tag, const StartingState& isStarting) const {
  // Far more copies of one version than any folder collects: a file layer that finds every name
  // taken is broken.
  constexpr int kMostAside = 100000;
  bool moved = false;
  for (int i = 0; i < 3; ++i) {
    const std::string& path = PathOf(i);
    known_[i] = {};
    if (!files_->Exists(path)) continue;
    if (isStarting) {
      auto bytes = files_->ReadAll(path, kMaxFileBytes);
      if (bytes && isStarting(*bytes)) continue;  // nothing to keep: the fresh start rotates it
    }
    std::string aside = AsideName(path, "." + tag + ".bin");
    for (int n = 2; files_->Exists(aside); ++n) {
      if (n > kMostAside) Fail("find a free name to move aside", path);
      aside = AsideName(path, "." + tag + "." + std::to_string(n) + ".bin");
    }
    if (!files_->Move(path, aside)) Fail("move aside", path);
    engine::Log::Damage("Save copy {} belongs to data version {}; moved aside as {}", path, tag, aside);
    moved = true;
  }
  if (moved && sync_ == SaveSync::Durable && !files_->SyncFolder(engine::Files::FolderOf(paths_.FilePath)))
    Fail("sync the folder of", paths_.FilePath);
}

std::string RotatingSaveFile::BaseName() const {
  std::string stem = Stem(paths_.FilePath);
  size_t slash = stem.find_last_of('/');
  return slash == std::string::npos ? stem : stem.substr(slash + 1);
}

void RotatingSaveFile::Skip(const std::string& path, const std::string& why) const {
  engine::Log::Damage("Save copy {} skipped: {}", path, why);
}

void WarnFailedWrite(const engine::SettingsStore* settings, const std::string& what) {
  if (settings) settings->WarnFailedWrite(what);
  else engine::Log::Warning("{}: progress will not be kept; the game goes on, and the next save tries again", what);
}

void WarnFreshStartUnsaved(const engine::SettingsStore& settings, const std::string& why) {
  settings.WarnFailedWrite(engine::Format("The saves cannot be written in {} ({})", DataFolderOf(settings), why));
}

bool IsDataVersionCurrent(const engine::SettingsStore& settings) {
  return settings.HasKey(kDataVersionKey) && settings.GetInt(kDataVersionKey, kDataVersion + 1) == kDataVersion;
}

void WriteDataVersion(engine::SettingsStore& settings) {
  if (!IsDataVersionCurrent(settings)) settings.SetInt(kDataVersionKey, kDataVersion);
}

namespace {

// The fresh starts noted since the last change of data version (kFreshStartKey); none when the key
// is missing or unreadable.
struct FreshStarts {
  bool noted = false;
  std::string tag;
  std::set<std::string> stores;
};

FreshStarts ReadFreshStarts(const engine::SettingsStore& settings) {
  FreshStarts f;
  if (!settings.HasKey(kFreshStartKey)) return f;
  try {
    nlohmann::json j = nlohmann::json::parse(settings.GetString(kFreshStartKey));
    f.tag = j.at("from").get<std::string>();
    for (const nlohmann::json& s : j.at("stores")) f.stores.insert(s.get<std::string>());
    f.noted = true;
  } catch (const std::exception& e) {
    engine::Log::Damage("The settings' note of the stores started afresh cannot be read ({}); it counts as none",
                        e.what());
    return {};
  }
  return f;
}

}  // namespace

DataVersionGate CheckDataVersion(const engine::SettingsStore& settings, const std::string& store) {
  if (IsDataVersionCurrent(settings)) {
    // A store first started since the version was written after a change still starts afresh.
    FreshStarts f = ReadFreshStarts(settings);
    if (f.noted && !f.stores.count(store)) return {false, f.tag};
    return {true, {}};
  }
  if (settings.LostOrDamaged()) {
    if (settings.ClaimSetAsideNotice())
      engine::Log::Damage("The settings file was unreadable or damaged; the saves are read as data version {}",
                          kDataVersion);
    return {true, {}};
  }
  // An integer of another value names its version; a missing key or another kind names none.
  constexpr int kNone = INT32_MIN;
  int stored = settings.GetInt(kDataVersionKey, kNone);
  std::string tag = "v";
  tag += stored == kNone ? std::string("unknown") : std::to_string(stored);
  return {false, tag};
}

void NoteStartedAfresh(engine::SettingsStore& settings, const std::string& tag, const std::string& store) {
  FreshStarts f = ReadFreshStarts(settings);
  if (!f.noted || f.tag != tag) f = {true, tag, {}};
  if (!f.stores.insert(store).second) return;  // noted already
  nlohmann::json j = {{"from", f.tag}, {"stores", f.stores}};
  settings.SetString(kFreshStartKey, j.dump());
}

}  // namespace zonehold
