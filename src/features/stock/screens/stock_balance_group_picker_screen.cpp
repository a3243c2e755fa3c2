/*
 * Lets the user tick product groups and hands the chosen ids back to the view that opened it.
 * _selection owns the choice, while the row widgets only mirror it, so filtering can delete and
 * recreate rows without losing ticks. loadFlow() fills the selection and leaves the spinner; from
 * then on a tap changes the selection and calls refreshTicks(), and a change of the search calls
 * rebuildRows(). confirm() closes the view with the answer.
 */
#include "features/stock/screens/stock_balance_group_picker_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "features/stock/helpers/stock_category_names_helper.h"
#include "features/stock/widgets/stock_group_row.h"
#include "features/stock/widgets/stock_icon_button.h"
#include "features/stock/widgets/stock_tint_band.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

QLabel* pickerCentredText(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setProperty("themeRole", QStringLiteral("secondaryText"));
    label->setFont(robotoRegular(15));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// chosen is the choice so far; it enters the selection before the groups themselves have loaded.
StockBalanceGroupPickerScreen::StockBalanceGroupPickerScreen(StockBalanceScreenDeps deps,
                                                             QList<qint64> chosen, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)), _selection(std::move(chosen)) {
    setObjectName(QStringLiteral("stockBalanceGroupPicker"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // buildBarActions() runs before _bar has a value, so it must not use the bar.
    _bar = new CustomAppBarWidget(QStringLiteral("Grupos"), true, {}, buildBarActions(), this);
    // A child of the bar but in no layout, so placeSearch() has to position it by hand.
    _search = new QLineEdit(_bar);
    _search->setObjectName(QStringLiteral("groupPickerSearch"));
    _search->setProperty("themeRole", QStringLiteral("bareField"));
    _search->setPlaceholderText(QStringLiteral("Buscar grupo"));
    _search->setFont(robotoRegular(16));
    _search->hide();
    connect(_search, &QLineEdit::textChanged, this, [this] { rebuildRows(); });
    page->addWidget(_bar);

    auto* body = new QWidget(this);
    _pages = new QStackedLayout(body);
    auto* loading = new QWidget(body);
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new CircularProgressWidget(loading), 0, Qt::AlignCenter);
    // The order of adding gives the indexes loadFlow() uses: 0 for the spinner, 1 for the failure
    // text, 2 for the list.
    _pages->addWidget(loading);
    _failure = pickerCentredText(QStringLiteral("Não foi possível carregar os grupos."),
                                 "groupPickerFailure", body);
    _pages->addWidget(_failure);
    _pages->addWidget(buildList());
    page->addWidget(body, 1);
    runDetached(loadFlow(this), QStringLiteral("grupos do balanço"));
}

StockBalanceGroupPickerScreen::~StockBalanceGroupPickerScreen() = default;

QWidget* StockBalanceGroupPickerScreen::buildBarActions() {
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    _searchButton = stockIconButton(MaterialIcons::search, QStringLiteral("Buscar"),
                                    "groupPickerSearchButton", actions, 44);
    connect(_searchButton, &QToolButton::clicked, this, [this] { setSearching(!_searching); });
    row->addWidget(_searchButton);
    _confirm = stockIconButton(MaterialIcons::check, QStringLiteral("Confirmar"),
                               "groupPickerConfirm", actions, 44);
    connect(_confirm, &QToolButton::clicked, this, &StockBalanceGroupPickerScreen::confirm);
    row->addWidget(_confirm);
    return actions;
}

QWidget* StockBalanceGroupPickerScreen::buildList() {
    // Created without a parent; the stacked layout adopts it when the constructor adds it.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("groupPickerList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    _info = new StockTintBand(QStringLiteral("primaryText"), false, content);
    _info->setObjectName(QStringLiteral("groupPickerInfo"));
    auto* infoRow = new QHBoxLayout(_info);
    infoRow->setContentsMargins(12, 10, 12, 10);
    infoRow->setSpacing(10);
    auto* icon = new QLabel(MaterialIcons::infoOutline, _info);
    icon->setProperty("themeRole", QStringLiteral("primaryText"));
    icon->setFont(AppFonts::iconFont(20));
    infoRow->addWidget(icon, 0, Qt::AlignTop);
    auto* text = new QLabel(
        QStringLiteral("O sistema notificará caso informe um produto que não esteja em um dos "
                       "grupos selecionados. Além disso, exibirá os produtos que possuem estoque "
                       "e não foram contados."),
        _info);
    text->setProperty("themeRole", QStringLiteral("bodyText"));
    text->setFont(robotoRegular(13));
    text->setWordWrap(true);
    infoRow->addWidget(text, 1);
    column->addWidget(_info);

    auto* card = new QWidget(content);
    card->setObjectName(QStringLiteral("groupPickerCard"));
    card->setProperty("themeRole", QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 6, 0, 6);
    cardColumn->setSpacing(0);
    _allRow = new StockGroupRow(QStringLiteral("Selecionar todos"), true, card);
    _allRow->setObjectName(QStringLiteral("groupPickerAll"));
    connect(_allRow, &StockGroupRow::tapped, this, [this] {
        // The set of visible rows does not change here, so updating the ticks is enough.
        _selection.toggleAll();
        refreshTicks();
    });
    cardColumn->addWidget(_allRow);
    auto* line = new QFrame(card);
    line->setProperty("themeRole", QStringLiteral("divider"));
    line->setFixedHeight(1);
    cardColumn->addWidget(line);
    // A layout of its own for the group rows, so rebuildRows() can append to it and still leave
    // them between the divider and the empty text.
    _rowsLayout = new QVBoxLayout;
    _rowsLayout->setContentsMargins(0, 0, 0, 0);
    _rowsLayout->setSpacing(0);
    cardColumn->addLayout(_rowsLayout);
    _empty =
        pickerCentredText(QStringLiteral("Nenhum grupo encontrado."), "groupPickerEmpty", card);
    _empty->setMinimumHeight(60);
    cardColumn->addWidget(_empty);
    column->addWidget(card);
    column->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

QCoro::Task<> StockBalanceGroupPickerScreen::loadFlow(
    QPointer<StockBalanceGroupPickerScreen> screen) {
    StockCategoryNamesHelper* names = screen->_deps.names;
    StockGroupNames groups;
    // A missing helper counts as a failure straight away, with nothing awaited.
    bool failed = !names;
    if (names) {
        try {
            const StockCategoryNames loaded = co_await names->loadStockCategoryNames();
            groups = loaded.groupNames;
        } catch (...) {
            // An exception only sets the flag, so the code below still runs and replaces the
            // spinner with the failure text.
            failed = true;
        }
    }
    if (!screen) co_return;
    // The names come back empty when the back end could not give them (an empty list counts as
    // a failed answer there): that is the picker's failure.
    screen->_failed = failed || groups.empty();
    // The groups go in before rebuildRows(), which takes its rows from the selection.
    screen->_selection.setGroups(groups);
    screen->_loading = false;
    screen->_pages->setCurrentIndex(screen->_failed ? 1 : 2);
    screen->rebuildRows();
}

// Recreates the rows for the current filter. Deleting a widget also takes it out of its layout, so
// _rowsLayout needs no clearing. The search text counts only while searching; otherwise the filter
// is empty.
void StockBalanceGroupPickerScreen::rebuildRows() {
    qDeleteAll(_rows);
    _rows.clear();
    const QList<CategoryModel> shown =
        _selection.filtered(_searching ? _search->text() : QString());
    for (const CategoryModel& group : shown) {
        auto* row = new StockGroupRow(group.name.value_or(QString()), false);
        row->setObjectName(QStringLiteral("groupPickerRow_") +
                           QString::number(group.id.value_or(0)));
        // Copied into the slot by value, because group refers to a list that ends with this
        // method. A group without an id is handled as 0, here and in refreshTicks() alike.
        const qint64 id = group.id.value_or(0);
        connect(row, &StockGroupRow::tapped, this, [this, id] {
            _selection.toggle(id);
            refreshTicks();
        });
        _rowsLayout->addWidget(row);
        _rows.append(row);
    }
    _empty->setVisible(shown.isEmpty());
    _info->setVisible(!_searching);
    refreshTicks();
}

// Filters again with the same text as rebuildRows(), so the row at position i belongs to the group
// at position i. The loop stops at the shorter of the two lists.
void StockBalanceGroupPickerScreen::refreshTicks() {
    _allRow->setTicked(_selection.allSelected());
    const QList<CategoryModel> shown =
        _selection.filtered(_searching ? _search->text() : QString());
    for (qsizetype i = 0; i < _rows.size() && i < shown.size(); ++i)
        _rows.at(i)->setTicked(_selection.isSelected(shown.at(i).id.value_or(0)));
}

void StockBalanceGroupPickerScreen::setSearching(bool searching) {
    if (_searching == searching) return;
    // Changed before rebuildRows() runs below, which reads it to choose the filter and to hide or
    // show the information band.
    _searching = searching;
    _bar->setTitle(searching ? QString() : QStringLiteral("Grupos"));
    _searchButton->setText(searching ? MaterialIcons::close : MaterialIcons::search);
    _search->setVisible(searching);
    if (searching) {
        // Needed on opening, because resizeEvent() skips the field while it is hidden and its old
        // geometry may no longer fit.
        placeSearch();
        _search->setFocus();
    } else {
        // Leaving the search empties it.
        const QSignalBlocker quiet(_search);
        // With its signals blocked, clearing does not run rebuildRows() through textChanged; the
        // call below does it once for both directions.
        _search->clear();
    }
    rebuildRows();
}

// Centres a field 40 high between the left inset and the bar's buttons. With a bar of 400 by 56
// and buttons 90 wide, right is 106, so the field starts at 56, 8 from the top, and is 400 - 56 -
// 106 = 238 wide. On a very narrow bar it stops shrinking at 80.
void StockBalanceGroupPickerScreen::placeSearch() {
    const int left = 56;
    const int right = _bar->menuWidget() ? _bar->menuWidget()->width() + 16 : 16;
    _search->setGeometry(left, (_bar->height() - 40) / 2, qMax(80, _bar->width() - left - right),
                         40);
}

// The answer must stay exactly a QList<qint64>: the caller checks the variant's type and ignores
// anything else.
void StockBalanceGroupPickerScreen::confirm() {
    Navigation::closeView(this, QVariant::fromValue(_selection.answer()));
}

void StockBalanceGroupPickerScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (_searching) placeSearch();
}

// While searching, Escape ends only the search and is consumed here. Otherwise the base class
// leaves the key unhandled, so it can travel on to the parent.
void StockBalanceGroupPickerScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && _searching) return setSearching(false);
    QWidget::keyPressEvent(event);
}
