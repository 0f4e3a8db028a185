/*
 * Keeps each change of several stores as a JSON entry in the settings store, with the stores'
 * states in hexadecimal. The settings store is the shared state: methods read the entries anew
 * from it, so a Journal object and the static calls made around a store's save or load see the
 * same ones. A change notes its result, then saves, and each written store takes its part out. A
 * settling notes the state before it and must be closed by EndSettling, or by PutBack or
 * KeepSettled when that returns false. At a start, PartAtLoad hands out the parts still standing.
 */
#include "framework/saves/Journal.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "framework/saves/SaveOrWarn.h"

namespace zonehold {

using nlohmann::json;

namespace {

// These texts are stored in the entry's "what" and compared again by PartAtLoad at a later start,
// so an entry written under another wording would no longer set the owed-settling key.
constexpr const char* kSettlingWhat = "match's settling";
constexpr const char* kMatchEndWhat = "match's end";

// Two lower-case digits for each byte, high half first: 63 becomes "3f". BeforeStoreSave compares
// these texts directly, so equal bytes must keep giving equal text.
std::string Hex(const std::vector<uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

// Reverses Hex and takes only what Hex writes: "3f" gives 3 * 16 + 15 = 63, while an odd length or
// an upper-case digit throws. Empty text gives an empty state.
std::vector<uint8_t> Unhex(const std::string& text) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    throw std::runtime_error("a part that is not hexadecimal");
  };
  if (text.size() % 2) throw std::runtime_error("a part of odd length");
  std::vector<uint8_t> out(text.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>(digit(text[2 * i]) * 16 + digit(text[2 * i + 1]));
  return out;
}

struct Entry {
  std::string key;
  json body;
  // A plain change writes no such key, so a missing one reads as not under way.
  bool UnderWay() const { return body.value("underWay", false); }
  json& Parts() { return body["parts"]; }
  std::string What() const { return body.value("what", std::string("change")); }
};

// The standing entries, oldest first. One that does not read holds nothing a store can take: it
// is dropped with a warning.
std::vector<Entry> Entries(engine::SettingsStore& settings) {
  // The result is a copy: an edited entry changes nothing until Write puts it back, and callers
  // may delete keys while they walk it.
  std::vector<Entry> out;
  for (const std::string& key : Journal::Standing(settings)) {
    // With exceptions turned off, text that does not parse gives a discarded value, which fails
    // the object test below.
    json body = json::parse(settings.GetString(key), nullptr, false);
    if (!body.is_object() || !body.contains("parts") || !body.at("parts").is_object()) {
      engine::Log::Damage("The journal's entry {} cannot be read; it is dropped", key);
      settings.DeleteKey(key);
      continue;
    }
    out.push_back({key, std::move(body)});
  }
  return out;
}

bool Write(engine::SettingsStore& settings, const Entry& e) {
  settings.SetString(e.key, e.body.dump());
  return settings.LastWriteOk();
}

std::string NewKey(const engine::SettingsStore& settings) {
  std::vector<std::string> standing = Journal::Standing(settings);
  long long next = 1;
  // Counts on from the newest standing entry: after JOURNAL_e000000007 comes JOURNAL_e000000008.
  // With none standing it starts at 1 again, which cannot meet a key in use. The zero padding
  // makes the text order of Standing the order of age.
  if (!standing.empty()) next = std::stoll(standing.back().substr(std::string(kJournalEntryPrefix).size())) + 1;
  char number[24];
  std::snprintf(number, sizeof number, "%09lld", next);
  return kJournalEntryPrefix + std::string(number);
}

// Entries without parts go, oldest first, up to the first that still holds one (or is under way).
void DropDone(engine::SettingsStore& settings) {
  for (Entry& e : Entries(settings)) {
    if (e.UnderWay() || !e.Parts().empty()) return;
    settings.DeleteKey(e.key);
  }
}

}  // namespace

Journal::Journal(engine::SettingsStore& settings, std::vector<JournalStore> stores)
    : settings_(settings), stores_(std::move(stores)) {}

const JournalStore* Journal::Find(const std::string& name) const {
  for (const JournalStore& s : stores_)
    if (s.name == name) return &s;
  return nullptr;
}

std::vector<std::string> Journal::Standing(const engine::SettingsStore& settings) {
  std::vector<std::string> keys;
  // Only keys that begin with the entry prefix count; the kept-aside and owed-settling keys begin
  // otherwise and are never taken for entries.
  for (const std::string& k : settings.Keys())
    if (k.rfind(kJournalEntryPrefix, 0) == 0) keys.push_back(k);
  std::sort(keys.begin(), keys.end());  // (the numbers have one width)
  return keys;
}

// Parses the entries itself because Entries may delete one, which a const settings store does not
// allow; an unreadable entry just counts as not under way.
bool Journal::SettlingUnderWay(const engine::SettingsStore& settings) {
  for (const std::string& key : Standing(settings)) {
    json body = json::parse(settings.GetString(key), nullptr, false);
    if (body.is_object() && body.value("underWay", false)) return true;
  }
  return false;
}

bool Journal::WriteThrough() {
  // A set, so a store named in several entries is saved once; its memory already holds all their
  // changes. A store this journal does not hold keeps its part standing, and the result is then
  // false.
  std::set<std::string> names;
  for (Entry& e : Entries(settings_))
    if (!e.UnderWay())
      for (const auto& [name, part] : e.Parts().items()) names.insert(name);
  for (const std::string& name : names)
    if (const JournalStore* s = Find(name); s && SaveOrWarn(s->save)) StoreSaved(settings_, name);
  DropDone(settings_);
  return Standing(settings_).empty();
}

bool Journal::Change(const std::string& what, const std::vector<JournalStore>& writes,
                     const std::function<void()>& change, const std::function<void()>& noted) {
  // The states before the change, needed both to undo it and to see which stores it touched. The
  // pointers lead into the caller's `writes`.
  std::vector<std::pair<const JournalStore*, std::vector<uint8_t>>> before;
  for (const JournalStore& s : writes) before.emplace_back(&s, s.take());
  auto putBack = [&] {
    for (auto& [s, bytes] : before) s->put(bytes);
  };
  const bool within = SettlingUnderWay(settings_);
  if (!within) WriteThrough();
  try {
    change();
  } catch (const std::exception& e) {
    putBack();
    engine::Log::Error("The {} failed ({}); nothing of it is kept", what, e.what());
    if (within) throw;  // (the settling puts itself back whole)
    return false;
  }
  // Inside a settling the settling's entry holds these stores as they were before it.
  Entry entry{within ? std::string() : NewKey(settings_), {{"what", what}, {"parts", json::object()}}};
  std::vector<const JournalStore*> changed;
  for (auto& [s, bytes] : before) {
    // Only stores whose bytes differ enter the entry and are saved. If nothing differs, no entry
    // is written, but `noted` still runs and the result is true.
    std::vector<uint8_t> after = s->take();
    if (after == bytes) continue;
    changed.push_back(s);
    entry.Parts()[s->name] = Hex(after);
  }
  if (!within && !changed.empty() && !Write(settings_, entry))
    engine::Log::Info("The entry of the {} is not written yet; the saves write it first", what);
  if (noted) noted();
  bool saved = true;
  for (const JournalStore* s : changed) {
    try {
      if (within) {
        // (A failed save is the settling's: it goes up to it, or is told there when the settling
        // plays on. The store's file takes what it wrote out of the entries.)
        s->save();
      } else if (SaveOrWarn(s->save)) {
        StoreSaved(settings_, s->name);
      } else {
        saved = false;
      }
    } catch (const SaveError&) {
      throw;  // (only inside a settling: it puts itself back whole)
    } catch (const std::exception& e) {
      // Not the disk: the change goes whole, memory and entry back to before it.
      engine::Log::Error("The {} could not be saved ({}); it is put back", what, e.what());
      // Stores earlier in the loop may already be saved with the new state and gone from the
      // entry. So the entry is rewritten under its key with the old state of every store in
      // `writes`, and all are saved again: if A was saved and B threw, both go back.
      putBack();
      if (within) throw;
      for (auto& [st, bytes] : before) entry.Parts()[st->name] = Hex(bytes);
      Write(settings_, entry);
      for (auto& [st, bytes] : before) {
        // One store's error must not keep the others from being saved; its part stays in the
        // entry.
        try {
          if (SaveOrWarn(st->save)) StoreSaved(settings_, st->name);
        } catch (const std::exception&) {
        }
      }
      return false;
    }
  }
  return saved;
}

std::string Journal::BeginSettling(const std::vector<JournalStore>& writes, bool playsOn) {
  // Must come before the states are taken into an entry under way, as WriteThrough passes over
  // such entries.
  WriteThrough();
  Entry entry{NewKey(settings_), {{"what", kSettlingWhat}, {"parts", json::object()}, {"underWay", true}}};
  if (playsOn) entry.body["playsOn"] = true;
  for (const JournalStore& s : writes) entry.Parts()[s.name] = Hex(s.take());
  if (!Write(settings_, entry))
    engine::Log::Info("The entry of the {} is not written yet; the saves write it first", kSettlingWhat);
  return entry.key;
}

bool Journal::EndSettling(const std::string& key) {
  // On false the entry is left as it is, still under way, so the caller has to end it by PutBack
  // or KeepSettled.
  for (Entry& e : Entries(settings_))
    if (e.key == key && e.body.value("saveFailed", false)) return false;
  settings_.DeleteKey(key);
  DropDone(settings_);
  return true;
}

void Journal::PutBackInMemory(const std::string& key) {
  for (Entry& e : Entries(settings_)) {
    if (e.key != key) continue;
    for (const auto& [name, part] : e.Parts().items())
      if (const JournalStore* s = Find(name)) s->put(Unhex(part.get<std::string>()));
  }
}

bool Journal::PutBack(const std::string& key) { return EndUnderWay(key, true); }

bool Journal::KeepSettled(const std::string& key) { return EndUnderWay(key, false); }

bool Journal::EndUnderWay(const std::string& key, bool putBack) {
  std::optional<Entry> found;
  for (Entry& e : Entries(settings_))
    if (e.key == key) found = e;
  // No such entry means nothing is left to end, which counts as saved.
  if (!found) return true;
  std::vector<const JournalStore*> put;
  for (const auto& [name, part] : found->Parts().items())
    if (const JournalStore* s = Find(name)) {
      if (putBack) s->put(Unhex(part.get<std::string>()));
      put.push_back(s);
    }
  if (!putBack)
    for (const JournalStore* s : put) found->Parts()[s->name] = Hex(s->take());
  // Has to be written before the saves below: BeforeStoreSave and StoreSaved skip an entry under
  // way, so its parts would never be taken out.
  found->body["underWay"] = false;
  found->body.erase("saveFailed");
  found->body.erase("playsOn");
  Write(settings_, *found);
  bool saved = true;
  for (const JournalStore* s : put) {
    if (SaveOrWarn(s->save)) StoreSaved(settings_, s->name);
    else saved = false;
  }
  DropDone(settings_);
  return saved;
}

bool Journal::BeforeStoreSave(engine::SettingsStore& settings, const std::string& name,
                              const std::vector<uint8_t>& bytes) {
  std::string hex;
  for (Entry& e : Entries(settings)) {
    if (e.UnderWay() || !e.Parts().contains(name)) continue;
    if (hex.empty()) hex = Hex(bytes);
    // The usual case inside Change, whose entry already holds these bytes; the settings are then
    // not written again.
    if (e.Parts()[name] == hex) continue;
    e.Parts()[name] = hex;
    // The save must stop here, since a load prefers the part to the file and would bring the older
    // state back.
    if (!Write(settings, e)) return false;
  }
  return true;
}

bool Journal::StoreSaveFailed(engine::SettingsStore& settings) {
  bool playsOn = false;
  for (Entry& e : Entries(settings)) {
    if (!e.UnderWay()) continue;
    // Read before the skip below, so a second failure in the same settling still gets the right
    // answer.
    playsOn = playsOn || e.body.value("playsOn", false);
    if (e.body.value("saveFailed", false)) continue;
    e.body["saveFailed"] = true;
    Write(settings, e);  // (held in memory when the disk does not take it: the settling reads it there)
  }
  return playsOn;
}

void Journal::StoreSaved(engine::SettingsStore& settings, const std::string& name) {
  // With entry 1 holding B and entry 2 holding A, saving A leaves entry 2 empty but standing;
  // saving B then drops both.
  bool front = true;  // every entry before this one is gone
  for (Entry& e : Entries(settings)) {
    const bool had = !e.UnderWay() && e.Parts().contains(name);
    if (had) e.Parts().erase(name);
    // An entry left without parts goes once the ones before it have; until then it stays, empty.
    if (front && !e.UnderWay() && e.Parts().empty()) {
      settings.DeleteKey(e.key);
      continue;
    }
    front = false;
    if (had) Write(settings, e);
  }
}

std::optional<std::vector<uint8_t>> Journal::PartAtLoad(engine::SettingsStore& settings, const std::string& name) {
  std::optional<std::string> part;
  for (Entry& e : Entries(settings)) {
    bool changed = false;
    // The mark is stored in the entry, so of all the stores that load, only the first one logs it
    // and sets the owed-settling key.
    if (!e.body.value("told", false)) {
      if (e.UnderWay())
        engine::Log::Warning("A match's settling was cut short before all its saves; its stores are put back and the "
                             "match is settled again");
      else
        // (Not damage: the change is completed as it was made.)
        engine::Log::Info("A {} was not wholly saved; the stores take what it left", e.What());
      e.body["told"] = true;
      changed = true;
      const std::string what = e.What();
      if (what == kSettlingWhat || what == kMatchEndWhat) settings.SetInt(kJournalOwedSettlingKey, 1);
    }
    if (e.UnderWay()) {
      // From here the entry counts as a plain change to the state before the settling, so the
      // stores' next saves can clear it.
      e.body["underWay"] = false;
      changed = true;
    }
    if (changed) Write(settings, e);
    // Entries come oldest first, so a later part replaces an earlier one and the newest wins.
    if (e.Parts().contains(name) && e.Parts()[name].is_string()) part = e.Parts()[name].get<std::string>();
  }
  if (!part) return std::nullopt;
  try {
    return Unhex(*part);
  } catch (const std::exception& e) {
    DropUnreadable(settings, name, e.what());
    // Each round has taken one part out, so the search ends with a readable part or none.
    return PartAtLoad(settings, name);  // (an older entry's part, if any)
  }
}

void Journal::DropUnreadable(engine::SettingsStore& settings, const std::string& name, const std::string& why) {
  std::vector<Entry> entries = Entries(settings);
  // Walks from the newest entry back and stops after one part, the one PartAtLoad had just tried.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (!it->Parts().contains(name)) continue;
    // Only this store's part goes: the others are the change's newest state of their stores, and
    // they take it whichever loads first. The part is kept aside, the latest one, as a copy of a
    // file that cannot be read is.
    const std::string aside = kJournalKeptAsidePrefix + name;
    engine::Log::Damage("The journal's entry of a {} holds a state of {} that cannot be read ({}); {} keeps its "
                        "stored copy, the state is kept aside as {}",
                        it->What(), name, why, name, aside);
    settings.SetString(aside, it->Parts()[name].is_string() ? it->Parts()[name].get<std::string>()
                                                            : it->Parts()[name].dump());
    it->Parts().erase(name);
    Write(settings, *it);
    DropDone(settings);
    return;
  }
}

void Journal::SaveAfterLoad(const std::function<void()>& save) { SaveOrWarn(save); }

}  // namespace zonehold
