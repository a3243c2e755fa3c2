/*
 * Lets the user set other costs, margin and sale price for each line of the manual entry draft,
 * then submits the draft. A table of fields and a compact list are both built once in the
 * constructor and share one LineFields entry per line; the width decides which one shows. Edits go
 * into the draft through the controller's editLine(), and the values CostPriceRules works out are
 * written back to the widgets of both views. The controller's changes only switch the footer
 * between button and progress.
 */
#include "features/stock/screens/cost_management_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "features/stock/controllers/manual_entry_controller.h"
#include "features/stock/helpers/cost_price_rules.h"
#include "features/stock/widgets/cost_line_editor_dialog.h"
#include "features/stock/widgets/cost_line_parts.h"
#include "features/stock/widgets/manual_entry_card_parts.h"
#include "features/stock/widgets/stock_affix_field.h"
#include "features/stock/widgets/stock_elided_label.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "util/money_text.h"

namespace {

// The product column takes three parts of the width, every other column two.
constexpr int costProductStretch = 3;
constexpr int costColumnStretch = 2;

QLabel* costLabel(const QString& text, const char* role, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("themeRole", QLatin1String(role));
    label->setFont(font);
    // QLabel would otherwise guess the format and could render a text that looks like HTML.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The column comes back through the reference, ready for rows, while the scroll area around it is
// the return value.
QScrollArea* costScroll(QWidget* parent, const char* name, QVBoxLayout*& column) {
    QScrollArea* scroll = ManualEntryCardParts::scrollColumn(parent, name, "card", column);
    column->setContentsMargins(16, 8, 16, 8);
    return scroll;
}

// A row of the compact list: a press opens the line's editor.
class CostCompactRow final : public QWidget {
public:
    CostCompactRow(std::function<void()> onPress, QWidget* parent)
        : QWidget(parent), _onPress(std::move(onPress)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        // A press dragged off the row before release opens nothing.
        if (rect().contains(event->position().toPoint())) _onPress();
    }

private:
    std::function<void()> _onPress;
};

}  // namespace

// deps.manualEntries is dereferenced at once, so it must not be null, and the controller has to
// outlive the screen.
CostManagementScreen::CostManagementScreen(StockScreenDeps deps, QWidget* parent)
    : QWidget(parent), _entries(*deps.manualEntries) {
    setObjectName(QStringLiteral("costManagementScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(
        new CustomAppBarWidget(QStringLiteral("Gerência de custo"), true, {}, nullptr, this));
    // The fields are made once, for the lines the draft holds now.
    for (const ManualEntryLine& line : _entries.draftLines()) {
        LineFields f;
        // A line is remembered by its item id, not by its place, so lineOf() still finds it after
        // the draft's order changes.
        f.itemId = line.product.itemId;
        _fields.append(f);
    }
    auto* body = new QWidget(this);
    // _fields must be complete before the pages are built: the rows take references into it, and a
    // later append could move its entries. The table goes in first, as resizeEvent() counts on
    // index 0 for it and 1 for the compact list.
    _modes = new QStackedLayout(body);
    _modes->addWidget(buildTable());
    _modes->addWidget(buildCompactList());
    page->addWidget(body, 1);
    page->addWidget(buildFooter());
    new ControllerFollower(this, {&_entries}, [this] { rebuild(); });
    // Sets the footer's first state without waiting for a change of the controller. It needs
    // _finish and _progress, so it comes after buildFooter().
    rebuild();
}

CostManagementScreen::~CostManagementScreen() = default;

// Gives null for an index out of range and for a line that has left the draft. The pointer leads
// into the controller's list, so use it at once and do not hold it over an edit or a wait.
const ManualEntryLine* CostManagementScreen::lineOf(int index) const {
    if (index < 0 || index >= _fields.size()) return nullptr;
    for (const ManualEntryLine& line : _entries.draftLines())
        if (line.product.itemId == _fields.at(index).itemId) return &line;
    return nullptr;
}

QWidget* CostManagementScreen::buildTable() {
    auto* holder = new QWidget(this);
    auto* outer = new QVBoxLayout(holder);
    outer->setContentsMargins(12, 12, 12, 0);
    outer->setSpacing(0);
    QVBoxLayout* column = nullptr;
    QScrollArea* scroll = costScroll(holder, "costTableScroll", column);
    _table = scroll;
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 4, 0, 8);
    header->setSpacing(10);
    const QFont bold = robotoBold(13);
    const QStringList titles{QStringLiteral("Produto"), QStringLiteral("Preço de custo"),
                             QStringLiteral("Outros custos"), QStringLiteral("Margem"),
                             QStringLiteral("Preço de venda")};
    for (int i = 0; i < titles.size(); ++i)
        header->addWidget(costLabel(titles.at(i), "secondaryText", bold, scroll),
                          i == 0 ? costProductStretch : costColumnStretch);
    column->addLayout(header);
    column->addWidget(ManualEntryCardParts::divider(scroll));
    const QList<ManualEntryLine>& lines = _entries.draftLines();
    // The draft and _fields are walked side by side, which holds because _fields was filled from
    // the same list just before.
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) column->addWidget(ManualEntryCardParts::divider(scroll));
        column->addWidget(tableRow(lines.at(i), _fields[i]));
    }
    column->addStretch(1);
    outer->addWidget(scroll);
    return holder;
}

QWidget* CostManagementScreen::tableRow(const ManualEntryLine& line, LineFields& f) {
    // The index is the distance of f from the start of _fields, so f must be the element itself; a
    // copy would give a meaningless number.
    const int index = int(&f - _fields.data());
    // Made without a parent; it gets one when the caller adds it to the column's layout.
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("costRow_") + QString::number(index));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(10);
    auto* name = new StockElidedLabel(line.product.name, 2, row);
    name->setProperty("themeRole", QStringLiteral("bodyText"));
    name->setFont(robotoRegular(14));
    layout->addWidget(name, costProductStretch);
    layout->addWidget(CostLineParts::costCell(line, false, row), costColumnStretch);
    f.other = new StockAffixField(StockAffixField::Kind::decimal, QString(), QStringLiteral("%"),
                                  "costOther", row);
    f.margin = new StockAffixField(StockAffixField::Kind::decimal, QStringLiteral("% "), QString(),
                                   "costMargin", row);
    f.sale = new StockAffixField(StockAffixField::Kind::money, QStringLiteral("R$ "), QString(),
                                 "costSale", row);
    f.other->setText(CostPriceRules::otherText(line));
    f.margin->setText(CostPriceRules::marginText(line));
    f.sale->setText(CostPriceRules::saleText(line));
    // Read from the field once its mask has run: the signal carries the keystroke before it.
    connect(f.other->lineEdit(), &QLineEdit::textEdited, this,
            [this, index] { onOtherChanged(index); });
    // QLineEdit emits textEdited for the user's typing but not for setText(), so a field filled
    // from another one's handler does not start its own handler in turn.
    connect(f.margin->lineEdit(), &QLineEdit::textEdited, this,
            [this, index] { onMarginChanged(index); });
    connect(f.sale->lineEdit(), &QLineEdit::textEdited, this,
            [this, index] { onSaleChanged(index); });
    layout->addWidget(f.other, costColumnStretch);
    layout->addWidget(f.margin, costColumnStretch);
    layout->addWidget(f.sale, costColumnStretch);
    return row;
}

QWidget* CostManagementScreen::buildCompactList() {
    QVBoxLayout* column = nullptr;
    QScrollArea* scroll = costScroll(this, "costCompactList", column);
    _compact = scroll;
    const QList<ManualEntryLine>& lines = _entries.draftLines();
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) column->addWidget(ManualEntryCardParts::divider(scroll));
        column->addWidget(compactRow(lines.at(i), _fields[i], i));
    }
    column->addStretch(1);
    return scroll;
}

// Makes a read-only row. Its three value labels start empty and are filled by showLine() at the
// end, so the same code writes the first values and the later ones.
QWidget* CostManagementScreen::compactRow(const ManualEntryLine& line, LineFields& f, int index) {
    auto* row = new CostCompactRow([this, index] { openLineEditor(index); }, nullptr);
    row->setObjectName(QStringLiteral("costCompactRow_") + QString::number(index));
    // Has to be set before the showLine() call below, which gives up on a line without a compact
    // row.
    f.compactRow = row;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 10, 0, 10);
    layout->setSpacing(10);
    auto* left = new QVBoxLayout;
    left->setSpacing(3);
    auto* name = new StockElidedLabel(line.product.name, 2, row);
    name->setProperty("themeRole", QStringLiteral("bodyText"));
    name->setFont(robotoMedium(14));
    left->addWidget(name);
    left->addWidget(CostLineParts::costCell(line, true, row));
    f.compactOther = costLabel(QString(), "secondaryText", robotoRegular(12), row);
    left->addWidget(f.compactOther);
    layout->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(3);
    f.compactSale = costLabel(QString(), "bodyText", robotoBold(15), row);
    f.compactSale->setAlignment(Qt::AlignRight);
    right->addWidget(f.compactSale);
    f.compactMargin = costLabel(QString(), "secondaryText", robotoRegular(12), row);
    f.compactMargin->setAlignment(Qt::AlignRight);
    right->addWidget(f.compactMargin);
    right->addStretch(1);
    layout->addLayout(right);
    // showLine() checks only compactRow before it writes, so all three labels must exist by now.
    showLine(index);
    return row;
}

QWidget* CostManagementScreen::buildFooter() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("costFooter"));
    bar->setProperty("themeRole", QStringLiteral("card"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 16, 10);
    row->addStretch(1);
    _finish = new CustomButtonWidget(
        QStringLiteral("Finalizar"), [this] { finish(); }, bar);
    _finish->setObjectName(QStringLiteral("costFinishButton"));
    // The stretch on the left and the button share the free width equally until the button reaches
    // this limit; the spacer then takes the rest and keeps the button to the right.
    _finish->setMaximumWidth(finishMaxWidth);
    _finish->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->addWidget(_finish, 1);
    _progress = new CircularProgressWidget(bar);
    _progress->setObjectName(QStringLiteral("costFinishing"));
    _progress->hide();
    row->addWidget(_progress);
    return bar;
}

void CostManagementScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A width of exactly wideAbove still shows the compact list. Both pages stay filled while
    // hidden, so switching loses no typed value.
    _wide = width() > wideAbove;
    _modes->setCurrentIndex(_wide ? 0 : 1);
}

// Leaves the lines' widgets alone on purpose of the split: a controller change while the user
// types must not replace the field in use.
void CostManagementScreen::rebuild() {
    const bool submitting = _entries.isSubmitting();
    _finish->setVisible(!submitting);
    _progress->setVisible(submitting);
}

// Refreshes the compact row from the draft. The index must lie within _fields, as at() is called
// before the line is checked.
void CostManagementScreen::showLine(int index) {
    const ManualEntryLine* line = lineOf(index);
    const LineFields& f = _fields.at(index);
    if (!line || !f.compactRow) return;
    f.compactOther->setText(QStringLiteral("Outros custos: ") +
                            CostPriceRules::number(line->otherPct) + u'%');
    // A line without a sale price shows as zero money.
    f.compactSale->setText(brazilianMoney(line->salePrice.value_or(0)));
    f.compactMargin->setText(QStringLiteral("Margem: ") +
                             CostPriceRules::number(line->marginPct()) + u'%');
}

// Rewrites all three table fields from the draft, as needed after the dialog. The typing handlers
// do not use it, since it would also overwrite the field being typed in.
void CostManagementScreen::writeFields(int index) {
    const ManualEntryLine* line = lineOf(index);
    const LineFields& f = _fields.at(index);
    if (!line || !f.other) return;
    f.other->setText(CostPriceRules::otherText(*line));
    f.margin->setText(CostPriceRules::marginText(*line));
    f.sale->setText(CostPriceRules::saleText(*line));
}

// A typed sale price changes the margin. The three handlers work alike: the rule updates the draft
// line and returns the text for the field that depends on it, and showLine() then brings the
// compact row in step.
void CostManagementScreen::onSaleChanged(int index) {
    const LineFields f = _fields.at(index);
    QString margin;
    // The lambda writes to a local by reference, so this relies on editLine() running it before it
    // returns.
    _entries.editLine(f.itemId, [&](ManualEntryLine& line) {
        margin = CostPriceRules::saleTyped(line, f.sale->text());
    });
    // A null text means there is nothing to write and the field keeps what it shows; an empty text
    // that is not null would clear it.
    if (!margin.isNull()) f.margin->setText(margin);
    showLine(index);
}

// The other direction: a typed margin changes the sale price and leaves the margin field as typed.
void CostManagementScreen::onMarginChanged(int index) {
    const LineFields f = _fields.at(index);
    QString sale;
    _entries.editLine(f.itemId, [&](ManualEntryLine& line) {
        sale = CostPriceRules::marginTyped(line, f.margin->text());
    });
    if (!sale.isNull()) f.sale->setText(sale);
    showLine(index);
}

void CostManagementScreen::onOtherChanged(int index) {
    const LineFields f = _fields.at(index);
    QString sale;
    _entries.editLine(f.itemId, [&](ManualEntryLine& line) {
        // The margin is passed as its field shows it, and only the sale price is written back, so
        // other costs move the price and not the margin field.
        sale = CostPriceRules::otherTyped(line, f.other->text(), f.margin->text());
    });
    if (!sale.isNull()) f.sale->setText(sale);
    showLine(index);
}

void CostManagementScreen::openLineEditor(int index) {
    // editorFlow() dereferences lineOf() without a check, so a line gone from the draft must be
    // stopped here. A QCoro task starts running at once, so nothing comes between this check and
    // that use.
    if (!lineOf(index)) return;
    runDetached(editorFlow(this, _fields.at(index).itemId),
                QStringLiteral("editar custo da linha"));
}

// Takes the screen as a QPointer because the screen may be destroyed while the dialog is open;
// after the wait it has to be tested before any use.
QCoro::Task<> CostManagementScreen::editorFlow(QPointer<CostManagementScreen> screen,
                                               qint64 itemId) {
    // Taken before the wait so that the confirm callback reaches the controller without going
    // through the screen.
    ManualEntryController* entries = &screen->_entries;
    int index = -1;
    for (int i = 0; i < screen->_fields.size(); ++i)
        if (screen->_fields.at(i).itemId == itemId) index = i;
    // A copy, since the dialog outlasts this moment and the draft's list may change under a
    // pointer.
    const ManualEntryLine line = *screen->lineOf(index);
    const auto onConfirm = [entries, itemId](const CostKeypad& keypad) {
        // Finds the line by item id at the time of confirming, so the edit does not depend on its
        // position in the draft.
        entries->editLine(itemId, [&keypad](ManualEntryLine& l) { keypad.confirm(l); });
    };
    QCoro::Task<QVariant> editing = Navigation::showView(
        ViewKind::dialog, [line, onConfirm] { return new CostLineEditorDialog(line, onConfirm); });
    const QVariant answer = co_await std::move(editing);
    if (!screen) co_return;
    // The type is checked as well because toBool() alone would also take a non-zero number for a
    // yes. A dialog closed without an answer ends here.
    if (answer.metaType() != QMetaType::fromType<bool>() || !answer.toBool()) co_return;
    // Only the widgets are updated here, table fields and compact row both, as either view may
    // show next; the draft changes through onConfirm.
    screen->writeFields(index);
    screen->showLine(index);
}

void CostManagementScreen::finish() {
    // Keeps a second press from submitting the same draft again while the first is still on its
    // way.
    if (_entries.isSubmitting()) return;
    runDetached(finishFlow(this), QStringLiteral("finalizar entrada manual"));
}

QCoro::Task<> CostManagementScreen::finishFlow(QPointer<CostManagementScreen> screen) {
    ManualEntryController* entries = &screen->_entries;
    // The answer is an error text; none means the draft was submitted.
    const std::optional<QString> error = co_await entries->submitDraft();
    if (!screen) co_return;
    if (!error) {
        // The true is the screen's result, handed to whoever opened it.
        Navigation::closeView(screen, true);
        co_return;
    }
    // On an error the screen stays open with its fields as they were, so the user can correct them
    // and press again.
    showCustomSnackBar(*error);
}
