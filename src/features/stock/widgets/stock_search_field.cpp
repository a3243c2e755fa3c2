/*
 * Builds a line edit with a search icon and a clear button as its children, placed by hand over
 * its text margins. The edit's textChanged drives the button's visibility and place, and its
 * textEdited is passed on as edited. The clear button empties the edit with its signals blocked
 * and reports cleared instead.
 */
#include "features/stock/widgets/stock_search_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

StockSearchField::StockSearchField(const QString& hint, const char* name, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    _edit = new QLineEdit(this);
    _edit->setObjectName(QLatin1String(name));
    _edit->setProperty("themeRole", QStringLiteral("searchField"));
    _edit->setPlaceholderText(hint);
    _edit->setFont(robotoRegular(14));
    _edit->setMinimumHeight(42);
    // The left margin is the icon's offset of 10 plus its width of 24, so the text starts where
    // the icon ends.
    _edit->setTextMargins(34, 0, 34, 0);
    row->addWidget(_edit, 1);

    auto* icon = new QLabel(MaterialIcons::search, _edit);
    icon->setProperty("themeRole", QStringLiteral("hint"));
    icon->setFont(AppFonts::iconFont(20));
    icon->setFixedSize(24, 24);
    icon->move(10, 9);
    // Lets a click on the icon reach the edit beneath it.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);

    _clear = new QToolButton(_edit);
    _clear->setObjectName(QLatin1String(name) + QStringLiteral("Clear"));
    _clear->setProperty("themeRole", QStringLiteral("iconButton"));
    _clear->setFont(AppFonts::iconFont(18));
    _clear->setText(MaterialIcons::close);
    _clear->setCursor(Qt::PointingHandCursor);
    _clear->setFixedSize(28, 28);
    _clear->hide();

    connect(_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        _clear->setVisible(!text.isEmpty());
        // In an edit 300 wide and 42 high the button lands at x 264, y 7.
        _clear->move(_edit->width() - _clear->width() - 8,
                     (_edit->height() - _clear->height()) / 2);
    });
    connect(_edit, &QLineEdit::textEdited, this, &StockSearchField::edited);
    connect(_clear, &QToolButton::clicked, this, [this] {
        {
            // This silences textChanged too, so the button is hidden by hand below. The block ends
            // before cleared(), so a slot that writes to the edit finds its signals working.
            const QSignalBlocker quiet(_edit);
            _edit->clear();
        }
        _clear->hide();
        Q_EMIT cleared();
    });
}

StockSearchField::~StockSearchField() = default;

QString StockSearchField::text() const {
    return _edit->text();
}
