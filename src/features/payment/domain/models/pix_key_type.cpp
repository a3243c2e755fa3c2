/*
 * Maps the kinds of PIX key to and from their index, their name and their label. The enum's
 * numeric values are themselves the index, so renumbering them would change the meaning of stored
 * data, and count must grow with them. fromName compares against nameOf, which keeps both
 * directions in agreement.
 */
#include "features/payment/domain/models/pix_key_type.h"

#include <algorithm>

namespace PixKeyTypes {

PixKeyType fromIndex(qint64 index) {
    // Clamping to 0 through 4 keeps the cast on a declared kind: -3 gives cpf and 9 gives evp.
    return static_cast<PixKeyType>(std::clamp<qint64>(index, 0, count - 1));
}

int indexOf(PixKeyType type) {
    return static_cast<int>(type);
}

QString nameOf(PixKeyType type) {
    switch (type) {
        case PixKeyType::cpf:
            return QStringLiteral("cpf");
        case PixKeyType::cnpj:
            return QStringLiteral("cnpj");
        case PixKeyType::email:
            return QStringLiteral("email");
        case PixKeyType::telefone:
            return QStringLiteral("telefone");
        case PixKeyType::evp:
            break;
    }
    return QStringLiteral("evp");
}

PixKeyType fromName(const QString& name) {
    // The random key is left out of the list because the last return yields it anyway. A new kind
    // has to be added here, or its name would be read as evp.
    for (PixKeyType type :
         {PixKeyType::cpf, PixKeyType::cnpj, PixKeyType::email, PixKeyType::telefone})
        if (name == nameOf(type)) return type;
    return PixKeyType::evp;
}

QString labelOf(PixKeyType type) {
    switch (type) {
        case PixKeyType::cpf:
            return QStringLiteral("CPF");
        case PixKeyType::cnpj:
            return QStringLiteral("CNPJ");
        case PixKeyType::email:
            return QStringLiteral("E-mail");
        case PixKeyType::telefone:
            return QStringLiteral("Telefone");
        case PixKeyType::evp:
            break;
    }
    return QStringLiteral("Chave Aleatória");
}

QString toString(PixKeyType type) {
    return QStringLiteral("PixKeyType.") + nameOf(type);
}

}  // namespace PixKeyTypes
