/*
 * Builds the NFC-e block and the test-environment warning as printer text. The QR code is drawn as
 * bytes first and then carried as characters between the text above and below it, so one string
 * holds both. Centring and rules come from ReceiptBuilder, which keeps them equal to the receipt's
 * own.
 */
#include "features/print_template/helpers/fiscal_receipt_helper.h"

#include "features/print_template/helpers/receipt_builder.h"
#include "util/qr_code.h"

namespace FiscalReceiptLines {

// Every module of the code is a square of this many printer dots, whatever the paper.
constexpr int dotsPerModule = 6;

bool present(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

}  // namespace FiscalReceiptLines

QString FiscalReceiptHelper::_center(const QString& text, int width) {
    return ReceiptBuilder::_center(text, width);
}

QString FiscalReceiptHelper::_sepDouble(int width) {
    return ReceiptBuilder::_sepDouble(width);
}

// Adds a group to the current line while it still fits, counting the space before it. A key of 44
// characters at width 32 gives six groups (29 characters), since a seventh would need 34, then the
// other five.
QStringList FiscalReceiptHelper::_wrapChave(const QString& key, int width) {
    QStringList lines;
    QString current;
    for (qsizetype at = 0; at < key.size(); at += 4) {
        const QString group = key.mid(at, 4);
        const QString candidate = current.isEmpty() ? group : current + QLatin1Char(' ') + group;
        if (candidate.size() > width) {
            // An empty line is never emitted, even for a width below one group.
            if (!current.isEmpty()) lines.append(current);
            current = group;
        } else {
            current = candidate;
        }
    }
    if (!current.isEmpty()) lines.append(current);
    return lines;
}

std::optional<QByteArray> FiscalReceiptHelper::_qrCodeEscPosBytes(const QString& text) {
    const std::optional<QrCode> code = QrCode::encodeBytes(text.toUtf8());
    if (!code) return std::nullopt;
    const int modules = code->size();
    const int d = modules * FiscalReceiptLines::dotsPerModule;
    // Bytes per dot row, rounded up: 25 modules make 150 dots, so 19 bytes, whose last two bits
    // stay blank.
    const int r = (d + 7) / 8;
    QByteArray out;
    out.reserve(12 + qsizetype(r) * d);
    out.append("\x1B\x61\x01", 3);
    // The length is given because the command ends in a zero byte, which a plain C string would
    // lose.
    out.append("\x1D\x76\x30\x00", 4);
    // Row width in bytes, then height in dots, each low byte first: 19 goes out as 0x13 0x00 and
    // 150 as 0x96 0x00.
    out.append(char(r & 0xFF));
    out.append(char((r >> 8) & 0xFF));
    out.append(char(d & 0xFF));
    out.append(char((d >> 8) & 0xFF));
    QByteArray row(r, '\0');
    for (int y = 0; y < d; ++y) {
        // The six dot rows of one module row are the same: build one, append it.
        if (y % FiscalReceiptLines::dotsPerModule == 0) {
            // Only dark dots are set below, so bits of the module row before must be cleared.
            row.fill('\0');
            const int moduleRow = y / FiscalReceiptLines::dotsPerModule;
            // The highest bit is the leftmost dot: dot 0 sets 0x80 of byte 0, dot 9 sets 0x40 of
            // byte 1.
            for (int c = 0; c < d; ++c)
                if (code->isDark(moduleRow, c / FiscalReceiptLines::dotsPerModule))
                    row[c / 8] = char(row[c / 8] | (0x80 >> (c % 8)));
        }
        out.append(row);
    }
    // Without this the printer would go on centring the text that follows.
    out.append("\x1B\x61\x00", 3);
    return out;
}

std::optional<QString> FiscalReceiptHelper::buildFiscalBlock(const FiscalReceiptData& status,
                                                             int width) {
    using FiscalReceiptLines::present;
    QString qrPart;
    if (present(status.qrCodeUrl)) {
        const std::optional<QByteArray> bytes = _qrCodeEscPosBytes(*status.qrCodeUrl);
        // A QR text that cannot be encoded drops the whole block; an absent or empty one only
        // leaves the image out.
        if (!bytes) return std::nullopt;
        // Latin-1 keeps one character per byte, so the raster comes back intact only if the string
        // is turned to bytes the same way.
        qrPart = QString::fromLatin1(*bytes);
    }
    QStringList lines{_sepDouble(width), _center(QStringLiteral("CUPOM FISCAL ELETRONICO"), width),
                      _center(QStringLiteral("DOCUMENTO AUXILIAR DA NFC-e"), width),
                      _sepDouble(width)};
    // An absent field leaves out its label and blank line too. Only the key is wrapped to the
    // width; the protocol and the address go out as they are.
    if (present(status.chaveAcesso)) {
        lines << QStringLiteral("Chave de Acesso:") << _wrapChave(*status.chaveAcesso, width)
              << QString();
    }
    if (present(status.protocolo))
        lines << QStringLiteral("Protocolo de autorizacao:") << *status.protocolo << QString();
    if (present(status.urlConsultaChave))
        lines << QStringLiteral("Consulte pela Chave de Acesso em:") << *status.urlConsultaChave
              << QString();
    const QString crlf = QStringLiteral("\r\n");
    // join puts breaks only between lines, so the last one is added here and the image starts on a
    // fresh line.
    const QString head = lines.join(crlf) + crlf;
    const QString tail = crlf + _center(QStringLiteral("Consulte o QR Code acima"), width) + crlf +
                         _sepDouble(width) + crlf;
    return head + qrPart + tail;
}

QString FiscalReceiptHelper::buildHomologacaoWatermark(int width) {
    const QString crlf = QStringLiteral("\r\n");
    return _sepDouble(width) + crlf + _center(QStringLiteral("AMBIENTE DE HOMOLOGACAO"), width) +
           crlf + _center(QStringLiteral("SEM VALOR FISCAL"), width) + crlf + _sepDouble(width) +
           crlf;
}
