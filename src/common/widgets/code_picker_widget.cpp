/*
 * Shows the selected country's flag and dialling code, and lets the user pick another from a
 * searchable dialog. A left click starts askCountry as a detached coroutine, which opens the
 * dialog through the navigator and waits for a row index; choose() then stores the index, redraws
 * through refresh() and reports the country. Selection, favourites, search results and the
 * dialog's answer are all positions in the same country list, which is handed to the dialog as a
 * copy. The "dialogOpen" property is set before the coroutine starts and cleared when it resumes.
 */
#include "common/widgets/code_picker_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/layout_clearing.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"

namespace {

constexpr int countryDialogMaxWidth = 400;
constexpr int countryDialogMaxHeight = 500;

// The searchable list of countries. Closes through the navigator with the chosen row's index, or
// with nothing from its close button, the shade or Escape.
class CountryCodeDialog final : public QFrame {
public:
    CountryCodeDialog(const QList<CountryCode>& countries, const QList<int>& favorites)
        : _countries(countries), _favorites(favorites) {
        setObjectName(QStringLiteral("countryCodeDialog"));
        setProperty("themeRole", QStringLiteral("dialog"));
        setAttribute(Qt::WA_StyledBackground);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(10, 10, 10, 10);
        auto* close = new QToolButton(this);
        close->setObjectName(QStringLiteral("countryDialogClose"));
        close->setProperty("themeRole", QStringLiteral("iconButton"));
        close->setFont(AppFonts::iconFont(22));
        close->setText(MaterialIcons::close);
        close->setCursor(Qt::PointingHandCursor);
        connect(close, &QToolButton::clicked, this, [this] { closeWith(QVariant()); });
        column->addWidget(close, 0, Qt::AlignRight);

        _search = new QLineEdit(this);
        _search->setObjectName(QStringLiteral("countrySearch"));
        _search->setProperty("themeRole", QStringLiteral("searchField"));
        auto* icon = new QLabel(MaterialIcons::search, _search);
        icon->setFont(AppFonts::iconFont(20));
        icon->setProperty("themeRole", QStringLiteral("disabledText"));
        // Keeps typed text clear of the magnifier, which is a child label laid over the field's
        // left end.
        _search->setTextMargins(28, 0, 0, 0);
        icon->move(6, 8);
        _search->setMinimumHeight(36);
        connect(_search, &QLineEdit::textChanged, this, [this] { rebuild(); });
        column->addWidget(_search);

        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("countryList"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        _rows = new QWidget(scroll);
        _rowsLayout = new QVBoxLayout(_rows);
        _rowsLayout->setContentsMargins(0, 0, 0, 0);
        _rowsLayout->setSpacing(0);
        scroll->setWidget(_rows);
        column->addWidget(scroll, 1);
        // The first fill has to come last: rebuild() reads the search text and writes into
        // _rowsLayout.
        rebuild();
    }

    QSize sizeHint() const override { return {countryDialogMaxWidth, countryDialogMaxHeight}; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) return closeWith(QVariant());
        QFrame::keyPressEvent(event);
    }

private:
    void closeWith(const QVariant& result) { Navigation::closeView(this, result); }

    // The index is the country's position in the full list, not its place among the rows shown, so
    // the answer means the same whatever the search has filtered.
    QWidget* row(int index) {
        const CountryCode& country = _countries[index];
        auto* button = new QToolButton(_rows);
        button->setObjectName(QStringLiteral("countryRow"));
        button->setProperty("countryIndex", index);
        button->setProperty("themeRole", QStringLiteral("listRow"));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIcon(QIcon(CodePickerWidget::flag(country.code)));
        button->setIconSize(QSize(CodePickerWidget::flagWidth, 19));
        button->setText(country.dialCode + u' ' + country.name);
        button->setFont(robotoRegular(14));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumHeight(40);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QToolButton::clicked, this, [this, index] { closeWith(index); });
        return button;
    }

    // Makes every row anew on each change of the search text. Favourites stand on top whatever is
    // typed, and because the search runs over the whole list, a favourite that matches also
    // appears again below the divider.
    void rebuild() {
        clearLayout(_rowsLayout);
        for (int index : _favorites) _rowsLayout->addWidget(row(index));
        if (!_favorites.isEmpty()) {
            auto* divider = new QFrame(_rows);
            divider->setObjectName(QStringLiteral("favoritesDivider"));
            divider->setProperty("themeRole", QStringLiteral("divider"));
            _rowsLayout->addWidget(divider);
        }
        const QList<int> found = CountryCodeList::searchIndices(_countries, _search->text());
        if (found.isEmpty()) {
            auto* none = new QLabel(QStringLiteral("No country found"), _rows);
            none->setObjectName(QStringLiteral("noCountryFound"));
            none->setProperty("themeRole", QStringLiteral("disabledText"));
            none->setAlignment(Qt::AlignCenter);
            none->setMinimumHeight(40);
            _rowsLayout->addWidget(none);
        }
        for (int index : found) _rowsLayout->addWidget(row(index));
        // Takes the spare height, so a few rows stay together at the top instead of spreading over
        // the list.
        _rowsLayout->addStretch(1);
    }

    QList<CountryCode> _countries;
    QList<int> _favorites;
    QLineEdit* _search = nullptr;
    QWidget* _rows = nullptr;
    QVBoxLayout* _rowsLayout = nullptr;
};

// The parameters are taken by value because they live in the coroutine's frame past the caller's
// return; the QPointer lets it notice a picker destroyed while the dialog was open.
QCoro::Task<> askCountry(QPointer<CodePickerWidget> picker, QList<CountryCode> countries,
                         QList<int> favorites) {
    ViewFactory factory = [countries, favorites]() -> QWidget* {
        return new CountryCodeDialog(countries, favorites);
    };
    const QVariant answer = co_await Navigation::showView(ViewKind::dialog, factory);
    if (!picker) co_return;
    // Cleared before choose(), and also when nothing was chosen, so the picker can open its dialog
    // again either way.
    picker->setProperty("dialogOpen", false);
    bool ok = false;
    // An empty answer converts to 0, which is also the first row's index; the ok flag and
    // isValid() tell a dismissed dialog from a choice of row 0.
    const int index = answer.toInt(&ok);
    if (answer.isValid() && ok) picker->choose(index);
}

}  // namespace

CodePickerWidget::CodePickerWidget(Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)) {
    setObjectName(QStringLiteral("codePicker"));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    _flag = new QLabel(this);
    _flag->setObjectName(QStringLiteral("codePickerFlag"));
    _flag->setFixedWidth(flagWidth);
    row->addWidget(_flag);
    _code = new QLabel(this);
    _code->setObjectName(QStringLiteral("codePickerCode"));
    _code->setProperty("themeRole", QStringLiteral("bodyText"));
    _code->setFont(_options.textFont.value_or(robotoRegular(14)));
    _code->setTextFormat(Qt::PlainText);
    row->addWidget(_code);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    // Both are worked out from the list before refresh(), which reads _selected to find what to
    // show.
    _selected = CountryCodeList::selectedIndex(_options.countryList, _options.initialSelection);
    _favorites = CountryCodeList::favoriteIndices(_options.countryList, _options.favorite);
    refresh();
}

CodePickerWidget::~CodePickerWidget() = default;

// Gives a reference in every case: an index outside the list, as with an empty list, yields a
// static blank country, so callers need no check before reading its fields.
const CountryCode& CodePickerWidget::selected() const {
    static const CountryCode none;
    if (_selected < 0 || _selected >= _options.countryList.size()) return none;
    return _options.countryList[_selected];
}

// Compares with the last text given, not with the current selection. If "BR" was given and the
// user then picked another row, "BR" again changes nothing, while a different text replaces the
// user's pick. onChanged is not called here.
void CodePickerWidget::setInitialSelection(const std::optional<QString>& initialSelection) {
    if (initialSelection == _options.initialSelection) return;
    _options.initialSelection = initialSelection;
    _selected = CountryCodeList::selectedIndex(_options.countryList, initialSelection);
    refresh();
}

// An index outside the list is ignored. The selection and labels are already updated when
// onChanged runs, so the callback can read the new state from the picker; choosing the current row
// again reports it too.
void CodePickerWidget::choose(int index) {
    if (index < 0 || index >= _options.countryList.size()) return;
    _selected = index;
    refresh();
    if (_options.onChanged) _options.onChanged(_options.countryList[index]);
}

// The property keeps a second click from opening another dialog while one is still waiting for its
// answer; askCountry clears it.
void CodePickerWidget::showCountryCodePickerDialog() {
    if (property("dialogOpen").toBool()) return;
    setProperty("dialogOpen", true);
    runDetached(askCountry(QPointer<CodePickerWidget>(this), _options.countryList, _favorites),
                QStringLiteral("código do país"));
}

// Scaled pictures are kept for the life of the program under path and width, so one flag at two
// widths takes two entries. A picture that failed to load is stored as null as well and is not
// read from disk again.
QPixmap CodePickerWidget::flag(const QString& code, int width) {
    static QHash<QString, QPixmap> flags;
    const QString path = AppAssets::path(CountryCodeList::flagAsset(code));
    const QString key = path + u'@' + QString::number(width);
    auto it = flags.find(key);
    if (it == flags.end()) {
        QPixmap picture(path);
        if (!picture.isNull()) picture = picture.scaledToWidth(width, Qt::SmoothTransformation);
        it = flags.insert(key, picture);
    }
    return *it;
}

void CodePickerWidget::refresh() {
    const CountryCode& country = selected();
    const QPixmap picture = flag(country.code);
    _flag->setPixmap(picture);
    // Without a picture the label still keeps a height of 19, the same as the icon height of the
    // dialog's rows.
    _flag->setFixedHeight(picture.isNull() ? 19 : picture.height());
    _code->setText(country.dialCode);
    // The null event marks a call that does not come from Qt: it puts the full code in the label
    // without measuring, and cutting waits for the next real resize.
    resizeEvent(nullptr);
}

void CodePickerWidget::resizeEvent(QResizeEvent* event) {
    if (event) QWidget::resizeEvent(event);
    // Cut with an ellipsis when space is short.
    const int room = qMax(0, width() - flagWidth - 5);
    // Measures the full code rather than the label's text, which may already be cut, so widening
    // brings the whole code back. A width of 70 leaves 70 - 25 - 5 = 40 for it, after the flag and
    // the layout's spacing.
    const QString full = selected().dialCode;
    _code->setText(event && room < _code->fontMetrics().horizontalAdvance(full)
                       ? _code->fontMetrics().elidedText(full, Qt::ElideRight, room)
                       : full);
}

// A press dragged off the widget and released outside opens nothing.
void CodePickerWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        showCountryCodePickerDialog();
}
