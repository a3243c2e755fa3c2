/*
 * Builds the frames of sheets and dialogs and the small widgets that go inside them. A widget is
 * coloured in one of two ways: a style sheet of its own written from an ARGB value, or a themeRole
 * property that leaves the colour to the theme; themePrimary selects the second in colourButton
 * and quickActionTile. The widgets belong to the parent passed in, and the caller still has to
 * place them in a layout and connect their signals. Their look is settled when they are built, so
 * a changed state calls for a new widget.
 */
#include "features/table/widgets/floor_sheet_parts.h"

#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "helper/alerts/snackbar.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

QString FloorSheetParts::css(quint32 argb) {
    return QColor::fromRgba(argb).name(QColor::HexArgb);
}

void FloorSheetParts::clearDeep(QLayout* layout) {
    // takeAt(0) hands over the first item and returns null once the layout is empty, which ends
    // the loop. The layout itself survives and can be filled again.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Deletion waits for the event loop, so a widget may be cleared from within its own
            // click handler. Hiding it first keeps it from showing over the new content until
            // then.
            w->hide();
            w->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            // The inner layout is emptied before it is deleted below, because deleting a layout
            // does not delete the widgets it arranged; they would stay visible on the parent.
            clearDeep(inner);
        }
        // takeAt passes ownership to the caller. For a widget this frees just the layout's
        // wrapper, for a nested layout the layout itself, and for a spacer the spacer.
        delete item;
    }
}

QString FloorSheetParts::tableTitle(qint64 number) {
    // QString::number ignores the locale, so 1200 is written "1200" without a group separator.
    return Messages::text(QStringLiteral("table")) + QLatin1Char(' ') + QString::number(number);
}

namespace {

using FloorSheetParts::css;

// The colour at the given opacity over nothing: the light tint of a chip or a tile.
QString tint(quint32 argb, int alpha) {
    // Alpha runs from 0 to 255 and replaces the one in argb: 40 comes to about 16% opacity
    // whatever the colour held before.
    QColor c = QColor::fromRgba(argb);
    c.setAlpha(alpha);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(alpha);
}

// colour: a style sheet colour, or a theme role name when `role` is set.
void addCaption(QPushButton* button, const QString& glyph, const QString& text,
                const QString& colour, bool role = false, int pixelSize = 14) {
    // The layout is installed on the button itself, and the equal stretches at both ends keep
    // glyph and caption centred together at any width. Without a glyph the caption is centred
    // alone.
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(6);
    row->addStretch(1);
    if (!glyph.isEmpty()) {
        auto* icon = new QLabel(glyph, button);
        icon->setFont(AppFonts::iconFont(18));
        if (role)
            icon->setProperty("themeRole", colour);
        else
            icon->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
        // Clicks must land on the button below, so both labels ignore the mouse.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(icon);
    }
    auto* caption = new QLabel(text, button);
    caption->setObjectName(button->objectName() + QStringLiteral("Caption"));
    caption->setFont(robotoBold(pixelSize));
    if (role)
        caption->setProperty("themeRole", colour);
    else
        caption->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(caption);
    row->addStretch(1);
}

}  // namespace

QVBoxLayout* FloorSheetParts::sheet(QWidget* view, const char* objectName) {
    view->setObjectName(QLatin1String(objectName));
    auto* outer = new QVBoxLayout(view);
    // No outer margins, so the panel covers the whole view and its background leaves no gap at the
    // edges.
    outer->setContentsMargins(0, 0, 0, 0);
    // The sheet's colours are the panel's: the style sheet gives them to a frame of the role.
    auto* panel = new QFrame(view);
    panel->setObjectName(QLatin1String(objectName) + QStringLiteral("Panel"));
    panel->setProperty("themeRole", QStringLiteral("bottomSheet"));
    outer->addWidget(panel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 8, 20, 20);
    column->setSpacing(10);
    // The grip is the column's first item. Running clearDeep on this column would remove it too,
    // so content that gets rebuilt is better kept in a layout nested inside.
    column->addWidget(sheetHandle(panel), 0, Qt::AlignHCenter);
    return column;
}

QVBoxLayout* FloorSheetParts::dialog(QWidget* view, const char* objectName) {
    view->setObjectName(QLatin1String(objectName));
    view->setProperty("themeRole", QStringLiteral("sharedDialog"));
    // A plain QWidget subclass does not paint a style sheet background by itself; this attribute
    // makes it do so, and the sharedDialog role depends on it.
    view->setAttribute(Qt::WA_StyledBackground);
    view->setProperty("edgeMargin", 30);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(22, 20, 22, 16);
    column->setSpacing(12);
    return column;
}

QWidget* FloorSheetParts::sheetHandle(QWidget* parent) {
    auto* handle = new QFrame(parent);
    handle->setObjectName(QStringLiteral("sheetHandle"));
    handle->setProperty("themeRole", QStringLiteral("dragHandle"));
    handle->setFixedSize(40, 4);
    return handle;
}

void FloorSheetParts::showToast(const QString& message, quint32 colour, const QString& icon) {
    // Message and icon are drawn in white whatever the colour, so the background has to be dark
    // enough to read them against.
    AppSnackbarRequest request;
    request.message = message;
    request.backgroundColor = QColor::fromRgba(colour);
    request.colorText = QColor(Qt::white);
    request.icon = icon;
    request.durationMs = 2000;
    request.snackPosition = SnackPosition::top;
    showAppSnackbar(request);
}

QPushButton* FloorSheetParts::colourButton(const QString& glyph, const QString& text,
                                           const char* name, quint32 colour, bool filled,
                                           QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    // The caption lives in a child label, so the button's own text is empty and assistive tools
    // need the name given here.
    button->setAccessibleName(text);
    button->setMinimumHeight(42);
    button->setCursor(Qt::PointingHandCursor);
    // themePrimary is 0, which as ARGB is fully transparent black. It has to be caught before
    // css() turns it into an invisible colour.
    if (colour == themePrimary) {
        // The accent colour of the theme: the style sheet's own button roles carry it.
        button->setProperty("themeRole", filled ? QStringLiteral("primaryButton")
                                                : QStringLiteral("outlinedButton"));
        addCaption(button, glyph, text,
                   filled ? QStringLiteral("onPrimaryText") : QStringLiteral("primaryText"), true);
        return button;
    }
    // The pressed state of a filled button divides the colour's brightness by 1.15, so a value of
    // 200 drops to about 174; an outlined button, having no fill, gets a faint tint instead.
    const QString c = css(colour);
    button->setStyleSheet(
        filled ? QStringLiteral("QPushButton { background: %1; border: none; border-radius: 8px; }"
                                "QPushButton:pressed { background: %2; }"
                                "QPushButton:disabled { background: #BDBDBD; }")
                     .arg(c, QColor::fromRgba(colour).darker(115).name())
               : QStringLiteral("QPushButton { background: transparent; border: 1.5px solid %1; "
                                "border-radius: 8px; } QPushButton:pressed { background: %2; }")
                     .arg(c, tint(colour, 40)));
    addCaption(button, glyph, text, filled ? QStringLiteral("white") : c);
    return button;
}

QLabel* FloorSheetParts::chip(const QString& text, quint32 colour, bool filled, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Markup in the text is shown literally rather than interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setFont(robotoBold(12));
    // The light variant uses the same colour twice: at alpha 36 of 255 behind the text and at its
    // own alpha for the text.
    label->setStyleSheet(
        filled ? QStringLiteral("QLabel { background: %1; color: white; border-radius: 10px; "
                                "padding: 3px 10px; }")
                     .arg(css(colour))
               : QStringLiteral("QLabel { background: %1; color: %2; border-radius: 10px; "
                                "padding: 3px 10px; }")
                     .arg(tint(colour, 36), css(colour)));
    return label;
}

QLabel* FloorSheetParts::glyph(const QString& icon, quint32 colour, int pixelSize,
                               QWidget* parent) {
    auto* label = new QLabel(icon, parent);
    label->setFont(AppFonts::iconFont(pixelSize));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(css(colour)));
    return label;
}

QPushButton* FloorSheetParts::quickActionTile(quint32 colour, const QString& icon,
                                              const QString& label, const char* name,
                                              QWidget* parent) {
    auto* tile = new QPushButton(parent);
    tile->setObjectName(QLatin1String(name));
    tile->setAccessibleName(label);
    tile->setProperty("themeRole", QStringLiteral("sheetEntry"));
    tile->setMinimumHeight(52);
    tile->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(14, 0, 10, 0);
    row->setSpacing(14);
    QLabel* mark = glyph(icon, colour, 22, tile);
    // glyph() has just written the colour 0 into the label's own style sheet, which would take
    // precedence over the theme and leave the icon transparent. Emptying it lets the primaryText
    // role colour the icon.
    if (colour == themePrimary) {
        mark->setStyleSheet(QString());
        mark->setProperty("themeRole", QStringLiteral("primaryText"));
    }
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* text = new QLabel(label, tile);
    text->setObjectName(QLatin1String(name) + QStringLiteral("Caption"));
    text->setProperty("themeRole", QStringLiteral("bodyText"));
    text->setFont(robotoMedium(15));
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* chevron = new QLabel(MaterialIcons::chevronRight, tile);
    chevron->setProperty("themeRole", QStringLiteral("hint"));
    chevron->setFont(AppFonts::iconFont(20));
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(mark);
    // The caption takes all spare width, which pushes the chevron to the right edge.
    row->addWidget(text, 1);
    row->addWidget(chevron);
    return tile;
}

QPushButton* FloorSheetParts::selectableTableTile(quint32 colour, qint64 number, bool selected,
                                                  const char* name, QWidget* parent) {
    auto* tile = new QPushButton(parent);
    tile->setObjectName(QLatin1String(name));
    tile->setAccessibleName(QString::number(number));
    // The property records the state for callers to read; changing it later alters neither the
    // colours nor the icon chosen below.
    tile->setProperty("selected", selected);
    tile->setFixedSize(64, 64);
    tile->setCursor(Qt::PointingHandCursor);
    const QString c = css(colour);
    // The colour must be a real ARGB value here, since themePrimary has no special handling in
    // this tile.
    tile->setStyleSheet(selected ? QStringLiteral("QPushButton { background: %1; border: none; "
                                                  "border-radius: 10px; }")
                                       .arg(c)
                                 : QStringLiteral("QPushButton { background: %1; border: 1px solid "
                                                  "%2; border-radius: 10px; }")
                                       .arg(tint(colour, 36), c));
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(2, 6, 2, 6);
    column->setSpacing(0);
    // One foreground serves icon and number: white on the filled tile, the table's colour on the
    // tinted one.
    const quint32 fg = selected ? 0xFFFFFFFF : colour;
    QLabel* icon =
        glyph(selected ? MaterialIcons::check : MaterialIcons::tableRestaurant, fg, 20, tile);
    icon->setAlignment(Qt::AlignCenter);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* text = new QLabel(QString::number(number), tile);
    text->setAlignment(Qt::AlignCenter);
    text->setFont(robotoBold(15));
    text->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(css(fg)));
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(icon);
    column->addWidget(text);
    return tile;
}

QFrame* FloorSheetParts::infoBox(const QString& text, quint32 colour, QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("infoBox"));
    // Selecting by object name confines the background to the box; a bare declaration would be
    // inherited by the labels inside.
    box->setStyleSheet(
        QStringLiteral("#infoBox { background: %1; border-radius: 8px; }").arg(tint(colour, 30)));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    // Top alignment keeps the icon beside the first line when the text wraps over several.
    row->addWidget(glyph(MaterialIcons::infoOutline, colour, 18, box), 0, Qt::AlignTop);
    auto* label = new QLabel(text, box);
    label->setObjectName(QStringLiteral("infoBoxText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(robotoRegular(13));
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    row->addWidget(label, 1);
    return box;
}
