#pragma once
// The typed layer over the object model: a store describes its record once, field by field in the
// stored order, and gets the save stream of a list of such records, or of a dictionary from an enum
// key to such records, in the runtime's own layouts, plus JSON copies of a record.
//
//   struct ResSave { TypeRes typeRes = TypeRes::not_; };
//   const auto shape = nrbf::RecordShape<ResSave>("ResSave").Enum("typeRes", &ResSave::typeRes, "TypeRes");
//   std::vector<uint8_t> bytes = nrbf::WriteList(shape, records);
//   std::vector<ResSave> back = nrbf::ReadList(shape, bytes);   // ReadError when it is not that list
//
// Enums are written as the runtime writes them: a small struct record of the enum's type holding
// its value in `value__`.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <limits>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EditorData.h"
#include "engine/nrbf/Document.h"
#include "engine/nrbf/ListReader.h"
#include "engine/nrbf/ListWriter.h"
#include "engine/nrbf/Stream.h"

namespace engine::nrbf {

Value PutBoxed(Document& doc, const Boxed& b);
/// A boxed value read back; a value of any other kind (a double, a record) reads as none.
Boxed TakeBoxed(const Document& doc, const Value& v);
nlohmann::json BoxedToJson(const Boxed& b);
bool BoxedFromJson(const nlohmann::json& j, Boxed& out);

/// The record type of an enum (a struct holding `value__`).
ClassType EnumType(std::string name, std::string_view library = kGameLibrary);
/// The integer held by an enum record, or by a bare integer in its place; false when `v` is neither.
bool TakeEnum(const Document& doc, const Value& v, int64_t& out);
/// The same, and an enum record must be of the enum type `enumType` of `library`.
bool TakeEnum(const Document& doc, const Value& v, int64_t& out, std::string_view enumType, std::string_view library);
/// The integer of a bare enum value (`value__` itself); false for any other kind.
bool TakeEnumValue(const Value& held, int64_t& out);

/// True when the recorded type `t` is our type `name` of `library` (the whole library name).
bool IsType(const ClassType& t, std::string_view name, std::string_view library);
/// True when a recorded member type declares what ours does (kind, primitive, class and library).
bool SameDeclaredType(const MemberType& recorded, const MemberType& ours);
/// True when `recorded` has exactly the members of `ours`: names, order and declared types.
bool SameMembers(const ClassType& recorded, const ClassType& ours);

/// The number of hash buckets the runtime's dictionary holds after `count` insertions.
int32_t DictionaryBuckets(int32_t count);
/// The capacity the runtime's list reaches after `count` additions to an empty list.
int32_t ListCapacity(int32_t count);

template <class T>
class RecordShape {
 public:
  /// A record type of ours; `valueType` for structs (written inside their holder).
  explicit RecordShape(std::string typeName, bool valueType = false, std::string library = std::string(kGameLibrary)) {
    type_.name = std::move(typeName);
    type_.library = std::move(library);
    type_.valueType = valueType;
  }

  RecordShape& Field(const char* name, bool T::*m) { return Add(name, MemberType::Of(PrimitiveType::Boolean), m); }
  RecordShape& Field(const char* name, int16_t T::*m) { return Add(name, MemberType::Of(PrimitiveType::Int16), m); }
  RecordShape& Field(const char* name, int32_t T::*m) { return Add(name, MemberType::Of(PrimitiveType::Int32), m); }
  RecordShape& Field(const char* name, int64_t T::*m) { return Add(name, MemberType::Of(PrimitiveType::Int64), m); }
  RecordShape& Field(const char* name, float T::*m) { return Add(name, MemberType::Of(PrimitiveType::Single), m); }
  RecordShape& Field(const char* name, double T::*m) { return Add(name, MemberType::Of(PrimitiveType::Double), m); }
  RecordShape& Field(const char* name, std::string T::*m) { return Add(name, MemberType::String(), m); }
  RecordShape& Field(const char* name, Boxed T::*m) { return Add(name, MemberType::AnyObject(), m); }
  /// An enum member (32-bit), recorded as the enum type `enumType` of this record's library.
  template <class E>
    requires std::is_enum_v<E>
  RecordShape& Enum(const char* name, E T::*m, std::string enumType) {
    Slot s;
    s.name = name;
    s.enumIndex = static_cast<int>(enums_.size());
    s.getEnum = [m](const T& r) { return static_cast<int64_t>(r.*m); };
    s.setEnum = [m](T& r, int64_t v) { r.*m = static_cast<E>(v); };
    enums_.push_back(EnumType(enumType, type_.library));
    type_.members.push_back({name, MemberType::Game(std::move(enumType), type_.library)});
    slots_.push_back(std::move(s));
    return *this;
  }

  const ClassType& Type() const { return type_; }
  /// The recorded types of the enum members, one per enum member in member order.
  std::span<const ClassType> Enums() const { return enums_; }
  const std::string& Name() const { return type_.name; }
  const std::string& Library() const { return type_.library; }

  /// Type ids of this record and its enums within one document.
  struct Bound {
    TypeId record = 0;
    std::vector<TypeId> enums;
  };
  Bound Bind(Document& doc) const {
    Bound b;
    b.record = doc.AddType(type_);
    for (const ClassType& e : enums_) b.enums.push_back(doc.AddType(e));
    return b;
  }

  /// The record of `r` in `doc`.
  Value Put(Document& doc, const Bound& b, const T& r) const {
    // The members are worked out first and the record added whole: adding the enums' records
    // before it keeps the record's own members in one piece, filled once.
    constexpr size_t kInline = 16;
    if (slots_.size() > kInline) {
      NodeId n = doc.NewObject(b.record);
      for (size_t i = 0; i < slots_.size(); ++i) doc.Set(n, static_cast<uint32_t>(i), PutSlot(doc, b, r, i));
      return Value::OfNode(Value::Kind::Object, n);
    }
    Value members[kInline];
    for (size_t i = 0; i < slots_.size(); ++i) members[i] = PutSlot(doc, b, r, i);
    return Value::OfNode(Value::Kind::Object, doc.AddObjectWith(b.record, std::span<const Value>(members, slots_.size())));
  }

  /// Where our members stand in one recorded type, for reading many records of one document.
  struct MemberMap {
    TypeId type = ~TypeId{0};
    std::vector<int> members;
    std::vector<TypeId> enumTypes;  // per member: the enum record type already found to hold `value__`
  };

  /// Reads `v` into `out`: it must be a record of this type holding every member with its kind;
  /// members the stream has beyond ours are passed over. Throws ReadError naming the member.
  /// `map` (one per document) saves matching the member names again for every record.
  void Take(const Document& doc, const Value& v, T& out, MemberMap* map = nullptr) const {
    if (v.kind() != Value::Kind::Object) throw ReadError(Name() + ": expected a record, found " + KindText(v));
    MemberMap local;
    MemberMap& m = map ? *map : local;
    TypeId t = doc.TypeOf(v.index());
    if (t != m.type) {
      const ClassType& type = doc.Type(t);
      if (!IsType(type, Name(), Library())) throw ReadError(Name() + ": found a record of " + type.name);
      m.members.clear();
      for (const Member& member : type_.members) {
        int i = type.MemberIndex(member.name);
        if (i < 0) throw ReadError(Name() + " has no member " + member.name);
        m.members.push_back(i);
      }
      m.enumTypes.assign(slots_.size(), ~TypeId{0});
      m.type = t;
    }
    auto items = doc.Items(v.index());
    for (size_t i = 0; i < slots_.size(); ++i) {
      const Slot& s = slots_[i];
      const Value& held = items[static_cast<size_t>(m.members[i])];
      bool ok;
      if (s.enumIndex >= 0) {
        int64_t e = 0;
        if (held.kind() == Value::Kind::Object && doc.TypeOf(held.index()) == m.enumTypes[i]) {
          ok = TakeEnumValue(doc.Items(held.index())[0], e);  // a type seen before: only its value to check
        } else {
          ok = TakeEnum(doc, held, e, enums_[static_cast<size_t>(s.enumIndex)].name, Library());
          if (ok && held.kind() == Value::Kind::Object) m.enumTypes[i] = doc.TypeOf(held.index());
        }
        ok = ok && e >= INT32_MIN && e <= INT32_MAX;
        if (ok) s.setEnum(out, e);
      } else {
        ok = VisitMember(s.member, [&](auto p) { return TakeOne(doc, held, out.*p); });
      }
      if (!ok) throw ReadError(Name() + "." + s.name + " holds " + KindText(held));
    }
  }

  /// The record, member after member, into a list being written straight to bytes.
  void Write(ListWriter& w, const T& r) const {
    w.BeginRecord();
    for (const Slot& s : slots_) {
      if (s.enumIndex >= 0)
        w.Enum(static_cast<size_t>(s.enumIndex), static_cast<int32_t>(s.getEnum(r)));
      else
        VisitMember(s.member, [&](auto p) { w.Put(r.*p); });
    }
  }
  /// The next record of a list being read straight from bytes; false when the stream does not
  /// go on as a list of this record goes (the general reader then takes over).
  bool Read(ListReader& in, T& out) const {
    if (!in.BeginRecord()) return false;
    for (const Slot& s : slots_) {
      bool ok;
      if (s.enumIndex >= 0) {
        int64_t e = 0;
        ok = in.Enum(static_cast<size_t>(s.enumIndex), e);
        if (ok) s.setEnum(out, e);
      } else {
        ok = VisitMember(s.member, [&](auto p) { return in.Take(out.*p); });
      }
      if (!ok) return false;
    }
    return true;
  }

  /// The record as JSON: members by name, enums as their number.
  nlohmann::json ToJson(const T& r) const {
    nlohmann::json j = nlohmann::json::object();
    for (const Slot& s : slots_) {
      if (s.enumIndex >= 0)
        j[s.name] = s.getEnum(r);
      else
        VisitMember(s.member, [&](auto p) { j[s.name] = JsonOf(r.*p); });
    }
    return j;
  }
  /// A record from JSON: a missing member keeps the record's default, a mistyped one keeps it too
  /// and is reported (with `file` and the member's name) to `report`.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// g++ 12 at -O2 inlines every alternative of the member-pointer switch for every record type and then
// warns that, say, a double member would not fit a record that has none: those branches never run.
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
  T FromJson(const nlohmann::json& j, DataReport* report = nullptr, const std::string& file = "json") const {
    T r{};
    if (!j.is_object()) {
      if (report) report->Problem(file + ": " + Name() + " is not an object");
      return r;
    }
    for (const Slot& s : slots_) {
      auto it = j.find(s.name);
      if (it == j.end()) continue;
      bool ok;
      if (s.enumIndex >= 0) {
        ok = it->is_number_integer();
        if (ok) s.setEnum(r, it->template get<int64_t>());
      } else {
        ok = VisitMember(s.member, [&](auto p) { return FromJsonOne(*it, r.*p); });
      }
      if (!ok && report) report->Problem(file + ": " + Name() + "." + s.name + " has the wrong kind");
    }
    return r;
  }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  /// A deep copy made through JSON, as the editor tables' starting records are cloned.
  T Clone(const T& r) const { return FromJson(ToJson(r)); }

 private:
  using Pointer = std::variant<bool T::*, int16_t T::*, int32_t T::*, int64_t T::*, float T::*, double T::*,
                               std::string T::*, Boxed T::*>;
  struct Slot {
    std::string name;
    Pointer member{};
    int enumIndex = -1;
    std::function<int64_t(const T&)> getEnum;
    std::function<void(T&, int64_t)> setEnum;
  };

  Value PutSlot(Document& doc, const Bound& b, const T& r, size_t i) const {
    const Slot& s = slots_[i];
    if (s.enumIndex < 0) return VisitMember(s.member, [&](auto p) { return PutOne(doc, r.*p); });
    Value e = Value::Int32(static_cast<int32_t>(s.getEnum(r)));
    return Value::OfNode(Value::Kind::Object, doc.AddObjectWith(b.enums[static_cast<size_t>(s.enumIndex)], {&e, 1}));
  }

  // std::visit over member pointers, as a switch the compiler keeps inline.
  template <class F>
  [[gnu::always_inline]] static decltype(auto) VisitMember(const Pointer& p, F&& f) {
    switch (p.index()) {
      case 0: return f(*std::get_if<0>(&p));
      case 1: return f(*std::get_if<1>(&p));
      case 2: return f(*std::get_if<2>(&p));
      case 3: return f(*std::get_if<3>(&p));
      case 4: return f(*std::get_if<4>(&p));
      case 5: return f(*std::get_if<5>(&p));
      case 6: return f(*std::get_if<6>(&p));
      default: return f(*std::get_if<7>(&p));
    }
  }
  static_assert(std::variant_size_v<Pointer> == 8);

  template <class P>
  RecordShape& Add(const char* name, MemberType t, P m) {
    Slot s;
    s.name = name;
    s.member = m;
    type_.members.push_back({name, std::move(t)});
    slots_.push_back(std::move(s));
    return *this;
  }

  static Value PutOne(Document&, bool v) { return Value::Bool(v); }
  static Value PutOne(Document&, int16_t v) { return Value::Int16(v); }
  static Value PutOne(Document&, int32_t v) { return Value::Int32(v); }
  static Value PutOne(Document&, int64_t v) { return Value::Int64(v); }
  static Value PutOne(Document&, float v) { return Value::Single(v); }
  static Value PutOne(Document&, double v) { return Value::Double(v); }
  static Value PutOne(Document& d, const std::string& v) { return d.NewString(v); }
  static Value PutOne(Document& d, const Boxed& v) { return PutBoxed(d, v); }

  static bool TakeOne(const Document&, const Value& v, bool& out) { return Get(v, PrimitiveType::Boolean, out); }
  static bool TakeOne(const Document&, const Value& v, int16_t& out) { return Get(v, PrimitiveType::Int16, out); }
  static bool TakeOne(const Document&, const Value& v, int32_t& out) { return Get(v, PrimitiveType::Int32, out); }
  static bool TakeOne(const Document&, const Value& v, int64_t& out) { return Get(v, PrimitiveType::Int64, out); }
  static bool TakeOne(const Document&, const Value& v, float& out) {
    if (!v.Is(PrimitiveType::Single)) return false;
    out = v.AsSingle();
    return true;
  }
  static bool TakeOne(const Document&, const Value& v, double& out) {
    if (!v.Is(PrimitiveType::Double)) return false;
    out = v.AsDouble();
    return true;
  }
  // A null string reads as the empty text.
  static bool TakeOne(const Document& d, const Value& v, std::string& out) {
    if (v.IsNull()) {
      out.clear();
      return true;
    }
    if (v.kind() != Value::Kind::String) return false;
    out = d.Text(v);
    return true;
  }
  static bool TakeOne(const Document& d, const Value& v, Boxed& out) {
    out = TakeBoxed(d, v);
    return true;
  }
  template <class I>
  static bool Get(const Value& v, PrimitiveType t, I& out) {
    if (!v.Is(t)) return false;
    out = static_cast<I>(v.AsSigned());
    return true;
  }

  template <class V>
  static nlohmann::json JsonOf(const V& v) {
    if constexpr (std::is_same_v<V, Boxed>)
      return BoxedToJson(v);
    else
      return nlohmann::json(v);
  }
  template <class V>
  static bool FromJsonOne(const nlohmann::json& j, V& out) {
    if constexpr (std::is_same_v<V, Boxed>) {
      return BoxedFromJson(j, out);
    } else if constexpr (std::is_same_v<V, bool>) {
      if (!j.is_boolean()) return false;
      out = j.get<bool>();
      return true;
    } else if constexpr (std::is_same_v<V, std::string>) {
      if (!j.is_string()) return false;
      out = j.get<std::string>();
      return true;
    } else if constexpr (std::is_integral_v<V>) {
      if (!j.is_number_integer()) return false;
      int64_t x = j.get<int64_t>();
      if (x < std::numeric_limits<V>::min() || x > std::numeric_limits<V>::max()) return false;
      out = static_cast<V>(x);
      return true;
    } else {
      if (!j.is_number()) return false;
      out = j.get<V>();
      return true;
    }
  }

  static std::string KindText(const Value& v) {
    switch (v.kind()) {
      case Value::Kind::Null: return "null";
      case Value::Kind::Primitive: return std::string("a ") + PrimitiveName(v.primitive());
      case Value::Kind::String: return "a string";
      case Value::Kind::Object: return "a record";
      case Value::Kind::Array: return "an array";
    }
    return "?";
  }

  ClassType type_;
  std::vector<ClassType> enums_;
  std::vector<Slot> slots_;
};

// ---- The runtime's generic list: `_items` (an array of the capacity), `_size`, `_version`. ----

ClassType ListType(std::string_view element, std::string_view library);

/// A list of `records` as the root of `doc`; `capacity` 0 takes the capacity additions would reach.
template <class T>
void PutList(Document& doc, const RecordShape<T>& shape, std::span<const T> records, int32_t capacity = 0) {
  auto n = static_cast<int32_t>(records.size());
  if (capacity < n) capacity = ListCapacity(n);
  auto b = shape.Bind(doc);
  TypeId list = doc.AddType(ListType(shape.Name(), shape.Library()));
  doc.Reserve(records.size() * 3 + 2, records.size() * 8 + 3);
  NodeId items = doc.NewArray(MemberType::Game(shape.Name(), shape.Library()), static_cast<uint32_t>(capacity));
  for (int32_t i = 0; i < n; ++i) doc.Set(items, static_cast<uint32_t>(i), shape.Put(doc, b, records[static_cast<size_t>(i)]));
  NodeId root = doc.NewObject(list);
  doc.Set(root, 0, Value::OfNode(Value::Kind::Array, items));
  doc.Set(root, 1, Value::Int32(n));
  doc.Set(root, 2, Value::Int32(n));
  doc.SetRoot(Value::OfNode(Value::Kind::Object, root));
}

/// The stream of a list of `records`: the bytes Write gives for PutList's document, written
/// straight from the records where the record type allows (a class of a named library).
template <class T>
std::vector<uint8_t> WriteList(const RecordShape<T>& shape, std::span<const T> records, int32_t capacity = 0) {
  auto n = static_cast<int32_t>(records.size());
  if (!ListWriter::Handles(shape.Type())) {
    Document doc;
    PutList(doc, shape, records, capacity);
    return Write(doc);
  }
  if (capacity < n) capacity = ListCapacity(n);
  std::vector<uint8_t> out;
  ListWriter w(out, shape.Type(), shape.Enums(), static_cast<uint32_t>(n), static_cast<uint32_t>(capacity));
  for (const T& r : records) shape.Write(w, r);
  w.Finish();
  return out;
}
template <class T>
std::vector<uint8_t> WriteList(const RecordShape<T>& shape, const std::vector<T>& records, int32_t capacity = 0) {
  return WriteList(shape, std::span<const T>(records), capacity);
}

/// Throws ReadError when a record of `doc` is not reached from its root: a writer of one object
/// graph never leaves one, so a stray record is damage (a length cut short by a flipped bit).
void RequireEveryRecordReached(const Document& doc);

/// The items array of the list at the root of `doc`, checked to be a list of `element`; the size
/// goes to `size` (never more than the array holds).
NodeId TakeListItems(const Document& doc, std::string_view element, std::string_view library, uint32_t& size);

template <class T>
std::vector<T> TakeList(const Document& doc, const RecordShape<T>& shape) {
  uint32_t size = 0;
  NodeId items = TakeListItems(doc, shape.Name(), shape.Library(), size);
  auto stored = doc.Items(items);
  if (size > stored.size()) throw ReadError("the list of " + shape.Name() + " has null records");
  std::vector<T> out(size);
  typename RecordShape<T>::MemberMap map;
  for (uint32_t i = 0; i < size; ++i) {
    if (stored[i].IsNull()) throw ReadError("the list of " + shape.Name() + " has a null record");
    shape.Take(doc, stored[i], out[i], &map);
  }
  // A list's room past its size is empty: a record there means the size is damaged.
  for (size_t i = size; i < stored.size(); ++i)
    if (!stored[i].IsNull()) throw ReadError("the list of " + shape.Name() + " has records past its size");
  RequireEveryRecordReached(doc);
  return out;
}

/// Reads a list of records spelt as WriteList spells it, with exactly this record's members,
/// straight into `out`. False, with `out` untouched, for any other stream (another spelling, another
/// layout, or damage): hand it to the general reader, which tells which.
template <class T>
bool TryReadList(const RecordShape<T>& shape, std::span<const uint8_t> bytes, std::vector<T>& out) {
  if (!ListWriter::Handles(shape.Type())) return false;
  ListReader in(bytes, shape.Type(), shape.Enums());
  uint32_t n = 0;
  if (!in.Begin(n)) return false;
  std::vector<T> records(n);  // n references took five bytes each: bounded by the stream
  for (T& r : records)
    if (!shape.Read(in, r)) return false;
  if (!in.Finish()) return false;
  out = std::move(records);
  return true;
}

/// The list of records a stream holds; ReadError when it holds anything else.
template <class T>
std::vector<T> ReadList(const RecordShape<T>& shape, std::span<const uint8_t> bytes) {
  std::vector<T> out;
  if (TryReadList(shape, bytes, out)) return out;
  return TakeList(Read(bytes), shape);
}

// ---- The runtime's generic dictionary from an enum key to a struct: `Version`, `Comparer`,
// `HashSize` and, when it holds anything, `KeyValuePairs` (an array of key/value structs). ----

struct DictionaryTypes {
  ClassType dictionary, comparer, pair, key;
};
DictionaryTypes DictionaryLayout(std::string_view keyEnum, std::string_view value, std::string_view library);

/// A dictionary of `entries` (in their order, as the runtime enumerates its insertions) as the
/// root of `doc`. `shape` is the value's struct.
template <class K, class V>
void PutDictionary(Document& doc, std::string_view keyEnum, const RecordShape<V>& shape,
                   std::span<const std::pair<K, V>> entries) {
  auto layout = DictionaryLayout(keyEnum, shape.Name(), shape.Library());
  auto n = static_cast<int32_t>(entries.size());
  if (n == 0) layout.dictionary.members.pop_back();  // an empty dictionary records no pairs at all
  TypeId dict = doc.AddType(layout.dictionary);
  TypeId comparerType = doc.AddType(layout.comparer);
  NodeId root = doc.NewObject(dict);
  doc.Set(root, 0, Value::Int32(n));
  doc.Set(root, 1, Value::OfNode(Value::Kind::Object, doc.NewObject(comparerType)));
  doc.Set(root, 2, Value::Int32(DictionaryBuckets(n)));
  if (n > 0) {
    TypeId pairType = doc.AddType(layout.pair);
    TypeId keyType = doc.AddType(layout.key);
    auto b = shape.Bind(doc);
    NodeId pairs = doc.NewArray(MemberType::System(layout.pair.name), static_cast<uint32_t>(n));
    for (int32_t i = 0; i < n; ++i) {
      const auto& [k, v] = entries[static_cast<size_t>(i)];
      NodeId pair = doc.NewObject(pairType);
      NodeId key = doc.NewObject(keyType);
      doc.Set(key, 0, Value::Int32(static_cast<int32_t>(k)));
      doc.Set(pair, 0, Value::OfNode(Value::Kind::Object, key));
      doc.Set(pair, 1, shape.Put(doc, b, v));
      doc.Set(pairs, static_cast<uint32_t>(i), Value::OfNode(Value::Kind::Object, pair));
    }
    doc.Set(root, 3, Value::OfNode(Value::Kind::Array, pairs));
  }
  doc.SetRoot(Value::OfNode(Value::Kind::Object, root));
}

template <class K, class V>
std::vector<uint8_t> WriteDictionary(std::string_view keyEnum, const RecordShape<V>& shape,
                                     std::span<const std::pair<K, V>> entries) {
  Document doc;
  PutDictionary(doc, keyEnum, shape, entries);
  return Write(doc);
}
template <class K, class V>
std::vector<uint8_t> WriteDictionary(std::string_view keyEnum, const RecordShape<V>& shape,
                                     const std::vector<std::pair<K, V>>& entries) {
  return WriteDictionary(keyEnum, shape, std::span<const std::pair<K, V>>(entries));
}

/// The key/value structs of the dictionary at the root of `doc`, checked to map `keyEnum` to
/// `value` (an empty span for an empty dictionary).
std::span<const Value> TakeDictionaryPairs(const Document& doc, std::string_view keyEnum, std::string_view value,
                                           std::string_view library);
/// The key and value of each pair struct of one document, checked to be the pair type of that
/// dictionary: the dictionary's layout is worked out once, and each pair or key type the document
/// interns is judged once, as the first pair of it is taken.
class PairTaker {
 public:
  PairTaker(std::string_view keyEnum, std::string_view valueType, std::string_view library);
  void Take(const Document& doc, const Value& pair, int64_t& key, Value& value);

 private:
  static constexpr TypeId kUnseen = ~TypeId{0};
  DictionaryTypes ours_;
  std::string keyEnum_, library_;
  TypeId pairType_ = kUnseen, keyType_ = kUnseen;  // types already found to be the pair's and the key's
};

template <class K, class V>
std::vector<std::pair<K, V>> TakeDictionary(const Document& doc, std::string_view keyEnum, const RecordShape<V>& shape) {
  auto pairs = TakeDictionaryPairs(doc, keyEnum, shape.Name(), shape.Library());
  RequireEveryRecordReached(doc);
  std::vector<std::pair<K, V>> out(pairs.size());
  std::unordered_set<int64_t> seen;
  seen.reserve(pairs.size());
  typename RecordShape<V>::MemberMap map;
  PairTaker taker(keyEnum, shape.Name(), shape.Library());
  for (size_t i = 0; i < pairs.size(); ++i) {
    int64_t key = 0;
    Value v;
    taker.Take(doc, pairs[i], key, v);
    if (!seen.insert(key).second) throw ReadError("the dictionary holds the key " + std::to_string(key) + " twice");
    out[i].first = static_cast<K>(key);
    shape.Take(doc, v, out[i].second, &map);
  }
  return out;
}

/// The dictionary a stream holds; ReadError when it holds anything else (duplicate keys included).
template <class K, class V>
std::vector<std::pair<K, V>> ReadDictionary(std::string_view keyEnum, const RecordShape<V>& shape,
                                            std::span<const uint8_t> bytes) {
  return TakeDictionary<K, V>(Read(bytes), keyEnum, shape);
}

}  // namespace engine::nrbf
