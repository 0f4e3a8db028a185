#pragma once
// The journal: how a change of several stores stays whole. The stores' files cannot be written at
// once, so a change first writes an entry of its own into the settings store (every write of which
// goes through to its file at once, atomically), then saves its stores. The entry holds, for each
// store the change writes, the store's whole state after the change, as the store's own file
// holds it (its "part"); completing an entry is giving each store its part and saving it, which
// can be done again and again and does not depend on what came after.
//
// - Each change has its own entry (JOURNAL_e<sequence>), never a key a second change writes.
// - A store's save, any save of it, first brings the part of every standing entry to the state it
//   saves (memory holds every standing entry's change), then, once its file is written, takes that
//   part out of them; an entry left without parts is dropped, once every older entry is.
// - Before a change writes its entry, the standing entries are written through: their stores are
//   saved from memory.
// - A store that loads takes the part of the newest standing entry that has one: the next start
//   completes every change whose entry stands, oldest first, and no change is put back past a
//   later one.
// - A match's settling pays step by step while the menu shows it. Its entry holds its stores as
//   they stood before it, marked under way: while it is, the steps' saves leave it alone and a
//   chest opened inside the settling is part of it (no entry of its own). A settling whose save
//   fails puts memory back from its entry and saves the stores; the entry, no longer under way,
//   is then a change like the others (it holds what memory holds). A start that finds one still
//   under way puts the stores back from it, and the menu settles the match again.
// - A settling is whole only when every save made while it is under way was written: a save that
//   fails inside it, wherever it is made (a chest opening within it, a store's own save that plays
//   on a failing disk), marks its entry, and the settling is put back rather than ended.
// - A settling made again for the battle button plays on: a save that fails inside it is told and
//   goes no further, so memory holds it whole at its end, and its entry then becomes a change of
//   the stores as memory holds them, completed by the next saves or the next start. (Put back
//   again, it would block every match; and a put-back of its stores as they were before it would
//   undo the new match's hand-over, which the main data holds with it.)
// - An exception inside a change puts memory back to before it; no entry of it stays.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SettingsStore;
}

namespace zonehold {

/// What the journal needs of a store: its name (its file's base name), its state in memory as its
/// file holds it, a way to put such a state back into memory (throws when the bytes do not read),
/// and its save (throws SaveError).
struct JournalStore {
  std::string name;
  std::function<std::vector<uint8_t>()> take;
  std::function<void(const std::vector<uint8_t>&)> put;
  std::function<void()> save;
};

/// Every entry's key starts so; the number after it is one more than the newest standing entry's.
inline constexpr const char* kJournalEntryPrefix = "JOURNAL_e";
/// A store's part of an entry that did not read at a load is kept under this prefix and the
/// store's file name (the latest one), as a copy of a file that cannot be read is kept aside.
inline constexpr const char* kJournalKeptAsidePrefix = "JOURNAL_unread_";
/// Set when a start completed an entry of a match's end or settling: the menu owes that match's
/// settling before any other match starts (the menu's start drops it).
inline constexpr const char* kJournalOwedSettlingKey = "JOURNAL_owedSettling";

class Journal {
 public:
  /// The journal kept in `settings`, with the stores this scene holds (what a write-through saves).
  Journal(engine::SettingsStore& settings, std::vector<JournalStore> stores);

  /// One change of the stores `writes`, made in memory by `change`: the standing entries are
  /// written through, `change` runs, its entry is written, `noted` runs (a settings flag that goes
  /// with the change), and the stores it changed are saved. A failed save is told by the rule of a
  /// failing disk and the entry stands. An exception of `change` puts the stores back to before
  /// it, is logged, and leaves nothing of the change (false). Inside a settling under way the
  /// change is the settling's: no entry of its own. True when everything was saved.
  bool Change(const std::string& what, const std::vector<JournalStore>& writes, const std::function<void()>& change,
              const std::function<void()>& noted = {});

  /// Saves, from memory, the stores of every standing entry this journal holds a store of; each
  /// save drops what it wrote. True when no entry stands after.
  bool WriteThrough();

  /// A match's settling begins: the standing entries are written through and the stores it writes
  /// are noted as they stand, under way. Returns the entry's key. With `playsOn` a store's save that
  /// fails while it is under way is told and goes no further (StoreSaveFailed).
  std::string BeginSettling(const std::vector<JournalStore>& writes, bool playsOn = false);
  /// The settling's last step is saved: its entry goes, unless a save failed while it was under
  /// way (false: the settling is not whole on disk, and the caller puts it back).
  bool EndSettling(const std::string& key);
  /// A settling cut short by the end of its scene: the stores this journal holds that outlive the
  /// scene take, in memory, the states its entry holds; the entry stays under way (the stores that
  /// load again take it there).
  void PutBackInMemory(const std::string& key);
  /// The settling is put back: memory takes the stores as the entry holds them, the entry is no
  /// longer under way, and the stores are saved (a failed save is told by the rule of a failing
  /// disk; the entry then stands until a save writes it). True when every store was saved.
  bool PutBack(const std::string& key);
  /// The settling is kept as memory holds it, though a save failed while it was under way: its
  /// entry, no longer under way, holds the stores as memory holds them (the settling's result,
  /// completed by the next saves or the next start), and the stores are saved. True when every
  /// store was saved.
  bool KeepSettled(const std::string& key);

  /// The keys of the standing entries, oldest first.
  static std::vector<std::string> Standing(const engine::SettingsStore& settings);
  /// True while a settling's entry is under way.
  static bool SettlingUnderWay(const engine::SettingsStore& settings);

  // What every store's file does (StoreFile): before a save of `name` with `bytes`, brings the
  // parts of the standing entries to them (false when the settings cannot be written: the save
  // must not go ahead of them); once the file is written, takes the parts out.
  static bool BeforeStoreSave(engine::SettingsStore& settings, const std::string& name,
                              const std::vector<uint8_t>& bytes);
  static void StoreSaved(engine::SettingsStore& settings, const std::string& name);
  /// A store's save failed: a settling under way is marked, so that it never ends as saved. True
  /// when that settling plays on: the save is then told by the rule of a failing disk and goes no
  /// further.
  static bool StoreSaveFailed(engine::SettingsStore& settings);
  /// At a store's load: the part of the newest standing entry for `name`, if any. A settling found
  /// under way is put back from here on (no longer under way); each entry is told once.
  static std::optional<std::vector<uint8_t>> PartAtLoad(engine::SettingsStore& settings, const std::string& name);
  /// A part of `name` that did not read at a load (the newest entry's): it is kept aside and taken
  /// out of its entry, with a damage warning; the entry's other parts stand for their stores.
  static void DropUnreadable(engine::SettingsStore& settings, const std::string& name, const std::string& why);
  /// The save of a store that took its part at its load; a failed one is told by the rule of a
  /// failing disk (the entry stays for the next start).
  static void SaveAfterLoad(const std::function<void()>& save);

 private:
  const JournalStore* Find(const std::string& name) const;
  /// The settling's entry ends under way: memory takes its parts (`putBack`), or its parts take
  /// memory; then the stores are saved.
  bool EndUnderWay(const std::string& key, bool putBack);

  engine::SettingsStore& settings_;
  std::vector<JournalStore> stores_;
};

}  // namespace zonehold
