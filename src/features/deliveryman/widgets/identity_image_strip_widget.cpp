/*
 * Lays out square tiles in a sideways scrolling row and rebuilds them whenever the list of
 * pictures changes. The callbacks given at construction choose the kind of tile: without onRemove
 * a picture goes to CustomImageWidget, with it the text is read as a local file and gets a delete
 * mark. The strip does not change its own list on a tap; it calls back, and the owner passes the
 * new list to setImages().
 */
#include "features/deliveryman/widgets/identity_image_strip_widget.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>

#include "common/widgets/custom_image_widget.h"
#include "common/widgets/tap_area.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

constexpr int identityTileGap = 10;

// A picked file cropped to fill its square.
QPixmap identityCover(const QString& path, int side) {
    // An unreadable file gives a null image and so an empty pixmap: its tile stays in the row,
    // blank, and can still be removed. A 400 by 200 picture with a side of 100 is scaled to 200 by
    // 100, then cut from x = (200 - 100) / 2 = 50, y = 0.
    const QImage image(path);
    if (image.isNull()) return {};
    const QImage scaled =
        image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return QPixmap::fromImage(
        scaled.copy((scaled.width() - side) / 2, (scaled.height() - side) / 2, side, side));
}

}  // namespace

IdentityImageStripWidget::IdentityImageStripWidget(Actions actions, QWidget* parent)
    : QWidget(parent), _actions(std::move(actions)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("identityImageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(tileSide + 16);
    _row = new QWidget(scroll);
    _row->setProperty("themeRole", QStringLiteral("scaffold"));
    _row->setAttribute(Qt::WA_StyledBackground);
    _tiles = new QHBoxLayout(_row);
    _tiles->setContentsMargins(0, 0, 0, 0);
    _tiles->setSpacing(identityTileGap);
    // This stretch stays the last item of the layout and pushes the tiles to the left; setImages()
    // counts on it being there.
    _tiles->addStretch(1);
    scroll->setWidget(_row);
    column->addWidget(scroll);
    // The first build, with no pictures yet, puts the add tile in place when there is an onAdd.
    setImages({});
}

IdentityImageStripWidget::~IdentityImageStripWidget() = default;

void IdentityImageStripWidget::setImages(const QStringList& images) {
    // _built lets the constructor's empty list through, although it equals the initial _images.
    if (_built && images == _images) return;
    _built = true;
    _images = images;
    // Takes items from the front until the stretch alone is left. The old tiles are hidden at once
    // because deleteLater() waits for the event loop, and they are not deleted directly because
    // this may run inside the click of one of their own buttons. The layout item taken out belongs
    // to the caller, hence its own delete.
    while (_tiles->count() > 1) {
        QLayoutItem* item = _tiles->takeAt(0);
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    int at = 0;
    for (int i = 0; i < images.size(); ++i) _tiles->insertWidget(at++, tile(i, images.at(i)));
    if (_actions.onAdd) _tiles->insertWidget(at, addTile());
}

QWidget* IdentityImageStripWidget::tile(int index, const QString& image) {
    auto* box = new QWidget(_row);
    box->setObjectName(QStringLiteral("identityImageTile"));
    box->setFixedSize(tileSide, tileSide);
    if (!_actions.onRemove) {
        new CustomImageWidget(image, tileSide, tileSide, BoxFit::cover,
                              CustomImageWidget::defaultPlaceholder, box);
        return box;
    }
    auto* picture = new QLabel(box);
    picture->setFixedSize(tileSide, tileSide);
    picture->setPixmap(identityCover(image, tileSide));
    // Made after the picture, so it is stacked above it.
    auto* remove = new QToolButton(box);
    remove->setObjectName(QStringLiteral("removeIdentityImage"));
    remove->setProperty("themeRole", QStringLiteral("iconButton"));
    remove->setFont(AppFonts::iconFont(18));
    remove->setText(MaterialIcons::cancel);
    remove->setCursor(Qt::PointingHandCursor);
    remove->setFixedSize(26, 26);
    // A 26 pixel button at x = 100 - 28 = 72 ends at 98, 2 pixels from the right edge, as from the
    // top.
    remove->move(tileSide - 28, 2);
    const std::function<void(int)> onRemove = _actions.onRemove;
    // The index is fixed when the tile is built. It stays right because a changed list rebuilds
    // the whole row and numbers the tiles again.
    connect(remove, &QToolButton::clicked, this, [onRemove, index] { onRemove(index); });
    return box;
}

QWidget* IdentityImageStripWidget::addTile() {
    auto* add = new TapArea(_actions.onAdd, _row);
    add->setObjectName(QStringLiteral("addIdentityImage"));
    add->setProperty("themeRole", QStringLiteral("card"));
    add->setAttribute(Qt::WA_StyledBackground);
    add->setFixedSize(tileSide, tileSide);
    auto* centre = new QVBoxLayout(add);
    auto* camera = new QLabel(MaterialIcons::cameraAlt, add);
    camera->setProperty("themeRole", QStringLiteral("accentIcon"));
    camera->setFont(AppFonts::iconFont(30));
    camera->setAlignment(Qt::AlignCenter);
    // Lets a press on the icon fall through to the TapArea beneath it, which would otherwise not
    // get it.
    camera->setAttribute(Qt::WA_TransparentForMouseEvents);
    centre->addWidget(camera, 0, Qt::AlignCenter);
    return add;
}
