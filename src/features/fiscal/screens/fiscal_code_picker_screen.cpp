/*
 * Lets the user choose one code from a list that can be narrowed by typing. pick() pushes the page
 * and waits; a tapped row closes it through Navigation::back with its code, which comes back as
 * the result. The search text is the only source of the filter: whenever it changes, rebuildRows
 * throws the rows away and builds them again from the full list of options. The bar has to exist
 * before the first rebuild, since it creates the search field.
 */
#include "features/fiscal/screens/fiscal_code_picker_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "helper/navigation/navigation.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace FiscalPickerParts {

// The glyph is a character of the icon font, so the text shows as an icon only together with that
// font.
QToolButton* glyphButton(const QString& glyph, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setProperty("themeRole", QStringLiteral("iconButton"));
    button->setText(glyph);
    button->setFont(AppFonts::iconFont(24));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace FiscalPickerParts

FiscalCodePickerScreen::FiscalCodePickerScreen(QString title, QList<FiscalCodeOption> options,
                                               std::optional<QString> currentCode, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _current(std::move(currentCode)) {
    setObjectName(QStringLiteral("fiscalCodePicker"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("themeRole", QStringLiteral("scaffold"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildBar());
    // buildBar has just created _title; before that call it is null.
    _title->setText(title);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setAttribute(Qt::WA_StyledBackground);
    body->setProperty("themeRole", QStringLiteral("scaffold"));
    _rows = new QVBoxLayout(body);
    _rows->setContentsMargins(0, 0, 0, 0);
    _rows->setSpacing(0);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    // Needs _rows, set just above, and _search, set by buildBar, so it comes last.
    rebuildRows();
}

FiscalCodePickerScreen::~FiscalCodePickerScreen() = default;

// The factory captures its arguments by value, so they do not depend on the caller's variables
// while the page is being opened.
QCoro::Task<std::optional<QString>> FiscalCodePickerScreen::pick(
    QString title, QList<FiscalCodeOption> options, std::optional<QString> currentCode) {
    QCoro::Task<QVariant> shown =
        Navigation::showView(ViewKind::page, [title, options, currentCode] {
            return new FiscalCodePickerScreen(title, options, currentCode);
        });
    const QVariant result = co_await std::move(shown);
    // The arrow and the back keys close the page without a value, which arrives here as an invalid
    // QVariant and becomes "none", leaving the caller's present code alone.
    if (!result.isValid() || result.isNull()) co_return std::nullopt;
    co_return result.toString();
}

QWidget* FiscalCodePickerScreen::buildBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("fiscalCodePickerBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setProperty("themeRole", QStringLiteral("card"));
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    QToolButton* back =
        FiscalPickerParts::glyphButton(MaterialIcons::arrowBack, QStringLiteral("backButton"), bar);
    connect(back, &QToolButton::clicked, this, [] { Navigation::back(); });
    row->addWidget(back);
    _title = new QLabel(bar);
    _title->setObjectName(QStringLiteral("fiscalCodePickerTitle"));
    _title->setFont(robotoBold(16));
    _title->setProperty("themeRole", QStringLiteral("bodyText"));
    row->addWidget(_title, 1);
    _search = new QLineEdit(bar);
    _search->setObjectName(QStringLiteral("fiscalCodeSearch"));
    _search->setPlaceholderText(QStringLiteral("Buscar..."));
    _search->setProperty("themeRole", QStringLiteral("searchField"));
    _search->hide();
    // Uses textChanged because textEdited is not emitted for changes made by code, and
    // toggleSearch relies on its clear() to bring the rows back.
    connect(_search, &QLineEdit::textChanged, this, [this] { rebuildRows(); });
    row->addWidget(_search, 1);
    _action = FiscalPickerParts::glyphButton(MaterialIcons::search,
                                             QStringLiteral("fiscalCodeSearchToggle"), bar);
    connect(_action, &QToolButton::clicked, this, [this] { toggleSearch(); });
    row->addWidget(_action);
    return bar;
}

// The title and the search field share the same place in the bar, so one is hidden whenever the
// other is shown.
void FiscalCodePickerScreen::toggleSearch() {
    _searching = !_searching;
    _title->setVisible(!_searching);
    _search->setVisible(_searching);
    _action->setText(_searching ? MaterialIcons::close : MaterialIcons::search);
    if (_searching) {
        _search->setFocus();
    } else {
        // Clearing emits textChanged, which rebuilds the rows without a filter. If the field was
        // already empty nothing is emitted, and the rows already match the empty text.
        _search->clear();
    }
}

QWidget* FiscalCodePickerScreen::row(const FiscalCodeOption& option) {
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("fiscalCode_") + option.code);
    button->setProperty("themeRole", QStringLiteral("sheetEntry"));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(52);
    auto* line = new QHBoxLayout(button);
    line->setContentsMargins(16, 8, 16, 8);
    auto* text = new QLabel(option.code + QStringLiteral(" - ") + option.description, button);
    text->setObjectName(QStringLiteral("fiscalCodeText"));
    text->setWordWrap(true);
    text->setFont(robotoRegular(14));
    text->setProperty("themeRole", QStringLiteral("bodyText"));
    // Mouse events over the text go to the button beneath, so the whole row acts as one target.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(text, 1);
    // With no current code the comparison is false for all options, and no row gets the check
    // mark.
    if (_current == option.code) {
        auto* check = new QLabel(MaterialIcons::check, button);
        check->setObjectName(QStringLiteral("fiscalCodeCheck"));
        check->setFont(AppFonts::iconFont(22));
        check->setProperty("themeRole", QStringLiteral("accentIcon"));
        check->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(check);
    }
    // The click comes long after this call, when the list that option refers to, a local of
    // rebuildRows, is gone; hence the copy.
    const QString code = option.code;
    connect(button, &QPushButton::clicked, this, [code] { Navigation::back(QVariant(code)); });
    return button;
}

// Deletes the old widgets at once rather than later, so it must not be called from the click
// handler of a row, whose button would be destroyed while still handling the click.
void FiscalCodePickerScreen::rebuildRows() {
    // Deleting a layout item does not delete its widget, so both are deleted. The stretch at the
    // end has no widget, and deleting null does nothing.
    while (QLayoutItem* item = _rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Cleared before the early return, so that shownCodes() is empty when nothing matches.
    _shown.clear();
    const QList<FiscalCodeOption> shown = FiscalCodes::filter(_options, _search->text());
    if (shown.isEmpty()) {
        auto* none = new QLabel(QStringLiteral("Nenhum resultado encontrado"), this);
        none->setObjectName(QStringLiteral("fiscalCodeEmpty"));
        none->setAlignment(Qt::AlignCenter);
        none->setProperty("themeRole", QStringLiteral("hint"));
        _rows->addWidget(none, 1);
        return;
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // Dividers go between rows and not around them: three rows get two dividers.
        if (i > 0) {
            auto* divider = new QFrame(this);
            divider->setProperty("themeRole", QStringLiteral("divider"));
            _rows->addWidget(divider);
        }
        _rows->addWidget(row(shown[i]));
        _shown.append(shown[i].code);
    }
    // Keeps a short list at the top instead of spreading its rows over the page.
    _rows->addStretch(1);
}

QStringList FiscalCodePickerScreen::shownCodes() const {
    return _shown;
}

// Closes the page even while the search is open; it does not fold the search field away first.
void FiscalCodePickerScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        event->accept();
        Navigation::back();
        return;
    }
    QWidget::keyPressEvent(event);
}
