/*
 * Supplies the non-template half of the typed record layer: conversions for boxed values and
 * enums, comparisons of recorded types with ours, and the names, member order and growth sizes of
 * the runtime's list and dictionary. ListType and DictionaryLayout serve both directions: the
 * writers build documents from them, and the readers hold a document's recorded types against them
 * through SameMembers. That check must come before members are fetched by position, because it is
 * what fixes their order. Structural mismatches in lists and dictionaries throw ReadError, while
 * the boxed and enum helpers report failure by their result and leave the message to the caller.
 * PairTaker alone keeps state between calls, and that state belongs to one document.
 */
#include "engine/nrbf/Records.h"

#include <algorithm>

namespace engine::nrbf {
namespace {

// Takes the first table entry not below `min`, so 14 gives 17. Past the table's end it searches
// upwards by trial division, passing over primes that are one more than a multiple of 101. The
// bucket counts end up in the stream, so changing the table or the skip changes the bytes written.
int32_t GetPrime(int32_t min) {
  static const int32_t primes[] = {3,    7,    11,   17,   23,   29,   37,   47,    59,    71,    89,    107,
                                   131,  163,  197,  239,  293,  353,  431,  521,   631,   761,   919,   1103,
                                   1327, 1597, 1931, 2333, 2801, 3371, 4049, 4861,  5839,  7013,  8419,  10103,
                                   12143, 14591, 17519, 21023, 25229, 30293, 36353, 43627, 52361, 62851, 75431,
                                   90523, 108631, 130363, 156437, 187751, 225307, 270371, 324449, 389357, 467237,
                                   560689, 672827, 807403, 968897, 1162687, 1395263, 1674319, 2009191, 2411033,
                                   2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
  for (int32_t p : primes)
    if (p >= min) return p;
  // Setting the low bit starts the search on an odd number, so steps of two never test an even
  // one.
  for (int32_t i = min | 1; i < INT32_MAX; i += 2) {
    bool prime = true;
    // The product is 64-bit because the last test can pass the int32 range: 46341 squared is
    // 2147488281.
    for (int32_t d = 3; static_cast<int64_t>(d) * d <= i; d += 2)
      if (i % d == 0) {
        prime = false;
        break;
      }
    if (prime && (i - 1) % 101 != 0) return i;
  }
  return min;
}

}  // namespace

// The cases are positions in the Boxed variant, so reordering its alternatives would make std::get
// throw. An empty box is written as null.
Value PutBoxed(Document& doc, const Boxed& b) {
  switch (b.index()) {
    case 1: return Value::Int32(std::get<int32_t>(b));
    case 2: return Value::Bool(std::get<bool>(b));
    case 3: return doc.NewString(std::get<std::string>(b));
    case 4: return Value::Single(std::get<float>(b));
    case 5: return Value::Int64(std::get<int64_t>(b));
    default: return Value::Null();
  }
}

Boxed TakeBoxed(const Document& doc, const Value& v) {
  if (v.kind() == Value::Kind::String) return std::string(doc.Text(v));
  if (v.kind() != Value::Kind::Primitive) return {};
  switch (v.primitive()) {
    // The cast picks the int32_t alternative; the bare 64-bit result would come back as an Int64
    // box.
    case PrimitiveType::Int32: return static_cast<int32_t>(v.AsSigned());
    case PrimitiveType::Boolean: return v.AsBool();
    case PrimitiveType::Single: return v.AsSingle();
    case PrimitiveType::Int64: return v.AsSigned();
    default: return {};
  }
}

// The single key names the type, so an Int32 5 and an Int64 5 stay distinct: {"Int32": 5} against
// {"Int64": 5}. An empty box becomes JSON null.
nlohmann::json BoxedToJson(const Boxed& b) {
  switch (b.index()) {
    case 1: return {{"Int32", std::get<int32_t>(b)}};
    case 2: return {{"Boolean", std::get<bool>(b)}};
    case 3: return {{"String", std::get<std::string>(b)}};
    case 4: return {{"Single", std::get<float>(b)}};
    case 5: return {{"Int64", std::get<int64_t>(b)}};
    default: return nullptr;
  }
}

// Accepts the form BoxedToJson gives. `out` is assigned only on success, so a caller's default
// survives a false result.
bool BoxedFromJson(const nlohmann::json& j, Boxed& out) {
  if (j.is_null()) {
    out = {};
    return true;
  }
  // Exactly one key is required before begin() is dereferenced; an empty object has no first
  // entry.
  if (!j.is_object() || j.size() != 1) return false;
  auto it = j.begin();
  const std::string& kind = it.key();
  const nlohmann::json& v = it.value();
  if (kind == "Int32" && v.is_number_integer()) {
    int64_t x = v.get<int64_t>();
    // Refuses a number such as 3000000000 instead of letting the cast change it.
    if (x < INT32_MIN || x > INT32_MAX) return false;
    out = static_cast<int32_t>(x);
  } else if (kind == "Boolean" && v.is_boolean()) {
    out = v.get<bool>();
  } else if (kind == "String" && v.is_string()) {
    out = v.get<std::string>();
  } else if (kind == "Single" && v.is_number()) {
    // A whole number is accepted here too: {"Single": 2} reads as 2.0f.
    out = v.get<float>();
  } else if (kind == "Int64" && v.is_number_integer()) {
    out = v.get<int64_t>();
  } else {
    return false;
  }
  return true;
}

ClassType EnumType(std::string name, std::string_view library) {
  return ClassType{std::move(name), std::string(library), {{"value__", MemberType::Of(PrimitiveType::Int32)}}, true};
}

// Unwraps one level at most: an object must hold exactly one member named `value__`, and anything
// else goes to TakeEnumValue as it stands. The size is tested first, so members[0] is looked at
// only for a one-member record.
bool TakeEnum(const Document& doc, const Value& v, int64_t& out) {
  Value held = v;
  if (v.kind() == Value::Kind::Object) {
    auto items = doc.Items(v.index());
    if (items.size() != 1 || doc.Type(doc.TypeOf(v.index())).members[0].name != "value__") return false;
    held = items[0];
  }
  return TakeEnumValue(held, out);
}

bool TakeEnum(const Document& doc, const Value& v, int64_t& out, std::string_view enumType, std::string_view library) {
  // Only an object carries a type to compare; a bare integer passes on without a check of the
  // enum's name.
  if (v.kind() == Value::Kind::Object && !IsType(doc.Type(doc.TypeOf(v.index())), enumType, library)) return false;
  return TakeEnum(doc, v, out);
}

// Each accepted type fits in int64_t. UInt64 is refused along with non-integers, and `out` is then
// left alone.
bool TakeEnumValue(const Value& held, int64_t& out) {
  if (held.kind() != Value::Kind::Primitive) return false;
  switch (held.primitive()) {
    case PrimitiveType::Byte: case PrimitiveType::SByte: case PrimitiveType::Int16: case PrimitiveType::UInt16:
    case PrimitiveType::Int32: case PrimitiveType::UInt32: case PrimitiveType::Int64:
      out = held.AsSigned();
      return true;
    default: return false;
  }
}

bool IsType(const ClassType& t, std::string_view name, std::string_view library) {
  return t.name == name && SameLibrary(t.library, library);
}

// Compares only what the kind makes meaningful: a system class has no library to match, and for
// the remaining kinds an equal kind is enough.
bool SameDeclaredType(const MemberType& recorded, const MemberType& ours) {
  if (recorded.kind != ours.kind) return false;
  switch (recorded.kind) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: return recorded.primitive == ours.primitive;
    case BinaryType::SystemClass: return recorded.className == ours.className;
    case BinaryType::Class: return recorded.className == ours.className && SameLibrary(recorded.library, ours.library);
    default: return true;
  }
}

// Order counts as well as names, since readers go on to index members by position. The size test
// first keeps both lists within bounds in the loop.
bool SameMembers(const ClassType& recorded, const ClassType& ours) {
  if (recorded.members.size() != ours.members.size()) return false;
  for (size_t i = 0; i < ours.members.size(); ++i)
    if (recorded.members[i].name != ours.members[i].name ||
        !SameDeclaredType(recorded.members[i].type, ours.members[i].type))
      return false;
  return true;
}

// Replays the growth from 3 buckets, each step taking the prime at or above twice the size. Ten
// entries go 3, 7, 17 and give 17; an empty dictionary has 0.
int32_t DictionaryBuckets(int32_t count) {
  if (count <= 0) return 0;
  int32_t size = 3;
  while (count > size) size = GetPrime(2 * size);
  return size;
}

// Doubles from 4, so 5 records give a capacity of 8 and none give 0. The 64-bit counter can reach
// 2147483648 without overflowing; in that case `count` itself is returned.
int32_t ListCapacity(int32_t count) {
  if (count <= 0) return 0;
  int64_t c = 4;
  while (c < count) c *= 2;
  return c > INT32_MAX ? count : static_cast<int32_t>(c);
}

// The list type's own library stays empty, and TakeListItems insists on that; `library` goes only
// into the generic name and the items' declared type.
ClassType ListType(std::string_view element, std::string_view library) {
  ClassType t;
  t.name = GenericName("System.Collections.Generic.List`1", {element}, library);
  t.members = {{"_items", MemberType::Game(std::string(element) + "[]", library)},
               {"_size", MemberType::Of(PrimitiveType::Int32)},
               {"_version", MemberType::Of(PrimitiveType::Int32)}};
  return t;
}

// Walks the graph from the root with an explicit stack, so a long chain of records does not deepen
// the call stack.
void RequireEveryRecordReached(const Document& doc) {
  std::vector<bool> reached(doc.NodeCount());
  std::vector<NodeId> open;
  auto visit = [&](const Value& v) {
    if (v.kind() != Value::Kind::Object && v.kind() != Value::Kind::Array) return;
    if (v.index() < reached.size() && !reached[v.index()]) {
      // Marked when pushed, not when popped, so shared records and cycles are queued only once.
      reached[v.index()] = true;
      open.push_back(v.index());
    }
  };
  visit(doc.Root());
  while (!open.empty()) {
    NodeId n = open.back();
    open.pop_back();
    for (const Value& v : doc.Items(n)) visit(v);
  }
  size_t stray = static_cast<size_t>(std::count(reached.begin(), reached.end(), false));
  if (stray > 0) throw ReadError("the stream holds " + std::to_string(stray) + " records that nothing refers to");
}

NodeId TakeListItems(const Document& doc, std::string_view element, std::string_view library, uint32_t& size) {
  std::string what = "a list of " + std::string(element);
  Value root = doc.Root();
  if (root.kind() != Value::Kind::Object) throw ReadError("the stream holds no " + what);
  const ClassType& t = doc.Type(doc.TypeOf(root.index()));
  const ClassType ours = ListType(element, library);
  if (!t.library.empty() || t.name != ours.name) throw ReadError("the stream holds a " + t.name + ", not " + what);
  if (!SameMembers(t, ours)) throw ReadError(what + " recorded with other members");
  const Value* items = doc.Field(root.index(), "_items");
  const Value* count = doc.Field(root.index(), "_size");
  // SameMembers compared declarations only; the values held can still be null or of another kind.
  if (!items || items->kind() != Value::Kind::Array || !count || !count->Is(PrimitiveType::Int32))
    throw ReadError(what + " without its items and size");
  const MemberType& e = doc.ElementType(items->index());
  if (!SameDeclaredType(e, MemberType::Game(std::string(element), library)))
    throw ReadError(what + " whose items are declared as something else");
  int64_t n = count->AsSigned();
  // With an array of 8, a size of 5 passes and 9 throws. Null entries within the size are left for
  // TakeList to find.
  if (n < 0 || n > doc.Length(items->index())) throw ReadError(what + " whose size exceeds its items");
  size = static_cast<uint32_t>(n);
  return items->index();
}

DictionaryTypes DictionaryLayout(std::string_view keyEnum, std::string_view value, std::string_view library) {
  DictionaryTypes d;
  std::string pair = GenericName("System.Collections.Generic.KeyValuePair`2", {keyEnum, value}, library);
  d.comparer.name = GenericName("System.Collections.Generic.EnumEqualityComparer`1", {keyEnum}, library);
  d.dictionary.name = GenericName("System.Collections.Generic.Dictionary`2", {keyEnum, value}, library);
  // PutDictionary fills these by position and TakeDictionaryPairs reads them so. The pairs member
  // must stay last, because both drop it with pop_back for an empty dictionary.
  d.dictionary.members = {{"Version", MemberType::Of(PrimitiveType::Int32)},
                          {"Comparer", MemberType::System(d.comparer.name)},
                          {"HashSize", MemberType::Of(PrimitiveType::Int32)},
                          {"KeyValuePairs", MemberType::System(pair + "[]")}};
  d.pair.name = pair;
  d.pair.valueType = true;
  d.pair.members = {{"key", MemberType::Game(std::string(keyEnum), library)},
                    {"value", MemberType::Game(std::string(value), library)}};
  d.key = EnumType(std::string(keyEnum), library);
  return d;
}

std::span<const Value> TakeDictionaryPairs(const Document& doc, std::string_view keyEnum, std::string_view value,
                                           std::string_view library) {
  std::string what = "a dictionary of " + std::string(keyEnum) + " to " + std::string(value);
  Value root = doc.Root();
  if (root.kind() != Value::Kind::Object) throw ReadError("the stream holds no " + what);
  const NodeId node = root.index();
  const ClassType& t = doc.Type(doc.TypeOf(node));
  DictionaryTypes ours = DictionaryLayout(keyEnum, value, library);
  if (!t.library.empty() || t.name != ours.dictionary.name)
    throw ReadError("the stream holds a " + t.name + ", not " + what);
  // The runtime records its pairs only once it has buckets: an empty dictionary declares three
  // members and a hash size of 0, any other declares all four. A pairs member that is missing,
  // renamed or mistyped is damage, never an empty table.
  auto items = doc.Items(node);
  // Any member count other than four is compared with the three-member form, so two or five
  // members fail in SameMembers.
  const bool withPairs = t.members.size() == ours.dictionary.members.size();
  if (!withPairs) ours.dictionary.members.pop_back();
  if (!SameMembers(t, ours.dictionary)) throw ReadError(what + " recorded with other members");
  const Value& hashSize = items[2];
  const Value& comparer = items[1];
  if (comparer.kind() != Value::Kind::Object || !IsType(doc.Type(doc.TypeOf(comparer.index())), ours.comparer.name, ""))
    throw ReadError(what + " without its comparer");
  // Throws when both sides agree: a hash size of 0 with pairs, or, say, 3 without them.
  if (hashSize.AsSigned() < 0 || (hashSize.AsSigned() == 0) == withPairs)
    throw ReadError(what + " whose hash size of " + std::to_string(hashSize.AsSigned()) +
                    (withPairs ? " leaves no room for its pairs" : " claims pairs it does not record"));
  if (!withPairs) return {};
  const Value& pairs = items[3];
  if (pairs.kind() != Value::Kind::Array) throw ReadError(what + " whose pairs are no array");
  if (!SameDeclaredType(doc.ElementType(pairs.index()), MemberType::System(ours.pair.name)))
    throw ReadError(what + " whose pairs are declared as something else");
  // DictionaryBuckets never gives fewer buckets than entries: 5 entries have 7.
  if (doc.Length(pairs.index()) > hashSize.AsSigned()) throw ReadError(what + " with more pairs than buckets");
  auto stored = doc.Items(pairs.index());
  // Items can be shorter than the declared length, which is taken as a null pair; otherwise the
  // caller would silently get fewer entries.
  if (stored.size() != doc.Length(pairs.index())) throw ReadError(what + " with a null pair");
  return stored;
}

PairTaker::PairTaker(std::string_view keyEnum, std::string_view valueType, std::string_view library)
    : ours_(DictionaryLayout(keyEnum, valueType, library)), keyEnum_(keyEnum), library_(library) {}

// Use one taker per document, since the remembered type ids mean nothing in another. The value's
// own type is not judged here; TakeDictionary passes it to the shape's Take.
void PairTaker::Take(const Document& doc, const Value& pair, int64_t& key, Value& value) {
  if (pair.kind() != Value::Kind::Object) throw ReadError("a dictionary pair that is no record");
  const TypeId type = doc.TypeOf(pair.index());
  if (type != pairType_) {
    const ClassType& t = doc.Type(type);
    if (!t.library.empty() || t.name != ours_.pair.name) throw ReadError("a dictionary pair of type " + t.name);
    if (!SameMembers(t, ours_.pair)) throw ReadError("a dictionary pair recorded with other members");
    // Remembered only after both checks pass, so a rejected type is never taken as known.
    pairType_ = type;
  }
  auto items = doc.Items(pair.index());
  const Value& k = items[0];
  bool keyOk;
  if (k.kind() == Value::Kind::Object && doc.TypeOf(k.index()) == keyType_) {
    keyOk = TakeEnum(doc, k, key);  // a key type judged before: only its value to check
  } else {
    keyOk = TakeEnum(doc, k, key, keyEnum_, library_);
    // A bare integer key has no record type, so there is nothing to remember and it takes this
    // branch each time.
    if (keyOk && k.kind() == Value::Kind::Object) keyType_ = doc.TypeOf(k.index());
  }
  if (!keyOk || items[1].kind() != Value::Kind::Object)
    throw ReadError("a dictionary pair without its " + keyEnum_ + " key and a value");
  value = items[1];
}

}  // namespace engine::nrbf
