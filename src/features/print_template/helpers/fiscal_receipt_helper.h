#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// What the fiscal block prints of the order's NFC-e; the print routing fills it from the fiscal
// document record. Every field may be absent or empty.
struct FiscalReceiptData final {
    std::optional<QString> chaveAcesso;
    std::optional<QString> protocolo;
    std::optional<QString> urlConsultaChave;
    // The text the QR code encodes.
    std::optional<QString> qrCodeUrl;
};

// The NFC-e block appended to a receipt, with the QR code as an ESC/POS raster inside the text
// (characters 0 to 255, one byte each), and the warning of the test environment. Unlike the
// receipts, every line here ends with "\r\n".
class FiscalReceiptHelper final {
public:
    FiscalReceiptHelper() = delete;

    // None when the QR text is too long for any QR version at level M: the receipt then prints
    // without a fiscal block.
    static std::optional<QString> buildFiscalBlock(const FiscalReceiptData& status, int width);
    static QString buildHomologacaoWatermark(int width);

    static QString _center(const QString& text, int width);
    static QString _sepDouble(int width);
    // The key in groups of four, as many groups to a line as fit the width.
    static QStringList _wrapChave(const QString& key, int width);
    // Centre, GS v 0 with the raster of 6 × 6 dots per module, left again; none when the text
    // cannot be encoded.
    static std::optional<QByteArray> _qrCodeEscPosBytes(const QString& text);
};
