/*
 * Lays out a status icon and a message in one row and leaves the placement to the base class, to
 * which it passes the bottom edge and the distances. The error flag is read at construction to
 * choose the colour role and the glyph, so another outcome needs a new widget.
 */
#include "common/widgets/custom_snackbar_widget.h"

#include <QHBoxLayout>
#include <QLabel>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

CustomSnackbarWidget::CustomSnackbarWidget(const QString& message, bool isError, QWidget* parent)
    : SnackbarWidget(parent, std::nullopt, Placement{Edge::bottom, /*right=*/16, /*vertical=*/24},
                     /*swipeToDismiss=*/true),
      _isError(isError) {
    setObjectName(QStringLiteral("customSnackbar"));
    setProperty("themeRole",
                isError ? QStringLiteral("errorSnackbar") : QStringLiteral("successSnackbar"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(innerMargin, innerMargin, innerMargin, innerMargin);
    layout->setSpacing(innerMargin);
    // Added to the left margin of 16, this starts the icon at 28; with its 20 and the spacing of
    // 16 the text starts at 64.
    layout->addSpacing(iconLeadingSpace);

    auto* icon =
        new QLabel(isError ? MaterialIcons::errorOutline : MaterialIcons::checkCircleOutline, this);
    icon->setObjectName(QStringLiteral("snackbarIcon"));
    icon->setProperty(
        "icon", isError ? QStringLiteral("error_outline") : QStringLiteral("check_circle_outline"));
    // The icon is a character of the icon font, so the label needs this font to draw it as a sign.
    icon->setFont(AppFonts::iconFont(iconSize));
    icon->setProperty("themeRole", QStringLiteral("statusSnackbarText"));
    icon->setFixedSize(iconSize, iconSize);
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon, 0, Qt::AlignVCenter);

    auto* text = new QLabel(message, this);
    text->setObjectName(QStringLiteral("snackbarMessage"));
    text->setFont(robotoRegular(14));
    text->setWordWrap(true);
    // Markup in a message is shown literally instead of being interpreted as rich text.
    text->setTextFormat(Qt::PlainText);
    text->setProperty("themeRole", QStringLiteral("statusSnackbarText"));
    layout->addWidget(text, 1);
}

CustomSnackbarWidget::~CustomSnackbarWidget() = default;
