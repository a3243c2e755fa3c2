/*
 * Paints the header picture and places the panel, title, back button, ring and round picture over
 * it by hand, while a layout gives the space below to the content. The constructor creates the
 * children and calls place() once; resizeEvent() calls it again for each new size. The two free
 * functions prepare the picture to pass in: profilePhoto() makes a square with a fallback figure,
 * and roundProfilePicture() clips a square control to a circle.
 */
#include "features/profile/widgets/profile_bg_widget.h"

#include <QLabel>
#include <QPainter>
#include <QRegion>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/custom_image_widget.h"
#include "helper/navigation/navigation.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"
#include "util/messages.h"

ProfileBgWidget::ProfileBgWidget(QWidget* picture, QWidget* content, bool backButton,
                                 QWidget* parent)
    : QWidget(parent), _picture(picture) {
    setObjectName(QStringLiteral("profileBg"));
    _background.load(AppAssets::path(QStringLiteral("assets/image/profile_bg.png")));

    _panel = new QWidget(this);
    _panel->setObjectName(QStringLiteral("profilePanel"));
    _panel->setProperty("themeRole", QStringLiteral("profilePanel"));
    _panel->setAttribute(Qt::WA_StyledBackground);

    _title = new QLabel(Messages::text(QStringLiteral("profile")), this);
    _title->setObjectName(QStringLiteral("profileBgTitle"));
    _title->setFont(robotoMedium(18));
    _title->setProperty("themeRole", QStringLiteral("onHeaderText"));
    _title->setAlignment(Qt::AlignCenter);

    if (backButton) {
        // Created after the title and so stacked above it; the title spans the full width and
        // would otherwise cover the button.
        _back = new QToolButton(this);
        _back->setObjectName(QStringLiteral("profileBgBack"));
        _back->setText(MaterialIcons::arrowBack);
        _back->setFont(AppFonts::iconFont(22));
        _back->setProperty("themeRole", QStringLiteral("headerBackButton"));
        _back->setFixedSize(40, 40);
        _back->setCursor(Qt::PointingHandCursor);
        connect(_back, &QToolButton::clicked, this, [] { Navigation::back(); });
    }

    // The card-coloured ring around the picture.
    _ring = new QWidget(this);
    _ring->setObjectName(QStringLiteral("profilePictureRing"));
    _ring->setProperty("themeRole", QStringLiteral("profileRing"));
    _ring->setAttribute(Qt::WA_StyledBackground);
    _ring->setFixedSize(pictureSide + 2 * ringWidth, pictureSide + 2 * ringWidth);
    if (_picture) {
        _picture->setParent(this);
        _picture->setFixedSize(pictureSide, pictureSide);
    }

    auto* column = new QVBoxLayout(this);
    // The content starts at 150 + 100 + 12 = 262, clear of the ring, which ends at 252.
    column->setContentsMargins(0, pictureTop + pictureSide + 12, 0, 0);
    column->setSpacing(0);
    if (content) column->addWidget(content, 1);
    place();
}

ProfileBgWidget::~ProfileBgWidget() = default;

void ProfileBgWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The pixmap is stretched to the full width and a height of 260, whatever its own proportions;
    // the panel, being a child, covers it from 200 down.
    if (!_background.isNull()) p.drawPixmap(QRect(0, 0, width(), headerHeight), _background);
}

void ProfileBgWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void ProfileBgWidget::place() {
    // Below a height of 200 the panel shrinks to nothing instead of getting a negative size.
    _panel->setGeometry(0, panelTop, width(), qMax(0, height() - panelTop));
    _panel->lower();
    _title->setGeometry(0, 10, width(), 30);
    if (_back) _back->move(12, 8);
    // At a width of 400, left is 150: the picture spans 150 to 250 and the ring starts at 148. The
    // picture is raised after the ring, or the ring's filled square would hide it.
    const int left = (width() - pictureSide) / 2;
    _ring->move(left - ringWidth, pictureTop - ringWidth);
    _ring->raise();
    if (_picture) {
        _picture->move(left, pictureTop);
        _picture->raise();
    }
}

QWidget* profilePhoto(const QString& address) {
    constexpr int side = ProfileBgWidget::pictureSide;
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("profilePhoto"));
    holder->setFixedSize(side, side);
    auto* figure = new QLabel(MaterialIcons::person, holder);
    figure->setObjectName(QStringLiteral("profilePhotoFallback"));
    figure->setFont(AppFonts::iconFont(48));
    figure->setAlignment(Qt::AlignCenter);
    figure->setProperty("themeRole", QStringLiteral("personTile"));
    figure->setGeometry(0, 0, side, side);
    // Created after the figure, the image lies over it at the same size, so hiding it after a
    // failed load is enough to show the figure.
    auto* image = new CustomImageWidget(address, side, side, BoxFit::cover,
                                        CustomImageWidget::defaultPlaceholder, holder);
    image->setObjectName(QStringLiteral("profilePicture"));
    image->setGeometry(0, 0, side, side);
    QObject::connect(image, &CustomImageWidget::settled, image, [image] {
        if (image->state() == CustomImageWidget::State::failed) image->hide();
    });
    return holder;
}

QWidget* roundProfilePicture(QWidget* content, QWidget* parent) {
    auto* frame = new QWidget(parent);
    frame->setObjectName(QStringLiteral("roundProfilePicture"));
    frame->setFixedSize(ProfileBgWidget::pictureSide, ProfileBgWidget::pictureSide);
    auto* fill = new QVBoxLayout(frame);
    fill->setContentsMargins(0, 0, 0, 0);
    content->setParent(frame);
    fill->addWidget(content);
    // The mask clips the child as well, and clicks in the corners outside the circle no longer
    // reach it.
    frame->setMask(QRegion(0, 0, ProfileBgWidget::pictureSide, ProfileBgWidget::pictureSide,
                           QRegion::Ellipse));
    return frame;
}
