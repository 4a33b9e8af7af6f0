#pragma once
// An exact amount of balance data that never fails: Add, Subtract and
// Multiply change the coin and return it, and any failure along the way (an
// argument that does not convert, a result beyond the decimal's range) leaves
// the coin at MAX_LIMIT. Results below the range are not clamped: MAX_LIMIT
// plus 1 is 10^27 + 1. The operators + and - are the unprotected arithmetic
// and throw std::overflow_error.

#include <any>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "core/numbers/decimal.h"

namespace MyCurrency {

class Coin {
 public:
  // 10^27, the value of every failed operation.
  static constexpr Decimal MAX_LIMIT = Decimal::FromParts(false, 0x33b2e3c, 0x9fd0803ce8000000, 0);

  Coin() = default;
  explicit Coin(int value) : m_value(value) {}
  explicit Coin(std::int64_t value) : m_value(value) {}
  explicit Coin(const Decimal& value) : m_value(value) {}
  // 15 significant digits; MAX_LIMIT when the double does not convert.
  explicit Coin(double value);

  const Decimal& Value() const { return m_value; }

  // Floats convert with 7 significant digits, doubles with 15.
  Coin& Add(float value);
  Coin& Add(double value);
  Coin& Add(int value);
  Coin& Add(std::int64_t value);
  Coin& Add(const Coin& value);
  Coin& Add(const Decimal& value);

  Coin& Subtract(double value);
  Coin& Subtract(float value);
  Coin& Subtract(int value);
  Coin& Subtract(std::int64_t value);
  Coin& Subtract(const Coin& value);
  Coin& Subtract(const Decimal& value);

  Coin& Multiply(std::int64_t value);
  Coin& Multiply(const Decimal& value);
  Coin& Multiply(const Coin& value);
  Coin& Multiply(int value);
  Coin& Multiply(float value);

  friend Coin operator+(const Coin& a, const Coin& b) { return Coin(a.m_value + b.m_value); }
  friend Coin operator-(const Coin& a, const Coin& b) { return Coin(a.m_value - b.m_value); }

  friend bool operator==(const Coin& a, const Coin& b) { return a.m_value == b.m_value; }
  friend std::weak_ordering operator<=>(const Coin& a, const Coin& b) { return a.m_value <=> b.m_value; }
  int CompareTo(const Coin& other) const;
  // The object must hold a Coin; anything else throws std::bad_any_cast.
  int CompareTo(const std::any& other) const;
  bool Equals(const Coin& other) const { return *this == other; }
  std::size_t GetHashCode() const { return m_value.Hash(); }

  std::string ToString() const { return m_value.ToString(); }
  std::string ToStringInCurrency() const;
  std::string ToPercentage() const;
  void ResetValue() { m_value = Decimal(); }

 private:
  // m_value = operation(m_value, argument as decimal), or MAX_LIMIT when that fails.
  template <class T, class Operation>
  Coin& Change(const T& argument, Operation operation);

  Decimal m_value;
};

std::ostream& operator<<(std::ostream& os, const Coin& coin);

}  // namespace MyCurrency

template <>
struct std::hash<MyCurrency::Coin> {
  std::size_t operator()(const MyCurrency::Coin& coin) const noexcept { return coin.GetHashCode(); }
};
