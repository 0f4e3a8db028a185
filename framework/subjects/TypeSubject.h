#pragma once
// The kinds of a game subject: one bit per kind, combined as masks.
namespace zonehold {

enum class TypeSubject : int {
  Not = 0,
  Prop = 1,
  House = 2,
  Unit = 4,
  Other = 8,
  Res = 16,
  Hero = 32,
};

constexpr TypeSubject operator|(TypeSubject a, TypeSubject b) {
  return static_cast<TypeSubject>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr TypeSubject operator&(TypeSubject a, TypeSubject b) {
  return static_cast<TypeSubject>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr TypeSubject operator~(TypeSubject a) { return static_cast<TypeSubject>(~static_cast<int>(a)); }

/// Every kind, in ascending order.
inline constexpr TypeSubject kEveryTypeSubject[] = {TypeSubject::Prop,  TypeSubject::House, TypeSubject::Unit,
                                                    TypeSubject::Other, TypeSubject::Res,   TypeSubject::Hero};

/// True when every bit of `key` lies in `mask`.
constexpr bool MaskHolds(TypeSubject mask, TypeSubject key) { return (key & ~mask) == TypeSubject::Not; }

}  // namespace zonehold
