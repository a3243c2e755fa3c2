#pragma once

#include <QString>

// The kind of a PIX key. The store keeps the index, the server the name.
enum class PixKeyType { cpf = 0, cnpj = 1, email = 2, telefone = 3, evp = 4 };

namespace PixKeyTypes {

inline constexpr int count = 5;

// The kind at a stored index, clamped into the valid range.
PixKeyType fromIndex(qint64 index);
int indexOf(PixKeyType type);
// "cpf", "cnpj", "email", "telefone", "evp".
QString nameOf(PixKeyType type);
// The server's name; anything not known (other case included) is a random key.
PixKeyType fromName(const QString& name);
// "CPF", "CNPJ", "E-mail", "Telefone", "Chave Aleatória".
QString labelOf(PixKeyType type);
// "PixKeyType." + the name.
QString toString(PixKeyType type);

}  // namespace PixKeyTypes
