/*
 * Shows the outcome of a payment as a picture, a sentence and a button back to the start. The
 * constructor does all the work: it picks role, glyph, asset and text from the one success flag,
 * then replaces the glyph with a tinted picture if the asset can be loaded. The tint is read from
 * the label's palette, so the label must be styled first.
 */
#include "features/business/screens/payment_successful_screen.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/themed_label.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"
#include "util/messages.h"

namespace {

constexpr int pictureSide = 100;

// The picture in one colour, its shape kept: the accent for a payment done, the error colour
// for one not done.
QPixmap tinted(const QString& asset, const QColor& colour) {
    QImage image = AppAssets::image(asset);
    // A picture that cannot be loaded gives a null pixmap, which tells the constructor to keep the
    // glyph.
    if (image.isNull()) return {};
    // The format has an alpha channel, which the tint relies on, and can be painted on, unlike an
    // indexed image. Scaling keeps the proportions: 200 by 100 becomes 100 by 50.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                .scaled(pictureSide, pictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&image);
    // SourceIn paints the colour with the alpha already in the image: clear pixels stay clear, and
    // half-transparent edges get half the colour. The default mode would fill the whole rectangle.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colour);
    // Ends the painting before the image is read for the pixmap.
    painter.end();
    return QPixmap::fromImage(image);
}

}  // namespace

PaymentSuccessfulScreen::PaymentSuccessfulScreen(bool success, QWidget* parent)
    : QWidget(parent), _success(success) {
    setObjectName(QStringLiteral("paymentSuccessfulScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new CustomAppBarWidget(QString(), false));

    auto* column = new QVBoxLayout;
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(24);
    // With the stretch of 2 at the end, a third of the spare height goes above the content and two
    // thirds below: of 90 spare pixels, 30 and 60.
    column->addStretch(1);
    const char* role = success ? "primaryText" : "error";
    // The glyph stands in for the picture and has the same size. Its role also supplies the colour
    // for the tint further down.
    QLabel* picture = glyphLabel(success ? MaterialIcons::checkCircle : MaterialIcons::warning,
                                 role, pictureSide, this);
    picture->setObjectName(QStringLiteral("paymentResultImage"));
    // Records which picture belongs to the outcome, whether or not it can be loaded.
    picture->setProperty("asset", success ? checkedAsset : warningAsset);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    QLabel* text =
        themedLabel(Messages::text(success ? QStringLiteral("your_payment_is_successfully_done")
                                           : QStringLiteral("your_payment_is_not_done")),
                    {"bodyText", 18, QFont::Medium, TextWrap::words}, this,
                    QStringLiteral("paymentResultText"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    auto* okay = new CustomButtonWidget(
        Messages::text(QStringLiteral("okay")),
        [] { Navigation::offAllNamed(RouteHelper::initial); }, this);
    okay->setObjectName(QStringLiteral("paymentResultOkay"));
    okay->setMaximumWidth(400);
    column->addWidget(okay, 0, Qt::AlignHCenter);
    column->addStretch(2);
    outer->addLayout(column, 1);

    // The picture itself, tinted by the theme's colour of its role, once the style sheet has
    // given the label that colour.
    ensurePolished();
    // The colour is read once, here in the constructor, and becomes part of the pixmap.
    const QPixmap pixmap = tinted(success ? checkedAsset : warningAsset,
                                  picture->palette().color(QPalette::WindowText));
    if (!pixmap.isNull()) {
        // The glyph is removed only when there is a picture to take its place, so the label is not
        // left empty.
        picture->setText(QString());
        picture->setPixmap(pixmap);
    }
}

PaymentSuccessfulScreen::~PaymentSuccessfulScreen() = default;
