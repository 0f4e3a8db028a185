/*
 * Builds and reads the graph behind a save stream as indexes into flat tables. Adding an object or
 * array appends its values as one unbroken run in `values_` and a node that records where the run
 * starts and how long it is; the node's position is its id. Types and element types are looked up
 * before being added, so equal ones share an index, while strings are appended each time. Ids stay
 * good as the tables grow, but pointers and spans into `values_` do not.
 */
#include "engine/nrbf/Document.h"

#include <cstring>

#include "engine/nrbf/Utf8.h"

namespace engine::nrbf {

const char* PrimitiveName(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
  }
  return "?";
}

bool IsPrimitive(uint8_t code) { return code >= 1 && code <= 16 && code != 4; }

// Keeps the exact bit pattern, so 1.0f is held as 0x3F800000. Equality of values therefore
// compares bits: 0.0f and -0.0f differ, and a NaN equals one with the same bits.
Value Value::Single(float v) {
  uint32_t b;
  std::memcpy(&b, &v, 4);
  return Raw(PrimitiveType::Single, b);
}

Value Value::Double(double v) {
  uint64_t b;
  std::memcpy(&b, &v, 8);
  return Raw(PrimitiveType::Double, b);
}

float Value::AsSingle() const {
  uint32_t b = static_cast<uint32_t>(bits_);
  float f;
  std::memcpy(&f, &b, 4);
  return f;
}

double Value::AsDouble() const {
  double d;
  std::memcpy(&d, &bits_, 8);
  return d;
}

int ClassType::MemberIndex(std::string_view member) const {
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i].name == member) return static_cast<int>(i);
  return -1;
}

// The whole type is compared, members and `valueType` included, so two types of one name with
// different members get separate ids.
TypeId Document::AddType(ClassType type) {
  for (size_t i = 0; i < types_.size(); ++i)
    if (types_[i] == type) return static_cast<TypeId>(i);
  types_.push_back(std::move(type));
  return static_cast<TypeId>(types_.size() - 1);
}

uint32_t Document::ElementTypeIndex(const MemberType& t) {
  for (size_t i = 0; i < elementTypes_.size(); ++i)
    if (elementTypes_[i] == t) return static_cast<uint32_t>(i);
  elementTypes_.push_back(t);
  return static_cast<uint32_t>(elementTypes_.size() - 1);
}

NodeId Document::NewObject(TypeId type) {
  Node n;
  n.type = type;
  n.first = static_cast<uint32_t>(values_.size());
  n.count = static_cast<uint32_t>(types_[type].members.size());
  for (uint32_t i = 0; i < n.count; ++i) values_.emplace_back();  // records are small: cheaper than resize
  nodes_.push_back(n);
  return static_cast<NodeId>(nodes_.size() - 1);
}

NodeId Document::NewArray(const MemberType& element, uint32_t length) {
  Node n;
  n.array = true;
  n.type = ElementTypeIndex(element);
  n.first = static_cast<uint32_t>(values_.size());
  n.count = n.length = length;
  values_.resize(values_.size() + length);
  nodes_.push_back(n);
  return static_cast<NodeId>(nodes_.size() - 1);
}

// `members` must give one value per member of the type, in declared order, because Field turns a
// member's position straight into an offset. The span must not point into this document's own
// values, which the insert may move.
NodeId Document::AddObjectWith(TypeId type, std::span<const Value> members) {
  Node n;
  n.type = type;
  n.first = static_cast<uint32_t>(values_.size());
  n.count = static_cast<uint32_t>(members.size());
  values_.insert(values_.end(), members.begin(), members.end());
  nodes_.push_back(n);
  return static_cast<NodeId>(nodes_.size() - 1);
}

// `items` may be shorter than `length`: 3 items with a length of 1000 store 3 values, and only
// those 3 can be reached through Items or Set.
NodeId Document::AddArrayWith(const MemberType& element, uint32_t length, std::span<const Value> items) {
  Node n;
  n.array = true;
  n.type = ElementTypeIndex(element);
  n.first = static_cast<uint32_t>(values_.size());
  n.count = static_cast<uint32_t>(items.size());
  n.length = length;
  values_.insert(values_.end(), items.begin(), items.end());
  nodes_.push_back(n);
  return static_cast<NodeId>(nodes_.size() - 1);
}

void Document::Reserve(size_t nodes, size_t values) {
  nodes_.reserve(nodes);
  values_.reserve(values);
}

Value Document::NewString(std::string_view text) {
  // Only well-formed UTF-8 reaches a stream: the peer runtime's formatter could not read it back.
  if (IsValidUtf8(text))
    strings_.emplace_back(text);
  else
    strings_.push_back(RepairUtf8(text));
  return Value::OfString(static_cast<uint32_t>(strings_.size() - 1));
}

// The bits hold the index of the text, not a number, so Text() reads a Decimal as it does a
// string.
Value Document::NewDecimal(std::string_view text) {
  return Value::Raw(PrimitiveType::Decimal, NewString(text).index());
}

// `object` must be a class record, since an array's `type` indexes another table. The pointer
// holds only until the next node is added.
const Value* Document::Field(NodeId object, std::string_view name) const {
  int i = types_[nodes_[object].type].MemberIndex(name);
  return i < 0 ? nullptr : &values_[nodes_[object].first + static_cast<uint32_t>(i)];
}

// A comma marks a name that is already full; it passes unchanged, so short and full forms compare
// equal in SameLibrary.
std::string LibraryDisplayName(std::string_view library) {
  if (library.empty() || library.find(',') != std::string_view::npos) return std::string(library);
  return std::string(library) + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}

// Each argument gets its own brackets inside the outer pair: "A" and "B" give `[[A, <library>],[B,
// <library>]]` after the generic's name.
std::string GenericName(std::string_view generic, std::initializer_list<std::string_view> gameArguments,
                        std::string_view library) {
  std::string out(generic);
  out += '[';
  bool first = true;
  for (std::string_view a : gameArguments) {
    if (!first) out += ',';
    first = false;
    out += '[';
    out += a;
    out += ", ";
    out += LibraryDisplayName(library);
    out += ']';
  }
  out += ']';
  return out;
}

}  // namespace engine::nrbf
