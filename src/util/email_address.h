#pragma once

#include <QString>

namespace EmailAddress {

// The address test every form that asks for an e-mail applies: a local part, the at sign and a
// domain (dotted labels ending in two letters or more, or four digit groups in square brackets).
bool isValid(const QString& text);

}  // namespace EmailAddress
