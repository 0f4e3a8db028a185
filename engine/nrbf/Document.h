#pragma once
// The object model of a binary save stream: a graph of class records and arrays held in one
// Document. Nodes and strings live in flat vectors and refer to one another by index, so reading a
// file costs a handful of growing buffers rather than an allocation per value.
//
// A class record names its type (`ClassType`: type name, library, member names and member types).
// Types are interned per document; records of one type share its metadata in the stream. Types of
// the runtime's own library (lists, dictionaries, comparers, key/value pairs) have an empty library.
// Value types (structs, enums) are written inside the record that holds them; every other record is
// written once and referred to by id, in the order the runtime's formatter uses.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::nrbf {

/// The library our game types are recorded under (its simple name; see LibraryDisplayName).
inline constexpr std::string_view kGameLibrary = "Zonehold";

/// The primitive kinds of the format, with their numbers in the stream.
enum class PrimitiveType : uint8_t {
  Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9,
  SByte = 10, Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15, UInt64 = 16,
};
/// The name of a primitive kind as the runtime spells it ("Int32"), or "?" for a number that is none.
const char* PrimitiveName(PrimitiveType t);
/// True for the numbers above (the stream's 4, 17 and 18 are not values).
bool IsPrimitive(uint8_t code);

/// How a member (or an array's element) is declared.
enum class BinaryType : uint8_t {
  Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4, ObjectArray = 5, StringArray = 6,
  PrimitiveArray = 7,
};

/// A declared type: a primitive kind, a string, an object, a class by name (with its library for
/// Class), or an array of those.
struct MemberType {
  BinaryType kind = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray
  std::string className;                           // SystemClass and Class
  std::string library;                             // Class

  static MemberType Of(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
  static MemberType String() { return {BinaryType::String, {}, {}, {}}; }
  static MemberType AnyObject() { return {BinaryType::Object, {}, {}, {}}; }
  static MemberType System(std::string name) { return {BinaryType::SystemClass, {}, std::move(name), {}}; }
  static MemberType Game(std::string name, std::string_view library = kGameLibrary) {
    return {BinaryType::Class, {}, std::move(name), std::string(library)};
  }
  bool operator==(const MemberType&) const = default;
};

struct Member {
  std::string name;
  MemberType type;
  bool operator==(const Member&) const = default;
};

/// A class record's type. `library` empty means the runtime's own library.
struct ClassType {
  std::string name;
  std::string library;
  std::vector<Member> members;
  bool valueType = false;  // written inline where it is held, never referred to
  bool operator==(const ClassType&) const = default;
  int MemberIndex(std::string_view member) const;
};

/// A value held in a member declared as a plain object: none, or one of the five kinds a store keeps.
using Boxed = std::variant<std::monostate, int32_t, bool, std::string, float, int64_t>;

using TypeId = uint32_t;
using NodeId = uint32_t;

/// One value: null, a primitive, a string, or a class record or array of the document.
class Value {
 public:
  enum class Kind : uint8_t { Null, Primitive, String, Object, Array };

  Value() = default;
  static Value Null() { return {}; }
  static Value Bool(bool b) { return Raw(PrimitiveType::Boolean, b ? 1 : 0); }
  static Value Byte(uint8_t v) { return Raw(PrimitiveType::Byte, v); }
  static Value SByte(int8_t v) { return Raw(PrimitiveType::SByte, static_cast<uint64_t>(int64_t{v})); }
  static Value Int16(int16_t v) { return Raw(PrimitiveType::Int16, static_cast<uint64_t>(int64_t{v})); }
  static Value UInt16(uint16_t v) { return Raw(PrimitiveType::UInt16, v); }
  static Value Int32(int32_t v) { return Raw(PrimitiveType::Int32, static_cast<uint64_t>(int64_t{v})); }
  static Value UInt32(uint32_t v) { return Raw(PrimitiveType::UInt32, v); }
  static Value Int64(int64_t v) { return Raw(PrimitiveType::Int64, static_cast<uint64_t>(v)); }
  static Value UInt64(uint64_t v) { return Raw(PrimitiveType::UInt64, v); }
  static Value Single(float v);
  static Value Double(double v);
  /// A UTF-16 code unit outside the surrogate range.
  static Value Char(char16_t v) { return Raw(PrimitiveType::Char, v); }
  static Value TimeSpan(int64_t ticks) { return Raw(PrimitiveType::TimeSpan, static_cast<uint64_t>(ticks)); }
  /// The runtime's 64-bit DateTime word: ticks in the low 62 bits, the kind in the top two.
  static Value DateTime(uint64_t word) { return Raw(PrimitiveType::DateTime, word); }
  static Value Raw(PrimitiveType t, uint64_t bits) {
    Value v;
    v.kind_ = Kind::Primitive;
    v.primitive_ = t;
    v.bits_ = bits;
    return v;
  }
  static Value OfString(uint32_t index) { return Ref(Kind::String, index); }
  static Value OfNode(Kind k, NodeId id) { return Ref(k, id); }

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  bool Is(PrimitiveType t) const { return kind_ == Kind::Primitive && primitive_ == t; }
  PrimitiveType primitive() const { return primitive_; }
  /// The raw bits of a primitive (sign-extended for signed kinds; IEEE bits for floats).
  uint64_t bits() const { return bits_; }
  /// The string, object or array index.
  uint32_t index() const { return static_cast<uint32_t>(bits_); }

  bool AsBool() const { return bits_ != 0; }
  int64_t AsSigned() const { return static_cast<int64_t>(bits_); }
  float AsSingle() const;
  double AsDouble() const;

  bool operator==(const Value& o) const {
    return kind_ == o.kind_ && primitive_ == o.primitive_ && bits_ == o.bits_;
  }

 private:
  static Value Ref(Kind k, uint32_t i) {
    Value v;
    v.kind_ = k;
    v.bits_ = i;
    return v;
  }
  Kind kind_ = Kind::Null;
  PrimitiveType primitive_{};  // all bits zero: null
  uint64_t bits_ = 0;
};

/// A graph of records with one root. Build one and hand it to Write, or get one from Read.
class Document {
 public:
  /// Interns a type: an equal type gives the same id.
  TypeId AddType(ClassType type);
  const ClassType& Type(TypeId id) const { return types_[id]; }
  size_t TypeCount() const { return types_.size(); }

  /// A new class record of `type` with every member null.
  NodeId NewObject(TypeId type);
  /// A new array of `length` elements declared as `element`, every element null.
  NodeId NewArray(const MemberType& element, uint32_t length);
  /// A string value (equal strings are written once and referred to afterwards).
  Value NewString(std::string_view text);
  /// A Decimal, kept as the invariant text the stream carries ("12.345").
  Value NewDecimal(std::string_view text);

  bool IsObject(NodeId n) const { return n < nodes_.size() && !nodes_[n].array; }
  bool IsArray(NodeId n) const { return n < nodes_.size() && nodes_[n].array; }
  size_t NodeCount() const { return nodes_.size(); }
  TypeId TypeOf(NodeId object) const { return nodes_[object].type; }
  const MemberType& ElementType(NodeId array) const { return elementTypes_[nodes_[array].type]; }
  /// The array's declared length; elements past Items().size() are null.
  uint32_t Length(NodeId array) const { return nodes_[array].length; }

  /// The members of an object or the stored elements of an array.
  std::span<const Value> Items(NodeId n) const { return {values_.data() + nodes_[n].first, nodes_[n].count}; }
  std::span<Value> Items(NodeId n) { return {values_.data() + nodes_[n].first, nodes_[n].count}; }
  void Set(NodeId n, uint32_t i, Value v) { Items(n)[i] = v; }
  /// The member called `name`, or nullptr when the type has none.
  const Value* Field(NodeId object, std::string_view name) const;

  std::string_view Text(const Value& v) const { return strings_[v.index()]; }
  std::string_view Text(uint32_t index) const { return strings_[index]; }
  size_t StringCount() const { return strings_.size(); }

  Value Root() const { return root_; }
  void SetRoot(Value v) { root_ = v; }

  /// Readers build nodes from pieces they have already checked.
  NodeId AddObjectWith(TypeId type, std::span<const Value> members);
  NodeId AddArrayWith(const MemberType& element, uint32_t length, std::span<const Value> items);
  void Reserve(size_t nodes, size_t values);

 private:
  struct Node {
    bool array = false;
    uint32_t type = 0;  // TypeId of an object, element type index of an array
    uint32_t first = 0, count = 0, length = 0;
  };
  uint32_t ElementTypeIndex(const MemberType& t);

  std::vector<ClassType> types_;
  std::vector<MemberType> elementTypes_;
  std::vector<Node> nodes_;
  std::vector<Value> values_;
  std::vector<std::string> strings_;
  Value root_;
};

/// The library as the runtime records it: our simple name grows the version, culture and key token
/// that an assembly of that name carries; the runtime's own library stays empty.
std::string LibraryDisplayName(std::string_view library);
/// True when a recorded library is ours, by its whole name (version, culture and key included).
inline bool SameLibrary(std::string_view recorded, std::string_view ours) {
  return LibraryDisplayName(recorded) == LibraryDisplayName(ours);
}
/// The runtime's name of a generic type over our types: `System.Collections.Generic.List`1` with
/// ["CardSave"] gives "System.Collections.Generic.List`1[[CardSave, Zonehold, Version=...]]".
std::string GenericName(std::string_view generic, std::initializer_list<std::string_view> gameArguments,
                        std::string_view library = kGameLibrary);

}  // namespace engine::nrbf
