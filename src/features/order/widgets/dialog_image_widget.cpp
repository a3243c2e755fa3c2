/*
 * Shows a round close button above a card with a title and a camera tile. Both buttons are one
 * locally defined class that paints its own ground and glyph. The tile opens the camera sheet
 * without closing this dialog, while the close button ends the view that show() is waiting for.
 */
#include "features/order/widgets/dialog_image_widget.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/order/widgets/camera_button_sheet_widget.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// A glyph on a round or rounded ground, drawn from the palette.
class PhotoDialogGlyphButton final : public QPushButton {
public:
    // Picks shape and colours together: a grey ellipse with fixed colours, or a rounded rectangle
    // tinted with the palette's highlight colour.
    enum class Ground { lightRound, accentTint };

    PhotoDialogGlyphButton(const QString& glyph, Ground ground, int glyphSize, QWidget* parent)
        : QPushButton(parent), _glyph(glyph), _ground(ground), _glyphSize(glyphSize) {
        setCursor(Qt::PointingHandCursor);
        setFlat(true);
    }

protected:
    // Replaces QPushButton's painting altogether, so pressed, focused and disabled states look the
    // same unless they are drawn here.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The ground is filled without an outline. Each branch then sets a pen again, because with
        // no pen the glyph would not be drawn.
        p.setPen(Qt::NoPen);
        const QColor accent = palette().color(QPalette::Highlight);
        if (_ground == Ground::lightRound) {
            p.setBrush(QColor(0xF0, 0xF0, 0xF0));
            p.drawEllipse(rect());
            p.setPen(QColor(0x61, 0x61, 0x61));
        } else {
            QColor tint = accent;
            // At 12 % opacity the accent becomes a pale ground on which the glyph, in the full
            // accent, still stands out.
            tint.setAlphaF(0.12);
            p.setBrush(tint);
            p.drawRoundedRect(rect(), 10, 10);
            p.setPen(accent);
        }
        p.setFont(AppFonts::iconFont(_glyphSize));
        p.drawText(rect(), Qt::AlignCenter, _glyph);
    }

private:
    QString _glyph;
    Ground _ground;
    int _glyphSize;
};

}  // namespace

DialogImageWidget::DialogImageWidget(OrderScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("dialogImage"));
    // Set on the widget itself, so it holds for any way of opening the dialog and not just for
    // show().
    setProperty("barrierDismissible", false);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    _close = new PhotoDialogGlyphButton(MaterialIcons::close,
                                        PhotoDialogGlyphButton::Ground::lightRound, 20, this);
    _close->setObjectName(QStringLiteral("photoDialogClose"));
    _close->setFixedSize(32, 32);
    connect(_close, &QPushButton::clicked, this, [this] { Navigation::closeView(this); });
    column->addWidget(_close, 0, Qt::AlignRight);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("photoDialogCard"));
    card->setProperty("themeRole", QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(20, 20, 20, 20);
    inside->setSpacing(16);
    auto* title = new QLabel(Messages::text(QStringLiteral("take_a_picture")), card);
    title->setObjectName(QStringLiteral("takeAPicture"));
    title->setFont(robotoMedium(16));
    title->setAlignment(Qt::AlignCenter);
    title->setProperty("themeRole", QStringLiteral("primaryText"));
    inside->addWidget(title);
    _tile = new PhotoDialogGlyphButton(MaterialIcons::cameraAlt,
                                       PhotoDialogGlyphButton::Ground::accentTint, 40, card);
    _tile->setObjectName(QStringLiteral("photoDialogCamera"));
    _tile->setFixedSize(tileWidth, tileHeight);
    connect(_tile, &QPushButton::clicked, this, [this] {
        // The sheet's task runs detached, as a click handler cannot wait for it; the dialog stays
        // open underneath.
        runDetached(CameraButtonSheetWidget::show(_deps), QStringLiteral("folha da câmera"));
    });
    inside->addWidget(_tile, 0, Qt::AlignHCenter);
    column->addWidget(card);
}

DialogImageWidget::~DialogImageWidget() = default;

QSize DialogImageWidget::sizeHint() const {
    // The fixed parts take 32 for the close button, 6 below it, 40 of card margins, 16 under the
    // title and 100 for the tile: 194 in all, which leaves 56 for the title.
    return {320, 250};
}

QCoro::Task<> DialogImageWidget::show(OrderScreenDeps deps) {
    // `deps` is captured by value, so the factory holds its own copy when it is run.
    const ViewFactory dialog = [deps] { return new DialogImageWidget(deps); };
    co_await Navigation::showView(ViewKind::dialog, dialog);
}
