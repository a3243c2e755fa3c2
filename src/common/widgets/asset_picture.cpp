/*
 * Shows an asset scaled to fit a square label, or a glyph when the pixmap fails to load.
 */
#include "common/widgets/asset_picture.h"

#include <QLabel>
#include <QPixmap>

#include "common/widgets/glyph_label.h"
#include "util/app_assets.h"

QLabel* assetPicture(const QString& asset, const QString& glyph, const char* role, int size,
                     QWidget* parent) {
    const QPixmap pixmap(AppAssets::path(asset));
    QLabel* label = nullptr;
    if (pixmap.isNull()) {
        label = glyphLabel(glyph, role, size, parent);
    } else {
        label = new QLabel(parent);
        label->setAlignment(Qt::AlignCenter);
        // Proportions are kept: a 200 × 100 picture at size 40 becomes 40 × 20, centred in the
        // square label.
        label->setPixmap(pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    label->setFixedSize(size, size);
    label->setProperty("asset", asset);
    return label;
}
