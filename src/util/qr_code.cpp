#include "util/qr_code.h"

#include <qrencode.h>

#include <memory>

namespace QrCodeLibrary {

struct Free final {
    void operator()(QRcode* code) const { QRcode_free(code); }
};
using Owned = std::unique_ptr<QRcode, Free>;

// The library keeps the symbol's own size limit in an int.
constexpr qsizetype largestInput = 1 << 16;

}  // namespace QrCodeLibrary

QrCode::QrCode(int version, int size, std::vector<bool> modules)
    : _version(version), _size(size), _modules(std::move(modules)) {}

std::optional<QrCode> QrCode::encodeBytes(const QByteArray& data) {
    if (data.isEmpty() || data.size() >= QrCodeLibrary::largestInput) return std::nullopt;
    // Version 0 asks for the smallest version; the data call is byte mode throughout, NUL bytes
    // included, where the string calls would stop at the first NUL or split the text into modes.
    const QrCodeLibrary::Owned code(QRcode_encodeData(
        int(data.size()), reinterpret_cast<const unsigned char*>(data.constData()), 0,
        QR_ECLEVEL_M));
    if (!code || code->width != 17 + 4 * code->version) return std::nullopt;
    const std::size_t count = std::size_t(code->width) * std::size_t(code->width);
    std::vector<bool> modules(count);
    // Bit 0 of each module's byte is its colour; the other bits say what part of the symbol it is.
    for (std::size_t i = 0; i < count; ++i) modules[i] = (code->data[i] & 1U) != 0;
    return QrCode(code->version, code->width, std::move(modules));
}
