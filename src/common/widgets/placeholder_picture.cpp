/*
 * Scales and crops the shared placeholder to a card's box and keeps the latest result, so repeated
 * paints at one size reuse it.
 */
#include "common/widgets/placeholder_picture.h"

#include <QImage>
#include <QSizeF>

#include "common/widgets/custom_image_widget.h"
#include "util/app_assets.h"

const QPixmap& PlaceholderPicture::covering(QSize box, qreal ratio) const {
    const QSize pixels = (QSizeF(box) * ratio).toSize();
    // Compared in device pixels: a box of 80 by 65 at ratio 1.5 gives 120 by 98.
    if (_pixmap.isNull() || _pixels != pixels) {
        const QImage asset = AppAssets::sharedImage(CustomImageWidget::defaultPlaceholder,
                                                    AppAssets::Decode::guessed);
        const QImage cover =
            asset.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // Cuts from the middle: a square asset scaled to 120 by 120 for 120 by 98 loses 11 rows at
        // the top.
        _pixmap = QPixmap::fromImage(cover.copy((cover.width() - pixels.width()) / 2,
                                                (cover.height() - pixels.height()) / 2,
                                                pixels.width(), pixels.height()));
        _pixmap.setDevicePixelRatio(ratio);
        _pixels = pixels;
    }
    return _pixmap;
}
