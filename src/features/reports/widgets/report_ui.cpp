/*
 * Builds the labels, icons, rings and empty states of the report screens and works out their
 * colours. The label builder is the base: icons, badges and both empty states go through it, so
 * they share its naming, theme role and click-through behaviour. Colours pass through two helpers,
 * one fitting a colour to the card behind it and one writing it as style sheet text. Widgets come
 * back owned by the parent they were given.
 */
#include "features/reports/widgets/report_ui.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

#include "common/widgets/circular_progress_widget.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace ReportUi {

// A null `role` leaves the theme property unset, so a style sheet around the label can colour it.
// The name is copied, so its buffer need only last for the call.
QLabel* label(const QString& text, const char* objectName, const QFont& font, const char* role,
              QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    label->setFont(font);
    if (role) label->setProperty("themeRole", QLatin1String(role));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QLabel* glyph(const QString& glyph, const char* objectName, int size, const char* role,
              QWidget* parent) {
    QLabel* icon = label(glyph, objectName, AppFonts::iconFont(size), role, parent);
    icon->setAlignment(Qt::AlignCenter);
    return icon;
}

// Equal stretches above and below keep the content in the middle. Adding it to the layout makes
// the holder its parent, whatever parent it had before.
QWidget* centred(QWidget* content, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->addStretch(1);
    column->addWidget(content, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return holder;
}

CircularProgressWidget* spinner(const QString& objectName, int side, const QColor& colour,
                                QWidget* parent) {
    auto* spin = new CircularProgressWidget(parent);
    spin->setObjectName(objectName);
    spin->setColor(colour);
    spin->setFixedSize(side, side);
    return spin;
}

QWidget* emptyState(const QString& namePrefix, const QString& text, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setSpacing(8);
    QLabel* icon = glyph(MaterialIcons::receiptLong, "", 64, "disabledText", box);
    icon->setObjectName(namePrefix + QStringLiteral("EmptyIcon"));
    column->addWidget(icon);
    QLabel* main = label(text, "", robotoMedium(14), "hint", box);
    main->setObjectName(namePrefix + QStringLiteral("Empty"));
    main->setAlignment(Qt::AlignCenter);
    column->addWidget(main);
    QLabel* hint = label(QStringLiteral("Altere o período ou os filtros"), "", robotoRegular(12),
                         "disabledText", box);
    hint->setObjectName(namePrefix + QStringLiteral("EmptyHint"));
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
    return centred(box, parent);
}

QLabel* badge(const QString& text, const QColor& colour, QWidget* parent) {
    QLabel* badge = label(text, "reportBadge", robotoMedium(11), nullptr, parent);
    // The text colour is fitted to the card, while fill and line use the given colour, thinned to
    // 10% and 30%.
    const QColor ink = onCard(colour, parent);
    badge->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background-color: %2; border: 1px solid %3; "
                       "border-radius: 9px; padding: 1px 8px; }")
            .arg(css(ink), css(colour, 0.10F), css(colour, 0.30F)));
    return badge;
}

QWidget* emptyState(const QString& glyph, const QString& title, const QString& hint,
                    const QString& prefix, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setSpacing(8);
    // These arrays are named locals because constData() points into them; they must outlive the
    // calls that read them.
    const QByteArray icon = (prefix + QStringLiteral("EmptyIcon")).toLatin1();
    const QByteArray text = (prefix + QStringLiteral("Empty")).toLatin1();
    const QByteArray more = (prefix + QStringLiteral("EmptyHint")).toLatin1();
    // The qualifier is needed: the parameter `glyph` hides the function of that name.
    column->addWidget(ReportUi::glyph(glyph, icon.constData(), 64, "disabledText", box));
    QLabel* titled = label(title, text.constData(), robotoMedium(15), "hint", box);
    titled->setAlignment(Qt::AlignCenter);
    column->addWidget(titled);
    if (!hint.isEmpty()) {
        QLabel* hinted = label(hint, more.constData(), robotoRegular(12), "disabledText", box);
        hinted->setAlignment(Qt::AlignCenter);
        column->addWidget(hinted);
    }
    return centred(box, parent);
}

// Whole columns only: a width of 1300 at 420 gives 3, and 400 gives 0, raised to 1. The inner max
// keeps a `cardWidth` of 0 from dividing by zero.
int cardColumns(const QWidget* view, int cardWidth) {
    return std::max(1, view->width() / std::max(1, cardWidth));
}

// The palette's AlternateBase role stands for the card colour; without a widget the card is taken
// as white.
QColor onCard(const QColor& colour, const QWidget* widget) {
    return AppTheme::legibleOn(colour, widget ? widget->palette().color(QPalette::AlternateBase)
                                              : QColor(Qt::white));
}

// `opacity` multiplies the alpha the colour already has: 0.5 at 0.30 becomes 0.15. The alpha is
// written as an integer from 0 to 255, which Qt style sheets accept.
QString css(QColor colour, float opacity) {
    colour.setAlphaF(colour.alphaF() * opacity);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

}  // namespace ReportUi
