/*
 * Builds the payment code as a chain of id, length and value objects and closes it with a
 * checksum. The payee's name, city and transaction id are first folded to upper-case ASCII and
 * then cut, so in those values one character is one byte. Each value goes through the same
 * wrapper, which nests for the compound objects 26 and 62. The checksum comes last because it
 * covers every byte before it.
 */
#include "features/payment/helpers/pix_payload_helper.h"

#include <QList>

#include <cmath>

namespace {

// Returns 0 for a character to drop. A letter written as base plus combining accent comes out the
// same as the composed one: the base passes as ASCII and the accent falls to the default.
char32_t folded(char32_t c) {
    switch (c) {
        case U'á':
        case U'à':
        case U'ã':
        case U'â':
        case U'ä':
            return U'a';
        case U'é':
        case U'è':
        case U'ê':
        case U'ë':
            return U'e';
        case U'í':
        case U'ì':
        case U'î':
        case U'ï':
            return U'i';
        case U'ó':
        case U'ò':
        case U'õ':
        case U'ô':
        case U'ö':
            return U'o';
        case U'ú':
        case U'ù':
        case U'û':
        case U'ü':
            return U'u';
        case U'ç':
            return U'c';
        case U'ñ':
            return U'n';
        case U'Á':
        case U'À':
        case U'Ã':
        case U'Â':
        case U'Ä':
            return U'A';
        case U'É':
        case U'È':
        case U'Ê':
        case U'Ë':
            return U'E';
        case U'Í':
        case U'Ì':
        case U'Î':
        case U'Ï':
            return U'I';
        case U'Ó':
        case U'Ò':
        case U'Õ':
        case U'Ô':
        case U'Ö':
            return U'O';
        case U'Ú':
        case U'Ù':
        case U'Û':
        case U'Ü':
            return U'U';
        case U'Ç':
            return U'C';
        case U'Ñ':
            return U'N';
        default:
            return c <= 127 ? c : 0;
    }
}

}  // namespace

QString PixPayloadHelper::_asciiSafe(const QString& text) {
    QString out;
    for (char32_t c : text.toUcs4()) {
        const char32_t plain = folded(c);
        // A real NUL also folds to 0, so the second test keeps it apart from a dropped character.
        if (plain != 0 || c == 0) out.append(QChar(static_cast<char16_t>(plain)));
    }
    return out.toUpper();
}

QString PixPayloadHelper::_trim(const QString& text, int max) {
    const QString trimmed = text.trimmed();
    return trimmed.size() > max ? trimmed.left(max) : trimmed;
}

// For example, id "58" with "BR" gives "5802BR".
QByteArray PixPayloadHelper::_field(const char* id, const QByteArray& value) {
    return QByteArray(id) + QByteArray::number(value.size()).rightJustified(2, '0') + value;
}

QString PixPayloadHelper::_formatValor(double valor) {
    // Writing amount × 100 with two decimals first turns 1.15 × 100 = 114.999… back into 115.
    const double hundredths = QString::number(valor * 100.0, 'f', 2).toDouble();
    // An amount of 0.999 becomes 99.9 hundredths and then 99 cents, so it is written "0.99", not
    // rounded up.
    const qint64 cents = static_cast<qint64>(std::floor(hundredths));
    // The cents are padded to two digits; without that 1.05 would read "1.5".
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString PixPayloadHelper::_crc16(const QByteArray& bytes) {
    quint16 crc = 0xFFFF;
    for (char byte : bytes) {
        // The register shifts left and tests its top bit, so each byte enters in the upper half.
        crc ^= static_cast<quint16>(static_cast<quint8>(byte) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<quint16>((crc << 1) ^ 0x1021)
                                 : static_cast<quint16>(crc << 1);
    }
    return QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
}

QString PixPayloadHelper::gerar(const QString& chave, const QString& cidade, const QString& nome,
                                const QString& txid, double valor) {
    // Folding comes before the cut, so dropped characters do not use up the 25 places.
    const QString name = _trim(_asciiSafe(nome), 25);
    const QString city = _trim(_asciiSafe(cidade), 15);
    const QString id = _trim(_asciiSafe(txid.isEmpty() ? QStringLiteral("***") : txid), 25);

    QByteArray code = _field("00", "01");
    // The inner objects are complete before the outer length is taken: the first is 18 bytes, and
    // an 11-byte key adds 15, so the outer object starts "2633".
    code += _field("26", _field("00", "BR.GOV.BCB.PIX") + _field("01", chave.toUtf8()));
    code += _field("52", "0000");
    code += _field("53", "986");
    // The finite test also keeps out infinity, which would pass the comparison with 0.
    if (std::isfinite(valor) && valor > 0) code += _field("54", _formatValor(valor).toUtf8());
    code += _field("58", "BR");
    code += _field("59", name.toUtf8());
    code += _field("60", city.toUtf8());
    code += _field("62", _field("05", id.toUtf8()));
    // The checksum covers its own id and length, so these are added by hand before it is worked
    // out; its length is always four.
    code += "6304";
    return QString::fromUtf8(code) + _crc16(code);
}
