// The writer follows the runtime formatter's id rules exactly, since they decide the bytes:
// - one counter hands out ids from 1 (the root) for objects, strings and libraries alike;
// - looking up anything other than the thing looked up last takes a number from the counter, even
//   when the thing already has an id (so a second reference to an older string uses one up);
// - a struct written inline takes the next number, negated, without a look-up;
// - a type's first record carries its member names and types, later ones refer to that record.
#include <algorithm>
#include <deque>
#include <string_view>
#include <unordered_map>

#include "engine/nrbf/ByteWriter.h"
#include "engine/nrbf/Stream.h"

namespace engine::nrbf {
namespace {

// Holds the state of one write: the id counter, the ids already given out and the queue of records
// still to be written. Body writes the root's record, and each record it writes may queue the
// nodes it refers to, until the queue is empty. An instance serves a single Run, since the counter
// and the id tables are not reset.
class Writer {
 public:
  Writer(const Document& doc, std::vector<uint8_t>& out)
      : doc_(doc), out_(out, 24 * doc.NodeCount()), nodeIds_(doc.NodeCount(), 0), typeMeta_(doc.TypeCount(), 0) {}

  void Run() {
    try {
      Body();
    } catch (...) {
      out_.Abandon();  // a failed write leaves what was there before
      throw;
    }
    out_.Finish();
  }

 private:
  void Body() {
    Value root = doc_.Root();
    // The header names the root as id 1 before anything has been looked up. That holds because
    // next_ starts at 1 and the root is the first thing looked up below, ahead of any library its
    // type needs.
    U8(0);
    I32(1);
    I32(-1);
    I32(1);
    I32(0);
    if (root.kind() == Value::Kind::String) {
      auto [id, isNew] = LookUpString(doc_.Text(root));
      (void)isNew;
      StringRecord(id, doc_.Text(root));
    } else if (root.kind() == Value::Kind::Object || root.kind() == Value::Kind::Array) {
      CheckNode(root.index());
      if ((root.kind() == Value::Kind::Object) != doc_.IsObject(root.index()))
        throw WriteError("the root calls a record an object or an array that is not one");
      // The root takes a positive id here even if its type is a value type; only structs met
      // inside another record get negated ones.
      LookUpNode(root.index());
      queue_.push_back(root.index());
    } else {
      throw WriteError("the document has no root record");
    }
    while (!queue_.empty()) {
      NodeId n = queue_.front();
      queue_.pop_front();
      if (doc_.IsArray(n))
        ArrayRecord(n, nodeIds_[n]);
      else
        ObjectRecord(n, nodeIds_[n], 0);
    }
    U8(11);
  }

  // What the last look-up was for. The kind is compared first, so a string and a library with the
  // same text stay distinct, and the default of -1 matches no real look-up.
  struct Identity {
    int kind = -1;  // 0 node, 1 string, 2 library
    NodeId node = 0;
    std::string_view text;
    bool operator==(const Identity& o) const {
      return kind == o.kind && (kind == 0 ? node == o.node : text == o.text);
    }
  };

  // A slot of 0 means no id yet. With the root at 1, looking up strings "a", "b", "a" gives 2, 3
  // and 2 again, but the third look-up still moves next_ from 4 to 5, so the next new thing gets
  // 5. Looking up "a" once more straight away returns 2 and leaves the counter alone.
  std::pair<int32_t, bool> Take(const Identity& who, int32_t& slot) {
    if (who == prev_) return {prevId_, false};
    bool isNew = slot == 0;
    if (isNew) slot = next_;
    ++next_;
    prev_ = who;
    prevId_ = slot;
    return {slot, isNew};
  }
  std::pair<int32_t, bool> LookUpNode(NodeId n) { return Take({0, n, {}}, nodeIds_[n]); }
  std::pair<int32_t, bool> LookUpString(std::string_view s) { return Take({1, 0, s}, stringIds_[s]); }

  // Writes the library's record on first use and returns its id. Later calls return from the map
  // without going through Take, so they neither use up a number nor change prev_.
  int32_t Library(const std::string& name) {
    auto it = libraries_.find(name);
    if (it != libraries_.end()) return it->second;
    std::string shown = LibraryDisplayName(name);
    int32_t& slot = libraries_[name];
    // prev_ keeps a view of this string, and a deque leaves its elements in place as it grows.
    libraryNames_.push_back(name);
    auto [id, isNew] = Take({2, 0, libraryNames_.back()}, slot);
    (void)isNew;
    U8(12);
    I32(id);
    Text(shown);
    return id;
  }

  void CheckNode(NodeId n) const {
    if (n >= doc_.NodeCount()) throw WriteError("a value refers to a record the document does not hold");
  }

  // The id is positive for a queued record and negative for an inline struct. Depth counts only
  // structs written inside one another, as a queued record starts again at 0.
  void ObjectRecord(NodeId n, int32_t id, int depth) {
    if (depth > kMaxNesting) throw WriteError("structs are nested too deeply (a struct that holds itself?)");
    TypeId t = doc_.TypeOf(n);
    const ClassType& type = doc_.Type(t);
    if (typeMeta_[t] != 0) {
      U8(1);
      I32(id);
      I32(typeMeta_[t]);
    } else {
      // Every library the metadata names is recorded before the record itself.
      if (!type.library.empty()) Library(type.library);
      // Writing the libraries now means the callback passed to ClassMetadata finds them in the map
      // and only returns ids; otherwise a library record would land in the middle of the metadata.
      for (const Member& m : type.members)
        if (m.type.kind == BinaryType::Class) Library(m.type.library);
      out_.Head(type.library.empty() ? 4 : 5, id);
      out_.ClassMetadata(type, [this](const std::string& library) { return Library(library); });
      // Set before the values are written, so a struct of the same type further down already uses
      // the short form. The id may be negative, hence the test against 0 above.
      typeMeta_[t] = id;
    }
    auto values = doc_.Items(n);
    for (size_t i = 0; i < type.members.size(); ++i) {
      const Member& m = type.members[i];
      const Value& v = values[i];
      if (m.type.kind == BinaryType::Primitive) {
        if (!v.Is(m.type.primitive))
          throw WriteError(type.name + "." + m.name + " must hold a " + PrimitiveName(m.type.primitive));
        if (m.type.primitive == PrimitiveType::Int32)
          I32(static_cast<int32_t>(v.bits()));  // the common member, written without the switch
        else
          Raw(m.type.primitive, v);
      } else {
        Nested(v, depth);
      }
    }
  }

  void TypeInfo(const MemberType& t) {
    out_.TypeInfo(t, [this](const std::string& library) { return Library(library); });
  }

  void Nested(const Value& v, int depth) {
    switch (v.kind()) {
      case Value::Kind::Null: U8(10); break;
      case Value::Kind::Primitive:
        U8(8);
        U8(static_cast<uint8_t>(v.primitive()));
        Raw(v.primitive(), v);
        break;
      case Value::Kind::String: {
        std::string_view s = doc_.Text(v);
        auto [id, isNew] = LookUpString(s);
        // A new string is written in place, unlike a node, whose record waits in the queue.
        if (isNew)
          StringRecord(id, s);
        else
          Reference(id);
        break;
      }
      case Value::Kind::Object:
      case Value::Kind::Array: {
        NodeId n = v.index();
        CheckNode(n);
        if ((v.kind() == Value::Kind::Object) != doc_.IsObject(n))
          throw WriteError("a value calls a record an object or an array that is not one");
        if (v.kind() == Value::Kind::Object && doc_.Type(doc_.TypeOf(n)).valueType) {
          // An inline struct has no entry in nodeIds_, so a struct held in two places is written
          // out twice, under two ids. With next_ at 5 it gets -5 and next_ becomes 6.
          ObjectRecord(n, -(next_++), depth + 1);
          break;
        }
        auto [id, isNew] = LookUpNode(n);
        // Queued only on the first look-up, so each such record is written once and references
        // that form a cycle still come to an end.
        if (isNew) queue_.push_back(n);
        Reference(id);
        break;
      }
    }
  }

  void ArrayRecord(NodeId n, int32_t id) {
    const MemberType& e = doc_.ElementType(n);
    uint32_t length = doc_.Length(n);
    auto items = doc_.Items(n);
    if (e.kind == BinaryType::Primitive) {
      U8(15);
      I32(id);
      I32(static_cast<int32_t>(length));
      U8(static_cast<uint8_t>(e.primitive));
      for (uint32_t i = 0; i < length; ++i) {
        // Elements past the stored ones are written as zero: length 5 with 3 stored values gives
        // two zeros.
        Value v = i < items.size() ? items[i] : Value::Raw(e.primitive, 0);
        if (!v.Is(e.primitive)) throw WriteError(std::string("an array of ") + PrimitiveName(e.primitive) +
                                                 " holds another kind of value");
        Raw(e.primitive, v);
      }
      return;
    }
    if (e.kind == BinaryType::Object || e.kind == BinaryType::String) {
      U8(e.kind == BinaryType::Object ? 16 : 17);
      I32(id);
      I32(static_cast<int32_t>(length));
    } else {
      // Must precede the array's first byte, for the same reason as in ObjectRecord; TypeInfo then
      // finds the id in the map.
      if (e.kind == BinaryType::Class) Library(e.library);
      U8(7);
      I32(id);
      U8(0);
      I32(1);
      I32(static_cast<int32_t>(length));
      U8(static_cast<uint8_t>(e.kind));
      TypeInfo(e);
    }
    // Nulls are counted and written as one run before the next element or at the end. For length 6
    // with x, null, null, y stored, a run of 2 goes before y and another of 2 closes the array.
    uint32_t nulls = 0;
    auto flush = [&] {
      out_.NullRun(nulls);
      nulls = 0;
    };
    uint32_t stored = std::min<uint32_t>(length, static_cast<uint32_t>(items.size()));
    for (uint32_t i = 0; i < stored; ++i) {
      if (items[i].IsNull()) {
        ++nulls;
        continue;
      }
      flush();
      // Nulls have already been skipped, so a string array may hold them.
      if (e.kind == BinaryType::String && items[i].kind() != Value::Kind::String)
        throw WriteError("an array of strings holds another kind of value");
      Nested(items[i], 0);
    }
    nulls += length - stored;  // the elements past the stored ones are null
    flush();
  }

  void StringRecord(int32_t id, std::string_view s) {
    U8(6);
    I32(id);
    Text(s);
  }
  void Reference(int32_t id) {
    U8(9);
    I32(id);
  }

  // Writes the bare value with no type byte; the metadata, array header or boxed record before it
  // has named the type.
  void Raw(PrimitiveType t, const Value& v) {
    uint64_t b = v.bits();
    switch (t) {
      case PrimitiveType::Boolean: U8(b ? 1 : 0); break;
      case PrimitiveType::Byte:
      case PrimitiveType::SByte: U8(static_cast<uint8_t>(b)); break;
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16: Bytes(b, 2); break;
      case PrimitiveType::Int32:
      case PrimitiveType::UInt32:
      case PrimitiveType::Single: Bytes(b, 4); break;
      case PrimitiveType::Int64:
      case PrimitiveType::UInt64:
      case PrimitiveType::Double:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime: Bytes(b, 8); break;
      case PrimitiveType::Char: Utf8(static_cast<uint32_t>(b)); break;
      case PrimitiveType::Decimal:
        if (v.index() >= doc_.StringCount()) throw WriteError("a Decimal without its text");
        // A Decimal travels as text but is no string record: it takes no id and is never shared.
        Text(doc_.Text(v.index()));
        break;
    }
  }

  // One to three bytes by size: 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
  void Utf8(uint32_t c) {
    if (c < 0x80) {
      U8(static_cast<uint8_t>(c));
    } else if (c < 0x800) {
      U8(static_cast<uint8_t>(0xC0 | (c >> 6)));
      U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    } else {
      if (c > 0xFFFF || (c >= 0xD800 && c < 0xE000)) throw WriteError("a Char must be one UTF-16 unit, not a surrogate");
      U8(static_cast<uint8_t>(0xE0 | (c >> 12)));
      U8(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
      U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    }
  }

  void U8(uint8_t b) { out_.U8(b); }
  void I32(int32_t v) { out_.I32(v); }
  void Bytes(uint64_t v, int n) { out_.Bytes(v, n); }
  void Text(std::string_view s) { out_.Text(s); }

  const Document& doc_;
  ByteWriter out_;
  int32_t next_ = 1;
  Identity prev_;
  int32_t prevId_ = 0;
  std::vector<int32_t> nodeIds_;
  // By type, the id of the record that carried its metadata, or 0 while none has.
  std::vector<int32_t> typeMeta_;
  // Keyed by content, so equal texts share one id wherever they occur. The keys are views, so the
  // document's texts must stay put during the write.
  std::unordered_map<std::string_view, int32_t> stringIds_;
  std::unordered_map<std::string, int32_t> libraries_;
  std::deque<std::string> libraryNames_;
  std::deque<NodeId> queue_;
};

}  // namespace

void Write(const Document& doc, std::vector<uint8_t>& out) { Writer(doc, out).Run(); }

std::vector<uint8_t> Write(const Document& doc) {
  std::vector<uint8_t> out;
  Write(doc, out);
  return out;
}

}  // namespace engine::nrbf
