// A strict reader. Every count is weighed against the bytes left before anything is reserved;
// array elements are kept as they arrive, and a run of nulls at the end of an array (the unused
// capacity of a list) is not stored at all, so memory stays in proportion to the file.
// References are collected while reading and resolved once the end record is reached; a reference
// to an id nothing carries, or one that closes a loop back to a record that holds it, fails the
// whole stream.
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/core/Format.h"
#include "engine/nrbf/Stream.h"
#include "engine/nrbf/Utf8.h"

#include <bit>
// Numbers are copied from the stream into integers without swapping bytes, so a big-endian build
// would misread them all; this stops it at compile time.
static_assert(std::endian::native == std::endian::little, "the stream is little-endian and so must we be");

namespace engine::nrbf {
namespace {

// What a slot may hold, judged by the broad kind of record only. Null satisfies all four, as Check
// shows.
enum class Expect : uint8_t { Any, String, Object, Array };

const char* ExpectName(Expect e) {
  switch (e) {
    case Expect::Any: return "a value";
    case Expect::String: return "a string";
    case Expect::Object: return "a class record";
    case Expect::Array: return "an array";
  }
  return "?";
}

// Serves members and array elements alike. Kinds that fall to the default accept anything, which
// is also what permits a boxed primitive in the slot.
Expect ExpectFor(const MemberType& t) {
  switch (t.kind) {
    case BinaryType::String: return Expect::String;
    case BinaryType::SystemClass:
    case BinaryType::Class:  // the runtime declares an array of records as a class named "T[]"
      return t.className.ends_with("[]") ? Expect::Array : Expect::Object;
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
    case BinaryType::PrimitiveArray: return Expect::Array;
    default: return Expect::Any;
  }
}

// The fewest bytes one value takes in the stream, used to refuse an impossible array length before
// reading it. With 399 bytes left, 100 Int32 values fail because 399 / 4 is 99. Char and Decimal
// vary in length, so they count as 1.
size_t PrimitiveSize(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
    case PrimitiveType::Char:
    case PrimitiveType::Decimal: return 1;  // at least
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    default: return 8;
  }
}

// Reads one stream with one cursor and serves a single Run, which moves the document out. Object
// and Array build nodes from values gathered in scratch_, recursing through Nested and Record for
// whatever sits inside them; references are noted along the way and filled in by Run once all ids
// are known.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> in) : in_(in) {
    // Ids up to the stream's size are looked up in tables, larger ones in a map.
    meta_.limit = ids_.limit = in.size();
    // Room in proportion to the bytes actually there (a record takes at least five of them, a
    // member at least one), so that ordinary files fill their buffers without regrowing.
    doc_.Reserve(in.size() / 16, in.size() / 4);
  }

  Document Run() {
    if (U8() != 0) Fail("the stream does not start with a header");
    int32_t root = I32();
    I32();  // header id: not used by object graphs
    int32_t major = I32(), minor = I32();
    if (major != 1 || minor != 0) Fail(Format("unsupported format version {}.{}", major, minor));
    for (;;) {
      size_t at = p_;
      uint8_t kind = U8();
      if (kind == 11) break;
      if (kind == 12) {
        Library();
        continue;
      }
      if (kind == 9 || kind == 10 || kind == 8 || kind == 13 || kind == 14)
        Fail(Format("a record of kind {} at byte {} belongs inside another record", int(kind), at));
      // `ref` stays unused at this level, since a bare reference was refused just above.
      RefOut ref;
      Record(kind, at, 0, Expect::Any, ref);
    }
    if (p_ != in_.size()) Fail(Format("{} bytes follow the end record", in_.size() - p_));
    // Records nest inside the record that holds them, after it; the runtime writes a record that
    // is referred to after its holder too. When every reference points forward like that, the
    // graph cannot loop and the walk below is not needed.
    bool backward = false;
    // Until now each referring slot held a null placeholder. The kind of the target can only be
    // checked here, because a reference may name a record that came later in the stream.
    for (const Fixup& f : fixups_) {
      const Value* target = ids_.Find(f.id);
      if (!target) Fail(Format("a reference to id {} that no record carries", f.id));
      Check(*target, f.expect, "a reference");
      doc_.Set(f.node, f.item, *target);
      // Nodes are numbered when their record ends, so the order of beginnings has to come from
      // startOf_. An array begun as 1 that refers to a record begun as 2 points forward; the
      // reverse points backward. Equality means a record that refers to itself. Strings hold no
      // references and cannot take part in a loop.
      if (target->kind() != Value::Kind::String && startOf_[target->index()] <= startOf_[f.node]) backward = true;
    }
    const Value* top = ids_.Find(root);
    if (!top) Fail(Format("the root id {} names no record", root));
    doc_.SetRoot(*top);
    // A backward reference is not yet a loop, since two records may share an earlier one; only the
    // walk can tell.
    if (backward) CheckCycles();
    return std::move(doc_);
  }

 private:
  // How Nested tells its caller that the null it returned stands for a reference to `id`, not for
  // a real null.
  struct RefOut {
    bool pending = false;
    int32_t id = 0;
  };
  // A reference waiting for Run: `item` is the index within the finished node.
  struct Fixup {
    NodeId node;
    uint32_t item;
    int32_t id;
    Expect expect;
  };
  // A reference met while its holder is still being read. No node exists yet, so `slot` is a
  // position in scratch_, which Finish later turns into an index.
  struct PendingRef {
    size_t slot;
    int32_t id;
    Expect expect;
  };

  [[noreturn]] void Fail(const std::string& why) const { throw ReadError(why); }

  size_t Left() const { return in_.size() - p_; }
  void Need(size_t n) const {
    if (n > Left()) Fail(Format("the stream ends {} bytes early (at byte {})", n - Left(), in_.size()));
  }
  uint8_t U8() {
    Need(1);
    return in_[p_++];
  }
  // `n` is at most 8. The bytes land in the low end of a zeroed value, and callers narrow it to
  // restore the sign: FF FF gives 65535, which becomes -1 as an Int16.
  uint64_t Bytes(int n) {
    Need(static_cast<size_t>(n));
    uint64_t v = 0;
    std::memcpy(&v, in_.data() + p_, static_cast<size_t>(n));  // the stream is little-endian, as we are
    p_ += static_cast<size_t>(n);
    return v;
  }
  int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Bytes(4))); }
  int32_t Count(const char* what) {
    int32_t n = I32();
    if (n < 0) Fail(Format("a negative {} ({})", what, n));
    return n;
  }
  // The length comes in groups of seven bits, lowest first, with the high bit marking that more
  // follow: AC 02 is 44 + (2 << 7) = 300. The result is a view into the input, not a copy.
  std::string_view Text() {
    uint32_t n = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) Fail("a string length runs past five bytes");
      uint8_t b = U8();
      n |= uint32_t{b & 0x7Fu} << shift;
      if (!(b & 0x80)) break;
    }
    // A fifth byte can set bit 31, which a signed 32-bit length could not hold.
    if (n > 0x7FFFFFFF) Fail("a string length beyond the format's limit");
    Need(n);
    std::string_view s(reinterpret_cast<const char*>(in_.data() + p_), n);
    // The runtime's formatter refuses a text that is not well-formed UTF-8, and so do we: such a
    // byte is damage, never a letter to guess.
    if (!IsValidUtf8(s)) Fail(Format("a text at byte {} that is not well-formed UTF-8", p_));
    p_ += n;
    return s;
  }

  void Library() {
    int32_t id = I32();
    std::string_view name = Text();
    if (!libraries_.emplace(id, std::string(name)).second) Fail(Format("library id {} is defined twice", id));
  }
  const std::string& LibraryName(int32_t id) {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) Fail(Format("a type names library id {}, which is not defined before it", id));
    return it->second;
  }

  // Ids of a runtime stream are small and dense (each one took a few bytes of the stream), so they
  // index plain tables; an id beyond the stream's size, which only a damaged file holds, goes to a map.
  template <class M>
  struct IdTable {
    // Negative ids are stored by magnitude in tables of their own, so 5 and -5 do not collide. The
    // flag vectors tell an empty slot from a stored value.
    std::vector<M> positive, negative;
    std::vector<uint8_t> hasPositive, hasNegative;
    std::unordered_map<int32_t, M> far;
    size_t limit = 0;

    const M* Find(int32_t id) const {
      int64_t i = id;
      if (i > 0 && static_cast<uint64_t>(i) < positive.size())
        return hasPositive[static_cast<size_t>(i)] ? &positive[static_cast<size_t>(i)] : nullptr;
      if (i < 0 && static_cast<uint64_t>(-i) < negative.size())
        return hasNegative[static_cast<size_t>(-i)] ? &negative[static_cast<size_t>(-i)] : nullptr;
      // An id within the limit but past the table's present size also ends up here and is simply
      // not found, as Add puts only ids beyond the limit in the map.
      auto it = far.find(id);
      return it == far.end() ? nullptr : &it->second;
    }
    bool Add(int32_t id, M v) {
      int64_t i = id;
      // Negating in 64 bits keeps the smallest int32 from overflowing.
      uint64_t mag = static_cast<uint64_t>(i < 0 ? -i : i);
      if (mag > limit) return far.emplace(id, v).second;
      auto& vals = i > 0 ? positive : negative;
      auto& has = i > 0 ? hasPositive : hasNegative;
      if (mag >= vals.size()) {
        // Growth at least doubles the table but never passes limit + 1 slots: with a limit of 1000
        // and 600 slots, id 600 asks for max(601, 1200) and gets 1001.
        size_t n = std::min<size_t>(limit + 1, std::max<size_t>(mag + 1, vals.size() * 2));
        vals.resize(n);
        has.resize(n, 0);
      }
      if (has[mag]) return false;
      has[mag] = 1;
      vals[mag] = v;
      return true;
    }
  };

  void Register(int32_t id, Value v) {
    if (id == 0) Fail("a record carries the id 0");
    // Its metadata is still kept in meta_ under that id, so later structs can reuse the type.
    if (id < 0 && v.kind() == Value::Kind::Object) return;  // a struct written in place: nothing refers to it
    if (!ids_.Add(id, v)) Fail(Format("two records carry the id {}", id));
  }

  Value Primitive(PrimitiveType t) {
    switch (t) {
      case PrimitiveType::Boolean: {
        uint8_t b = U8();
        if (b > 1) Fail(Format("a Boolean byte of {}", int(b)));
        return Value::Bool(b != 0);
      }
      case PrimitiveType::Byte: return Value::Byte(U8());
      case PrimitiveType::SByte: return Value::SByte(static_cast<int8_t>(U8()));
      case PrimitiveType::Int16: return Value::Int16(static_cast<int16_t>(Bytes(2)));
      case PrimitiveType::UInt16: return Value::UInt16(static_cast<uint16_t>(Bytes(2)));
      case PrimitiveType::Int32: return Value::Int32(static_cast<int32_t>(Bytes(4)));
      case PrimitiveType::UInt32: return Value::UInt32(static_cast<uint32_t>(Bytes(4)));
      // The bits are handed on as read, with no conversion to a number.
      case PrimitiveType::Single: return Value::Raw(t, Bytes(4));
      case PrimitiveType::Int64:
      case PrimitiveType::UInt64:
      case PrimitiveType::Double:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime: return Value::Raw(t, Bytes(8));
      case PrimitiveType::Char: return Char();
      case PrimitiveType::Decimal: {
        std::string_view s = Text();
        bool ok = !s.empty();
        for (char c : s) ok = ok && ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'E' || c == 'e');
        if (!ok) Fail("a Decimal that is not a number");
        return doc_.NewDecimal(s);
      }
    }
    Fail("an unknown primitive kind");
  }

  // Decodes one UTF-8 sequence of one to three bytes. E2 82 AC gives 0x2000 + 0x80 + 0x2C =
  // 0x20AC. A four-byte sequence would need two UTF-16 units, so it is refused.
  Value Char() {
    uint8_t b0 = U8();
    uint32_t c;
    if (b0 < 0x80) {
      c = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      c = ((b0 & 0x1Fu) << 6) | Continuation();
      // C1 81 would decode to 0x41, which has a one-byte spelling; each character may be spelt in
      // one way only.
      if (c < 0x80) Fail("an overlong Char");
    } else if ((b0 & 0xF0) == 0xE0) {
      c = ((b0 & 0x0Fu) << 12) | (Continuation() << 6);
      // This byte is read in a statement of its own because the operands of | have no fixed order,
      // and the two continuation bytes must be taken in stream order.
      c |= Continuation();
      // The second range is the surrogate halves, which UTF-8 does not encode.
      if (c < 0x800 || (c >= 0xD800 && c < 0xE000)) Fail("a Char that is no UTF-16 unit");
    } else {
      Fail("a Char that is no UTF-16 unit");
    }
    return Value::Char(static_cast<char16_t>(c));
  }
  uint32_t Continuation() {
    uint8_t b = U8();
    if ((b & 0xC0) != 0x80) Fail("a Char with a broken UTF-8 sequence");
    return b & 0x3Fu;
  }

  PrimitiveType PrimitiveCode() {
    uint8_t c = U8();
    if (!IsPrimitive(c)) Fail(Format("an unknown primitive kind {}", int(c)));
    return static_cast<PrimitiveType>(c);
  }

  // The kind byte has been read by the caller, since a class lists all its kinds before any
  // details. A library must already be defined when a type names it.
  MemberType TypeInfo(uint8_t kind) {
    MemberType t;
    if (kind > 7) Fail(Format("an unknown member type kind {}", int(kind)));
    t.kind = static_cast<BinaryType>(kind);
    switch (t.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: t.primitive = PrimitiveCode(); break;
      case BinaryType::SystemClass: t.className = Text(); break;
      case BinaryType::Class:
        t.className = Text();
        t.library = LibraryName(I32());
        break;
      default: break;
    }
    return t;
  }

  // Runs twice for a reference slot: the placeholder null passes here at first, and Run checks the
  // real target later.
  void Check(const Value& v, Expect e, const char* where) {
    bool ok = true;
    switch (e) {
      case Expect::Any: break;
      case Expect::String: ok = v.IsNull() || v.kind() == Value::Kind::String; break;
      case Expect::Object: ok = v.IsNull() || v.kind() == Value::Kind::Object; break;
      case Expect::Array: ok = v.IsNull() || v.kind() == Value::Kind::Array; break;
    }
    if (!ok) Fail(Format("{} leads to the wrong kind of record where {} belongs", where, ExpectName(e)));
  }

  // One record inside a member or an array slot (or at the top level, with depth 0).
  Value Nested(int depth, Expect expect, RefOut& ref) {
    // Library records may stand in front of the record that fills the slot, so they are taken in
    // until something else comes.
    for (;;) {
      size_t at = p_;
      uint8_t kind = U8();
      if (kind == 12) {
        Library();
        continue;
      }
      switch (kind) {
        case 10: return Value::Null();
        case 9: {
          ref.pending = true;
          ref.id = I32();
          return Value::Null();
        }
        case 8: {
          // Only an untyped slot takes a boxed value; a declared string, class or array slot does
          // not.
          if (expect != Expect::Any) Fail(Format("a boxed primitive at byte {} where {} belongs", at, ExpectName(expect)));
          return Primitive(PrimitiveCode());
        }
        case 11: Fail(Format("the end record at byte {} stands inside another record", at));
        case 13:
        case 14: Fail(Format("a run of nulls at byte {} outside an array", at));
        default: return Record(kind, at, depth, expect, ref);
      }
    }
  }

  Value Record(uint8_t kind, size_t at, int depth, Expect expect, RefOut&) {
    // Each level of nesting costs several stack frames, as Nested, Record and Object or Array call
    // one another. Without a limit, a deeply nested stream could exhaust the stack.
    if (depth > kMaxNesting) Fail("records are nested too deeply");
    Value v;
    switch (kind) {
      case 1: case 2: case 3: case 4: case 5: v = Object(kind, depth); break;
      case 6: {
        int32_t id = I32();
        v = doc_.NewString(Text());
        Register(id, v);
        break;
      }
      case 7: case 15: case 16: case 17: v = Array(kind, depth); break;
      case 21: case 22: Fail("remote calls are not save data");
      default: Fail(Format("an unknown record kind {} at byte {}", int(kind), at));
    }
    Check(v, expect, "a record");
    return v;
  }

  Value Object(uint8_t kind, int depth) {
    // Taken before the members are read, so a holder gets a lower number than the records nested
    // in it, although its node is created after theirs.
    uint32_t start = started_++;
    int32_t id = I32();
    TypeId type;
    if (kind == 1) {
      int32_t metaId = I32();
      const TypeId* known = meta_.Find(metaId);
      if (!known) Fail(Format("a record reuses the metadata of id {}, which came before it in no record", metaId));
      type = *known;
    } else {
      ClassType t;
      t.name = Text();
      int32_t n = Count("member count");
      // Each member name takes at least one byte, so a count above the bytes left cannot be real
      // and is refused before the resize.
      if (static_cast<size_t>(n) > Left()) Fail(Format("a member count of {} with {} bytes left", n, Left()));
      t.members.resize(static_cast<size_t>(n));
      for (Member& m : t.members) m.name = Text();
      // Kinds 2 and 3 bring no member types, so their members keep the type a default Member has.
      if (kind == 4 || kind == 5) {
        std::vector<uint8_t> kinds(static_cast<size_t>(n));
        for (auto& k : kinds) k = U8();
        for (int i = 0; i < n; ++i) t.members[static_cast<size_t>(i)].type = TypeInfo(kinds[static_cast<size_t>(i)]);
      }
      if (kind == 3 || kind == 5) t.library = LibraryName(I32());
      t.valueType = id < 0;
      type = doc_.AddType(std::move(t));
      // Stored before the members are read, so that a record nested in this one can already reuse
      // the type, as a node holding another node of its class does.
      if (!meta_.Add(id, type)) Fail(Format("two records carry the id {}", id));
    }
    // scratch_ and refs_ work as stacks shared by all open records. This record owns what lies
    // above these marks, and each nested record cuts both back to its own marks before returning.
    size_t base = scratch_.size(), refBase = refs_.size();
    size_t count = doc_.Type(type).members.size();
    if (plans_.size() <= type) plans_.resize(type + 1);
    // A plan of the wrong size has not been built yet. A type without members matches at once with
    // an empty plan.
    if (plans_[type].size() != count) {
      plans_[type].clear();
      for (const Member& m : doc_.Type(type).members)
        plans_[type].push_back({m.type.kind == BinaryType::Primitive, m.type.primitive, ExpectFor(m.type)});
    }
    for (size_t i = 0; i < count; ++i) {
      Step step = plans_[type][i];  // a copy: Nested may add plans
      if (step.primitive) {
        // With fewer than four bytes left the general path takes over and reports the early end.
        if (step.kind == PrimitiveType::Int32 && Left() >= 4) {  // the common member, read without the switch
          int32_t x;
          std::memcpy(&x, in_.data() + p_, 4);
          p_ += 4;
          scratch_.push_back(Value::Int32(x));
        } else {
          scratch_.push_back(Primitive(step.kind));
        }
      } else {
        Expect e = step.expect;
        RefOut ref;
        // Nested leaves scratch_ at the size it found, so the value pushed after it lands in this
        // slot.
        size_t slot = scratch_.size();
        Value v = Nested(depth + 1, e, ref);
        scratch_.push_back(v);
        if (ref.pending) refs_.push_back({slot, ref.id, e});
      }
    }
    NodeId node = doc_.AddObjectWith(type, std::span<const Value>(scratch_.data() + base, count));
    // startOf_ is indexed by node, so each added node needs its push before another is added;
    // nested ones have had theirs by now.
    startOf_.push_back(start);
    Finish(node, base, refBase);
    Value v = Value::OfNode(Value::Kind::Object, node);
    Register(id, v);
    return v;
  }

  // Moves this record's references to fixups_ and drops its values from the shared stacks. With
  // base 10, a reference at slot 12 becomes item 2 of the node.
  void Finish(NodeId node, size_t base, size_t refBase) {
    if (refs_.size() == refBase) {
      scratch_.resize(base);
      return;
    }
    for (size_t i = refBase; i < refs_.size(); ++i)
      fixups_.push_back({node, static_cast<uint32_t>(refs_[i].slot - base), refs_[i].id, refs_[i].expect});
    refs_.resize(refBase);
    scratch_.resize(base);
  }

  // Kind 7 spells out shape, rank and element type; 15, 16 and 17 are short forms for primitives,
  // objects and strings. All of them end up as one element type and a length.
  Value Array(uint8_t kind, int depth) {
    uint32_t start = started_++;
    int32_t id = I32();
    MemberType element;
    int32_t length;
    if (kind == 7) {
      uint8_t shape = U8();
      int32_t rank = I32();
      if (shape > 5) Fail(Format("an unknown array shape {}", int(shape)));
      if (rank != 1 || shape == 2 || shape == 5) Fail("multi-dimensional arrays are not save data");
      length = Count("array length");
      // These two shapes carry a lower bound after the length. It must be read even though only 0
      // is accepted, or the element type would be taken from the wrong byte.
      if (shape == 3 || shape == 4) {
        if (I32() != 0) Fail("arrays that do not start at 0 are not save data");
      }
      element = TypeInfo(U8());
    } else {
      length = Count("array length");
      if (kind == 15) element = MemberType::Of(PrimitiveCode());
      else if (kind == 16) element = MemberType::AnyObject();
      else element = MemberType::String();
    }
    size_t base = scratch_.size(), refBase = refs_.size();
    uint32_t n = static_cast<uint32_t>(length);
    if (element.kind == BinaryType::Primitive) {
      // Dividing the bytes left, rather than multiplying the count, avoids any overflow.
      if (n > Left() / PrimitiveSize(element.primitive))
        Fail(Format("an array of {} {} values with {} bytes left", n, PrimitiveName(element.primitive), Left()));
      for (uint32_t i = 0; i < n; ++i) scratch_.push_back(Primitive(element.primitive));
    } else {
      Expect e = ExpectFor(element);
      uint32_t filled = 0, nulls = 0;
      // Nulls are only counted until a value follows them. For a, null, null, b, null the stored
      // part is a, null, null, b, while n stays 5 and the last null is left to the length.
      while (filled + nulls < n) {
        size_t at = p_;
        uint8_t k = U8();
        if (k == 13 || k == 14) {
          uint32_t run = k == 13 ? U8() : static_cast<uint32_t>(Count("null run"));
          if (run == 0 || run > n - filled - nulls) Fail(Format("a run of {} nulls at byte {} overruns its array", run, at));
          nulls += run;
          continue;
        }
        // Nested reads the kind byte itself, so the cursor steps back onto it.
        --p_;
        RefOut ref;
        Value v = Nested(depth + 1, e, ref);
        // A reference also comes back as null, but it needs a stored slot for Run to fill, so only
        // a real null is counted here.
        if (v.IsNull() && !ref.pending) {
          ++nulls;
          continue;
        }
        // The nulls held back must go in first, or the value and the reference slot noted below
        // would get too low an index.
        scratch_.insert(scratch_.end(), nulls, Value::Null());
        filled += nulls;
        nulls = 0;
        if (ref.pending) refs_.push_back({scratch_.size(), ref.id, e});
        scratch_.push_back(v);
        ++filled;
      }
    }
    size_t stored = scratch_.size() - base;
    NodeId node = doc_.AddArrayWith(element, n, std::span<const Value>(scratch_.data() + base, stored));
    startOf_.push_back(start);
    Finish(node, base, refBase);
    Value v = Value::OfNode(Value::Kind::Array, node);
    Register(id, v);
    return v;
  }

  // Depth-first walk from the root; meeting a record that is still open is a loop.
  void CheckCycles() {
    Value root = doc_.Root();
    if (root.kind() != Value::Kind::Object && root.kind() != Value::Kind::Array) return;
    // 0 is not met yet, 1 is open on the current path and 2 is finished. Meeting a finished node
    // again is mere sharing, which is allowed.
    std::vector<uint8_t> state(doc_.NodeCount(), 0);
    struct Frame {
      NodeId node;
      uint32_t next;
    };
    // The stack is kept by hand because references can chain records far deeper than the nesting
    // limit, which would be too deep for recursion.
    std::vector<Frame> stack{{root.index(), 0}};
    state[root.index()] = 1;
    while (!stack.empty()) {
      Frame& f = stack.back();
      auto items = doc_.Items(f.node);
      if (f.next == items.size()) {
        state[f.node] = 2;
        stack.pop_back();
        continue;
      }
      // `next` moves on before any push, because pushing may move the frames and leave `f`
      // dangling.
      const Value& v = items[f.next++];
      if (v.kind() != Value::Kind::Object && v.kind() != Value::Kind::Array) continue;
      if (state[v.index()] == 1) Fail("records refer to one another in a loop");
      if (state[v.index()] == 0) {
        state[v.index()] = 1;
        stack.push_back({v.index(), 0});
      }
    }
  }

  std::span<const uint8_t> in_;
  size_t p_ = 0;
  Document doc_;
  std::unordered_map<int32_t, std::string> libraries_;
  // Types by the id of the record that described them. Kept apart from ids_, since a struct's
  // metadata can be reused while the struct itself cannot be referred to.
  IdTable<TypeId> meta_;
  IdTable<Value> ids_;
  // How to read each member of a type, worked out once per type.
  struct Step {
    bool primitive;
    // Has a meaning only when `primitive` is set; otherwise `expect` decides.
    PrimitiveType kind;
    Expect expect;
  };
  // Indexed by type id and filled when the first record of a type is read.
  std::vector<std::vector<Step>> plans_;
  std::vector<Fixup> fixups_;
  std::vector<uint32_t> startOf_;  // per node: the order in which its record began
  uint32_t started_ = 0;
  std::vector<Value> scratch_;
  std::vector<PendingRef> refs_;
};

}  // namespace

// Throws ReadError if the stream is refused, so a caller never gets a partly read document.
Document Read(std::span<const uint8_t> bytes) { return Reader(bytes).Run(); }

}  // namespace engine::nrbf
