// The catalogue's product pictures: a few small PNGs drawn once at start, each product's file
// name answered with one of them, so the program shows pictures against the double.

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <array>

#include "fixtures.h"
#include "fixtures_common.h"
#include "support/backend_double.h"
#include "util/json.h"

namespace {

const QString productFolder = QStringLiteral("/storage/app/public/product/");
constexpr int pictureSide = 96;

// A plate of food on a tinted table, in a colour of its own; the crumbs make the file the size of
// a small product photo (a few KB) rather than a flat one of a hundred bytes.
QByteArray drawPicture(int index) {
    static constexpr std::array<QRgb, 6> tints = {0xd84315, 0x2e7d32, 0xf9a825,
                                                  0x6a1b9a, 0x1565c0, 0x8d6e63};
    const QColor tint = QColor::fromRgb(tints[static_cast<std::size_t>(index) % tints.size()]);
    QImage image(pictureSide, pictureSide, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient table(0, 0, pictureSide, pictureSide);
    table.setColorAt(0, tint.lighter(160));
    table.setColorAt(1, tint.darker(130));
    painter.fillRect(image.rect(), table);
    QRadialGradient plate(pictureSide / 2.0, pictureSide / 2.0, pictureSide * 0.4);
    plate.setColorAt(0, Qt::white);
    plate.setColorAt(1, QColor(0xdd, 0xdd, 0xdd));
    painter.setPen(Qt::NoPen);
    painter.setBrush(plate);
    painter.drawEllipse(QPointF(pictureSide / 2.0, pictureSide / 2.0), pictureSide * 0.4,
                        pictureSide * 0.4);
    quint32 seed = 2166136261u + static_cast<quint32>(index);
    for (int i = 0; i < 90; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const qreal x = pictureSide * 0.25 + (seed >> 8) % (pictureSide / 2);
        seed = seed * 1664525u + 1013904223u;
        const qreal y = pictureSide * 0.25 + (seed >> 8) % (pictureSide / 2);
        painter.setBrush(tint.darker(100 + static_cast<int>((seed >> 4) % 80)));
        painter.drawEllipse(QPointF(x, y), 2.5, 2.5);
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool catalogueNames(BackendDouble& backend, const std::string& file) {
    for (const Json& product : fixture::catalogueProducts(backend)) {
        const Json image = product.value("image", Json());
        if (image.is_string() && image.get<std::string>() == file) return true;
    }
    return false;
}

}  // namespace

void installPictureFixtures(BackendDouble& backend) {
    auto pictures = std::make_shared<std::array<QByteArray, 6>>();
    for (std::size_t i = 0; i < pictures->size(); ++i)
        (*pictures)[i] = drawPicture(static_cast<int>(i));
    backend.onPrefix("GET", productFolder, [&backend, pictures](const RecordedRequest& request) {
        const QString file = request.path.mid(productFolder.size());
        if (file.isEmpty() || file.contains(u'/') || !catalogueNames(backend, file.toStdString()))
            return ScriptedResponse::empty(404);
        const std::size_t which = qHash(file) % pictures->size();
        return ScriptedResponse::text(200, (*pictures)[which], "image/png");
    });
}
