#pragma once

class QString;
struct PhoneValid;

// The phone-number check on libphonenumber. It lives in a module of its own (quellix_phone),
// beside the program, that CustomValidator loads at the first check: the library and what it
// brings (protobuf, abseil) are not needed to start.
namespace PhoneNumberCheck {

// The module's file name without "lib" and ".so" (as QLibrary takes it), and its entry point:
// `void quellixCheckPhone(const QString* number, PhoneValid* result)`.
inline constexpr const char* moduleName = "quellix_phone";
inline constexpr const char* entryPoint = "quellixCheckPhone";

}  // namespace PhoneNumberCheck
