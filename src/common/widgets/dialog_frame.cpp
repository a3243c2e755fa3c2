/*
 * Makes the common parts of a dialog as children of the widget passed in, so they are deleted with
 * it. Only setUp installs a layout; the other functions return widgets that the caller still has
 * to add to that column or place itself. Looks come from the themeRole property of each part.
 */
#include "common/widgets/dialog_frame.h"

#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "helper/navigation/navigation.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"

namespace DialogFrame {

// Call it once per dialog: a QWidget takes only one layout, and a second would not be installed.
QVBoxLayout* setUp(QWidget* dialog, const char* objectName) {
    dialog->setObjectName(QLatin1String(objectName));
    dialog->setProperty("themeRole", QStringLiteral("sharedDialog"));
    dialog->setAttribute(Qt::WA_StyledBackground);
    // The navigator's host keeps it clear of the window's edges.
    dialog->setProperty("edgeMargin", 30);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    return column;
}

QLabel* picture(QWidget* dialog, const QString& asset) {
    auto* label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("dialogIcon"));
    label->setFixedSize(50, 50);
    label->setAlignment(Qt::AlignCenter);
    const QPixmap pixmap(AppAssets::path(asset));
    // An asset that cannot be loaded leaves the label empty, yet its fixed 50 by 50 keeps the
    // content below in place. Scaling keeps the proportions, so a 200 by 100 picture becomes 50 by
    // 25.
    if (!pixmap.isNull())
        label->setPixmap(pixmap.scaled(50, 50, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    label->setProperty("asset", asset);
    return label;
}

QLabel* title(QWidget* dialog, const QString& text) {
    auto* label = new QLabel(text, dialog);
    label->setObjectName(QStringLiteral("dialogTitle"));
    label->setProperty("themeRole", QStringLiteral("error"));
    label->setFont(robotoMedium(18));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // Without this QLabel guesses the format, and text that looks like markup would be rendered
    // instead of shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(20, 0, 20, 0);
    return label;
}

QLabel* description(QWidget* dialog, const QString& text) {
    auto* label = new QLabel(text, dialog);
    label->setObjectName(QStringLiteral("dialogDescription"));
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    label->setFont(robotoMedium(16));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(20, 20, 20, 20);
    return label;
}

QToolButton* closeButton(QWidget* dialog, const char* objectName) {
    auto* close = new QToolButton(dialog);
    close->setObjectName(QLatin1String(objectName));
    close->setText(MaterialIcons::close);
    close->setFont(AppFonts::iconFont(22));
    close->setProperty("themeRole", QStringLiteral("iconButton"));
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(QStringLiteral("Fechar"));
    // With the dialog as context the connection ends when it is destroyed, so the captured pointer
    // is not used after that.
    QObject::connect(close, &QToolButton::clicked, dialog,
                     [dialog] { Navigation::closeView(dialog); });
    return close;
}

}  // namespace DialogFrame
