#pragma once
// A file layer in memory for save tests: folders, named pipes and files that may not be read can
// stand where a save expects a file (tests run as root, so the disk would let them read), and any
// operation that changes the disk can be made to fail, or to stop the program there, with or
// without a power loss.
//
// The power loss follows what a journalled file system promises: a file's content survives only
// as far as it was synced, and a new name, rename or deletion only once its folder was synced.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/io/Files.h"

namespace testing_support {

class MemoryFiles final : public engine::FileSystem {
 public:
  enum class Kind : uint8_t { File, Folder, Pipe };
  /// What the operation numbered `cutAt` (counting from 1) does.
  enum class Cut : uint8_t {
    None,
    Fail,       // reports failure (a write leaves half its bytes); the program goes on
    Stop,       // the program dies there: nothing of it or after it happens (every later operation
                // throws Stopped too, until Arm again), what was done stays
    PowerLoss,  // the same, and whatever was not synced is lost
    Full,       // it and every operation after it fail, as on a full disk, until Arm again
  };
  /// Thrown where the program stops; nothing in the game catches it.
  struct Stopped {};

  // ---- Setting up and looking at the disk ----

  /// A file with `bytes`, synced and in a synced folder, as a completed earlier run leaves it.
  void Put(const std::string& path, std::vector<uint8_t> bytes, Kind kind = Kind::File, bool readable = true) {
    uint64_t id = nextInode_++;
    inodes_[id] = {kind, bytes, bytes, readable, 1};
    names_[path] = id;
    synced_[path] = id;
  }
  void PutText(const std::string& path, const std::string& text) { Put(path, {text.begin(), text.end()}); }
  std::optional<std::vector<uint8_t>> Bytes(const std::string& path) const {
    auto it = names_.find(path);
    if (it == names_.end() || inodes_.at(it->second).kind != Kind::File) return std::nullopt;
    return inodes_.at(it->second).data;
  }
  bool Has(const std::string& path) const { return names_.count(path) != 0; }
  /// The names in `folder`, sorted, without the folder.
  std::vector<std::string> Names(const std::string& folder) const {
    std::vector<std::string> out;
    for (const auto& [path, id] : names_)
      if (engine::Files::FolderOf(path) == folder) out.push_back(path.substr(folder.size() + 1));
    return out;
  }

  /// Arms the cut: operation `at` (of those counted from now) does `cut`.
  void Arm(int64_t at, Cut cut) {
    ops_ = 0;
    cutAt_ = at;
    cut_ = cut;
    dead_ = false;
  }
  /// Makes the operations on one store's files fail as a failing disk does (ENOSPC, EIO), beside
  /// any cut armed: those whose file name starts with `stem` and then "." or "_" ("CardSave" for
  /// CardSave.bin and its copies, "settings" for settings.json and its copy). `once`: the first of
  /// them only; else every one until FailStore again (an empty stem fails none). A folder's sync
  /// names no store and works.
  void FailStore(std::string stem, bool once) {
    failStem_ = std::move(stem);
    failOnce_ = once;
    storeFailures_ = 0;
  }
  /// The operations FailStore made fail since it was called.
  int StoreFailures() const { return storeFailures_; }

  /// Operations that change the disk, counted since the last Arm.
  int64_t Operations() const { return ops_; }
  /// True once a Stop or PowerLoss cut has stopped the program (until Arm again).
  bool Dead() const { return dead_; }
  /// After a PowerLoss stop: the disk as it comes back.
  void LosePower() {
    names_ = synced_;
    std::map<uint64_t, Inode> kept;
    for (const auto& [path, id] : names_) {
      Inode& n = inodes_.at(id);
      n.data = n.synced;
      ++n.version;
      kept[id] = n;
    }
    inodes_ = std::move(kept);
  }

  // ---- engine::FileSystem ----

  std::optional<engine::FileStamp> Stat(const std::string& path) override {
    auto it = names_.find(path);
    if (it == names_.end()) return std::nullopt;
    const Inode& n = inodes_.at(it->second);
    return engine::FileStamp{n.kind == Kind::File, 1, it->second, n.data.size(), static_cast<int64_t>(n.version)};
  }
  std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, size_t maxBytes, std::string* why) override {
    auto fail = [&](const char* reason) -> std::optional<std::vector<uint8_t>> {
      if (why) *why = reason;
      return std::nullopt;
    };
    auto it = names_.find(path);
    if (it == names_.end()) return fail("it is missing");
    const Inode& n = inodes_.at(it->second);
    if (!n.readable) return fail("it cannot be opened: Permission denied");
    if (n.kind != Kind::File) return fail("it is not a regular file");
    if (n.data.size() > maxBytes) return fail("it is too large");
    return n.data;
  }
  bool Write(const std::string& path, std::span<const uint8_t> bytes, bool sync) override {
    if (!Step(&path)) return false;  // creating or truncating
    auto it = names_.find(path);
    uint64_t id;
    if (it != names_.end()) {
      id = it->second;
      if (inodes_.at(id).kind != Kind::File) return false;
    } else {
      id = nextInode_++;
      inodes_[id] = {Kind::File, {}, {}, true, 0};
      names_[path] = id;
    }
    Inode& n = inodes_.at(id);
    n.data.clear();
    ++n.version;
    if (!Step(&path)) {  // writing: a failure leaves half the bytes, as a full disk does
      n.data.assign(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
      return false;
    }
    n.data.assign(bytes.begin(), bytes.end());
    if (sync) {
      if (!Step(&path)) return false;
      n.synced = n.data;
    }
    return true;
  }
  bool Move(const std::string& from, const std::string& to) override {
    if (!Step(&from)) return false;
    auto it = names_.find(from);
    if (it == names_.end()) return false;
    auto target = names_.find(to);
    if (target != names_.end() && inodes_.at(target->second).kind == Kind::Folder &&
        inodes_.at(it->second).kind != Kind::Folder)
      return false;
    uint64_t id = it->second;
    names_.erase(it);
    names_[to] = id;
    return true;
  }
  bool Delete(const std::string& path) override {
    if (!Step(&path)) return false;
    auto it = names_.find(path);
    if (it == names_.end()) return true;
    if (inodes_.at(it->second).kind == Kind::Folder) return false;
    names_.erase(it);
    return true;
  }
  bool SyncFolder(const std::string& folder) override {
    if (!Step()) return false;
    for (auto it = synced_.begin(); it != synced_.end();)
      it = engine::Files::FolderOf(it->first) == folder ? synced_.erase(it) : std::next(it);
    for (const auto& [path, id] : names_)
      if (engine::Files::FolderOf(path) == folder) synced_[path] = id;
    return true;
  }
  bool MakeFolders(const std::string&) override { return true; }

 private:
  struct Inode {
    Kind kind = Kind::File;
    std::vector<uint8_t> data, synced;
    bool readable = true;
    uint64_t version = 0;
  };

  // One operation that changes the disk (on `path`, when it names one file): false when it is
  // to fail; throws where the program stops.
  bool Step(const std::string* path = nullptr) {
    if (dead_) throw Stopped{};
    ++ops_;
    if (cut_ == Cut::Full && ops_ >= cutAt_) return false;
    if (cut_ != Cut::Full && cut_ != Cut::None && ops_ == cutAt_) {
      if (cut_ == Cut::Fail) return false;
      if (cut_ == Cut::PowerLoss) LosePower();
      dead_ = true;
      throw Stopped{};
    }
    return !(path && FailsStore(*path));
  }
  bool FailsStore(const std::string& path) {
    if (failStem_.empty()) return false;
    const std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.compare(0, failStem_.size(), failStem_) != 0 || name.size() == failStem_.size()) return false;
    const char next = name[failStem_.size()];
    if (next != '.' && next != '_') return false;
    ++storeFailures_;
    if (failOnce_) failStem_.clear();
    return true;
  }

  std::map<std::string, uint64_t> names_, synced_;
  std::map<uint64_t, Inode> inodes_;
  uint64_t nextInode_ = 1;
  int64_t ops_ = 0, cutAt_ = 0;
  Cut cut_ = Cut::None;
  bool dead_ = false;
  std::string failStem_;
  bool failOnce_ = false;
  int storeFailures_ = 0;
};

}  // namespace testing_support
