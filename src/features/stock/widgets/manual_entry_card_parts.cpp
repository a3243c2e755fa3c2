/*
 * Builds the cards' common pieces from plain Qt widgets, giving them their look through a
 * "themeRole" property. Widgets belong to the parent passed in, while the header row comes back as
 * a loose layout that the caller has to add to its own.
 */
#include "features/stock/widgets/manual_entry_card_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"

namespace ManualEntryCardParts {

QVBoxLayout* card(QWidget* card) {
    card->setProperty("themeRole", QStringLiteral("card"));
    // A plain QWidget subclass does not paint a style sheet's background without this attribute.
    card->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(8);
    return column;
}

QHBoxLayout* header(const QString& icon, const QString& title, QWidget* trailing, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 4);
    row->setSpacing(8);
    if (!icon.isEmpty()) {
        auto* glyph = new QLabel(icon, parent);
        glyph->setProperty("themeRole", QStringLiteral("accentIcon"));
        glyph->setFont(AppFonts::iconFont(22));
        row->addWidget(glyph);
    }
    auto* label = new QLabel(title, parent);
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    label->setFont(robotoBold(16));
    label->setTextFormat(Qt::PlainText);
    row->addWidget(label);
    // Without a trailing widget this stretch is the row's last item; ManualEntryLinesCard counts
    // on that to put its badge right after the title.
    row->addStretch(1);
    if (trailing) row->addWidget(trailing);
    return row;
}

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("themeRole", QStringLiteral("secondaryText"));
    label->setFont(robotoMedium(13));
    // QLabel guesses the format by default and would render text that looks like HTML as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QScrollArea* scrollColumn(QWidget* parent, const char* name, const char* role,
                          QVBoxLayout*& column) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QLatin1String(name));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget(scroll);
    holder->setProperty("themeRole", QLatin1String(role));
    holder->setAttribute(Qt::WA_StyledBackground);
    // The layout is installed before setWidget(), as QScrollArea requires. The area then owns the
    // holder, and content added to the column later resizes it, since the widget is resizable.
    column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    scroll->setWidget(holder);
    return scroll;
}

QWidget* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setProperty("themeRole", QStringLiteral("divider"));
    line->setFixedHeight(1);
    return line;
}

}  // namespace ManualEntryCardParts
