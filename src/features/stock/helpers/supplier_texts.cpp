/*
 * Formats a supplier's document number, address and avatar letter for display, from plain strings
 * and without any state.
 */
#include "features/stock/helpers/supplier_texts.h"

QString SupplierTexts::formatDocument(const QString& document) {
    QString digits;
    // Only ASCII digits are kept, so marks and spaces do not count toward the length.
    // "123.456.789-01" and "12345678901" both come out as "123.456.789-01".
    for (const QChar c : document)
        if (c >= u'0' && c <= u'9') digits.append(c);
    if (digits.size() == 11)
        return digits.left(3) + u'.' + digits.mid(3, 3) + u'.' + digits.mid(6, 3) + u'-' +
               digits.mid(9, 2);
    if (digits.size() == 14)
        return digits.left(2) + u'.' + digits.mid(2, 3) + u'.' + digits.mid(5, 3) + u'/' +
               digits.mid(8, 4) + u'-' + digits.mid(12, 2);
    return document;
}

QString SupplierTexts::composedAddress(const QString& logradouro, const QString& numero,
                                       const QString& complemento, const QString& bairro,
                                       const QString& cidade, const QString& cep) {
    QStringList parts;
    // The order of this list is the order of the address. A part of blanks only is dropped, so no
    // doubled comma appears.
    for (const QString* part : {&logradouro, &numero, &complemento, &bairro, &cidade, &cep}) {
        const QString trimmed = part->trimmed();
        if (!trimmed.isEmpty()) parts.append(trimmed);
    }
    return parts.join(QStringLiteral(", "));
}

QString SupplierTexts::initial(const QString& name) {
    if (name.isEmpty()) return QStringLiteral("?");
    return name.left(1).toUpper();
}
