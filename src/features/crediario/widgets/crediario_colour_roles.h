#pragma once

// The roles of the credit screens' amounts: money in and paid is green, owed red, interest orange,
// the cash register's colours of meaning.
namespace CrediarioRoles {

inline constexpr const char* green = "caixaGreenText";
inline constexpr const char* red = "caixaRedText";
inline constexpr const char* orange = "caixaOrangeText";

}  // namespace CrediarioRoles
