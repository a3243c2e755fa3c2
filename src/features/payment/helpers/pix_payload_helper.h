#pragma once

#include <QByteArray>
#include <QString>

// The PIX copy-and-paste payment code (BR Code) of a fixed amount, built on this PC from the
// restaurant's PIX data. Pure: every input gives a code.
class PixPayloadHelper final {
public:
    PixPayloadHelper() = delete;

    // The complete code, its CRC included. An amount of 0 or less (or not a number) leaves the
    // amount out, so the payer types it.
    static QString gerar(const QString& chave, const QString& cidade, const QString& nome,
                         const QString& txid, double valor);

    // Accented Latin letters to their plain letter, every other non-ASCII character dropped, then
    // upper case: bank apps reject names outside ASCII.
    static QString _asciiSafe(const QString& text);
    // Trimmed, then cut to `max` characters (counted after folding).
    static QString _trim(const QString& text, int max);
    // One data object: id, the value's length in UTF-8 bytes (two digits at least), the value.
    static QByteArray _field(const char* id, const QByteArray& value);
    // The amount with two decimals, the fraction of a cent dropped once float noise is absorbed.
    static QString _formatValor(double valor);
    // CRC-16/CCITT-FALSE of the bytes, four upper-case hexadecimal digits.
    static QString _crc16(const QByteArray& bytes);
};
