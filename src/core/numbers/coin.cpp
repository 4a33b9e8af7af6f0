/*
 * Implements the coin's arithmetic through one funnel: each Add, Subtract and Multiply hands its
 * argument and a plain operation to Change, which converts the argument with the AsDecimal
 * overload for its type and applies the operation. A failure is caught there and becomes
 * MAX_LIMIT, so callers of these methods need no error handling. Text output is left to
 * CurrencyConverter or to the decimal itself.
 */
#include "core/numbers/coin.h"

#include <exception>
#include <ostream>

#include "core/numbers/currency_converter.h"

namespace MyCurrency {
namespace {

// The overload fixes the precision: a float goes through FromFloat and is not widened to double
// first, which would keep digits of its binary error.
Decimal AsDecimal(float value) { return Decimal::FromFloat(value); }
Decimal AsDecimal(double value) { return Decimal::FromDouble(value); }
Decimal AsDecimal(int value) { return Decimal(value); }
Decimal AsDecimal(std::int64_t value) { return Decimal(value); }
Decimal AsDecimal(const Decimal& value) { return value; }
Decimal AsDecimal(const Coin& value) { return value.Value(); }

Decimal Plus(const Decimal& a, const Decimal& b) { return a + b; }
Decimal Minus(const Decimal& a, const Decimal& b) { return a - b; }
Decimal Times(const Decimal& a, const Decimal& b) { return a * b; }

}  // namespace

Coin::Coin(double value) {
  try {
    m_value = Decimal::FromDouble(value);
  } catch (const std::exception&) {
    m_value = MAX_LIMIT;
  }
}

template <class T, class Operation>
Coin& Coin::Change(const T& argument, Operation operation) {
  // Converting the argument is inside the try too, so an infinite factor gives MAX_LIMIT even on a
  // coin of 0. A failed Subtract also ends at MAX_LIMIT, not at a low value.
  try {
    m_value = operation(m_value, AsDecimal(argument));
  } catch (const std::exception&) {
    m_value = MAX_LIMIT;
  }
  return *this;
}

Coin& Coin::Add(float value) { return Change(value, Plus); }
Coin& Coin::Add(double value) { return Change(value, Plus); }
Coin& Coin::Add(int value) { return Change(value, Plus); }
Coin& Coin::Add(std::int64_t value) { return Change(value, Plus); }
Coin& Coin::Add(const Coin& value) { return Change(value, Plus); }
Coin& Coin::Add(const Decimal& value) { return Change(value, Plus); }

Coin& Coin::Subtract(double value) { return Change(value, Minus); }
Coin& Coin::Subtract(float value) { return Change(value, Minus); }
Coin& Coin::Subtract(int value) { return Change(value, Minus); }
Coin& Coin::Subtract(std::int64_t value) { return Change(value, Minus); }
Coin& Coin::Subtract(const Coin& value) { return Change(value, Minus); }
Coin& Coin::Subtract(const Decimal& value) { return Change(value, Minus); }

Coin& Coin::Multiply(std::int64_t value) { return Change(value, Times); }
Coin& Coin::Multiply(const Decimal& value) { return Change(value, Times); }
Coin& Coin::Multiply(const Coin& value) { return Change(value, Times); }
Coin& Coin::Multiply(int value) { return Change(value, Times); }
Coin& Coin::Multiply(float value) { return Change(value, Times); }

int Coin::CompareTo(const Coin& other) const {
  const std::weak_ordering order = *this <=> other;
  // Reduces the ordering to exactly -1, 0 or 1.
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int Coin::CompareTo(const std::any& other) const { return CompareTo(std::any_cast<const Coin&>(other)); }

std::string Coin::ToStringInCurrency() const { return CurrencyConverter::FormatNumberCurrency(m_value); }

std::string Coin::ToPercentage() const { return CurrencyConverter::ToPercentage(m_value); }

// Prints the plain decimal, not the short form with a suffix.
std::ostream& operator<<(std::ostream& os, const Coin& coin) { return os << coin.ToString(); }

}  // namespace MyCurrency
