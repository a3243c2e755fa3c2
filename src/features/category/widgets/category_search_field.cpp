/*
 * Builds a line edit with a magnifier and a clear button laid over it as its children. Each change
 * of the text runs through one handler, which shows or hides the button, places it and passes the
 * text on. The button is outside the layout, so it is also placed again on each resize.
 */
#include "features/category/widgets/category_search_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

CategorySearchField::CategorySearchField(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("searchField"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    _edit = new QLineEdit(this);
    _edit->setObjectName(QStringLiteral("searchInput"));
    _edit->setProperty("themeRole", QStringLiteral("searchField"));
    _edit->setFont(robotoRegular(14));
    _edit->setMinimumHeight(44);
    // Room for the magnifier in front and the clear button behind, both drawn over the field.
    _edit->setTextMargins(32, 0, 32, 0);
    row->addWidget(_edit);

    auto* icon = new QLabel(MaterialIcons::search, _edit);
    icon->setObjectName(QStringLiteral("searchIcon"));
    icon->setProperty("themeRole", QStringLiteral("disabledText"));
    icon->setFont(AppFonts::iconFont(20));
    // Centred for the minimum height: 12 above, 20 of icon and 12 below make 44.
    icon->setGeometry(10, 12, 20, 20);

    _clear = new QToolButton(_edit);
    _clear->setObjectName(QStringLiteral("clearSearch"));
    _clear->setProperty("themeRole", QStringLiteral("iconButton"));
    _clear->setFont(AppFonts::iconFont(18));
    _clear->setText(MaterialIcons::close);
    _clear->setToolTip(QStringLiteral("Limpar busca"));
    _clear->setCursor(Qt::PointingHandCursor);
    // The field starts empty, and the handler below runs only when the text changes.
    _clear->setVisible(false);
    // Emptying the field triggers textChanged, which then hides the button, so clear() has no need
    // to do so.
    connect(_clear, &QToolButton::clicked, this, &CategorySearchField::clear);

    // QLineEdit::textChanged also fires for changes made by code, so listeners hear of clear() as
    // well as of typing.
    connect(_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        _clear->setVisible(!text.isEmpty());
        placeClearButton();
        Q_EMIT textChanged(text);
    });
}

CategorySearchField::~CategorySearchField() = default;

void CategorySearchField::setHint(const QString& hint) {
    _edit->setPlaceholderText(hint);
}

QString CategorySearchField::text() const {
    return _edit->text();
}

void CategorySearchField::clear() {
    _edit->clear();
}

void CategorySearchField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeClearButton();
}

// The button is 28 square and ends 6 pixels before the right edge. In a field of 300 by 44 it sits
// at x 266 and y 8.
void CategorySearchField::placeClearButton() {
    _clear->setGeometry(_edit->width() - 34, (_edit->height() - 28) / 2, 28, 28);
}
