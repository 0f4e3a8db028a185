#include "framework/util/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zonehold {

std::string NumberFormat::ZeroPadded(int64_t value, int digits) {
  // Through the unsigned magnitude, so the smallest int64 has its digits too.
  uint64_t magnitude = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string s = std::to_string(magnitude);
  if (digits > 64) digits = 64;
  if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<size_t>(digits) - s.size(), '0');
  if (value < 0) s.insert(s.begin(), '-');
  return s;
}

std::string NumberFormat::General(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
  std::string out = buf;
  // "%G" writes at least two exponent digits ("1E+07"), as the runtime the game was made for does.
  if (out == "-0") out = "0";
  return out;
}

std::string NumberFormat::Format(double value, int decimals, bool fixed, int significant) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (decimals < 0) decimals = 0;
  if (decimals > 15) decimals = 15;
  bool negative = std::signbit(value);
  // Shortest faithful digits: d.ddd...e±x with `significant` digits.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(value));
  std::string mant;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') mant += *p;
  int exp = *p == 'e' ? std::atoi(p + 1) : 0;
  // Digits of the integer part and of the fraction: value = 0.mant * 10^(exp + 1).
  int pointAt = exp + 1;  // digits of mant before the point (may be <= 0 or > size)
  std::string intDigits, fracDigits;
  for (int i = 0; i < pointAt; ++i) intDigits += i < static_cast<int>(mant.size()) ? mant[i] : '0';
  for (int i = pointAt; i < static_cast<int>(mant.size()); ++i) {
    if (i < 0) continue;
    fracDigits += mant[i];
  }
  if (pointAt < 0) fracDigits = std::string(static_cast<size_t>(-pointAt), '0') + mant;
  // Round half away from zero at `decimals`.
  std::string all = intDigits + fracDigits;
  size_t keep = intDigits.size() + static_cast<size_t>(decimals);
  bool roundUp = all.size() > keep && all[keep] >= '5';
  all.resize(std::max(all.size(), keep), '0');
  all.resize(keep);
  if (roundUp) {
    int i = static_cast<int>(all.size()) - 1;
    for (; i >= 0 && all[i] == '9'; --i) all[i] = '0';
    if (i >= 0) ++all[i];
    else {
      all.insert(all.begin(), '1');
      intDigits.insert(intDigits.begin(), '0');  // one more integer digit
    }
  }
  std::string ip = all.substr(0, intDigits.size());
  std::string fp = all.substr(intDigits.size());
  size_t nz = ip.find_first_not_of('0');
  if (nz == std::string::npos) ip.clear();
  else ip.erase(0, nz);
  if (!fixed)
    while (!fp.empty() && fp.back() == '0') fp.pop_back();
  bool isZero = ip.empty() && fp.find_first_not_of('0') == std::string::npos;
  if (fixed && ip.empty()) ip.push_back('0');
  std::string s = (negative && !isZero) ? "-" : "";
  s += ip;
  if (!fp.empty()) {
    s += '.';
    s += fp;
  }
  return s;
}

}  // namespace zonehold
