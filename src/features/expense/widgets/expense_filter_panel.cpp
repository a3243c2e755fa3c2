/*
 * Builds the expense report's filter card and keeps it in step with DespesaReportController, which
 * holds the filter values; the panel itself keeps only whether the filters are open and which
 * dropdown is showing. Clicks and the Return key go out to the controller or to the two picker
 * callbacks, and nothing is redrawn at that moment. refresh() is the way back: it reads the
 * controller again and updates the chips, badge, search icon and dropdown. This class makes no
 * connection to the controller's changes, so after the constructor's own call, the code using the
 * panel has to call refresh().
 */
#include "features/expense/widgets/expense_filter_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/flow_layout.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/theme_role_colors.h"
#include "features/expense/controllers/despesa_report_controller.h"
#include "features/expense/helpers/despesa_report_texts.h"
#include "features/reports/helpers/report_period_texts.h"
#include "features/reports/widgets/report_filter_header.h"
#include "features/reports/widgets/report_ui.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

QColor panelRed() {
    // fromRgba keeps the alpha byte of the value, which QColor's plain QRgb constructor would
    // ignore.
    return QColor::fromRgba(DespesaReportTexts::accent);
}

}  // namespace

ExpenseFilterPanel::ExpenseFilterPanel(DespesaReportController& controller,
                                       std::function<void()> pickPeriod,
                                       std::function<void()> pickSessions, QWidget* parent)
    : QWidget(parent),
      _controller(controller),
      _pickPeriod(std::move(pickPeriod)),
      _pickSessions(std::move(pickSessions)),
      _colors(std::make_unique<ThemeRoleColors>(this)) {
    setObjectName(QStringLiteral("expenseFilterPanel"));
    setProperty("themeRole", QStringLiteral("card"));
    // Without this attribute a QWidget subclass does not paint a background that comes from a
    // style sheet.
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 10, 16, 6);
    column->setSpacing(8);
    column->addWidget(buildSearch());
    _header = new ReportFilterHeader(QStringLiteral("expense"), panelRed(), MaterialIcons::filterList,
                                     [this] { toggleOpen(); }, this);
    column->addWidget(_header);
    // The container has to exist before the chips, because buildChip() makes it their parent.
    _filters = new QWidget(this);
    _filters->setObjectName(QStringLiteral("expenseFilters"));
    auto* flow = new FlowLayout(8, 8, _filters);
    _periodChip = buildChip("expensePeriodChip", MaterialIcons::calendarToday, &_periodText);
    connect(_periodChip, &QPushButton::clicked, this, [this] {
        // Either picker may be left empty; calling an empty std::function would throw.
        if (_pickPeriod) _pickPeriod();
    });
    flow->addWidget(_periodChip);
    _sessionChip = buildChip("expenseSessionChip", MaterialIcons::pointOfSale, &_sessionText);
    // The cross is a child of the session chip and takes its own clicks, so clearing the sessions
    // does not open the session picker as well.
    _clearSessions = new QToolButton(_sessionChip);
    _clearSessions->setObjectName(QStringLiteral("expenseClearSessions"));
    _clearSessions->setFont(AppFonts::iconFont(16));
    _clearSessions->setText(MaterialIcons::close);
    _clearSessions->setCursor(Qt::PointingHandCursor);
    _clearSessions->setAutoRaise(true);
    connect(_clearSessions, &QToolButton::clicked, this,
            [this] { _controller.clearCaixaSessions(); });
    // The cross joins the layout made by buildChip(), so styleChip() counts it in the chip's width
    // while it is shown.
    _sessionChip->layout()->addWidget(_clearSessions);
    connect(_sessionChip, &QPushButton::clicked, this, [this] {
        if (_pickSessions) _pickSessions();
    });
    flow->addWidget(_sessionChip);
    _kinds = new ReportFilterButton(kindGroup(), panelRed(), _filters);
    _kinds->setObjectName(QStringLiteral("expenseKindFilter"));
    connect(_kinds, &QAbstractButton::clicked, this, [this] {
        // A second click replaces the dropdown instead of stacking another. The QPointer turns
        // null when a dropdown is deleted, so the check holds even if it went away by itself.
        if (_dropdown) _dropdown->close();
        _dropdown = ReportFilterDropdown::openUnder(_kinds, panelRed());
    });
    flow->addWidget(_kinds);
    column->addWidget(_filters);
    _filters->setVisible(false);
    // This comes last because refresh() uses the header, both chips, the cross and the kinds
    // button without null checks.
    refresh();
}

ExpenseFilterPanel::~ExpenseFilterPanel() {
    // This runs before QWidget's destructor deletes the children, so the button the dropdown was
    // opened under still exists.
    if (_dropdown) _dropdown->close();
}

ReportFilterGroup ExpenseFilterPanel::kindGroup() const {
    ReportFilterGroup group;
    group.name = QStringLiteral("Tipo");
    group.glyph = MaterialIcons::category;
    group.title = QStringLiteral("Tipo de despesa");
    for (const QString& kind : DespesaKind::all())
        group.options.append({kind, DespesaKind::label(kind)});
    // The callbacks hold the controller and not the panel, so a copied group depends only on the
    // controller staying alive.
    DespesaReportController* controller = &_controller;
    group.chosen = [controller] { return controller->tipos(); };
    group.toggle = [controller](const QString& kind) { controller->toggleTipo(kind); };
    return group;
}

QWidget* ExpenseFilterPanel::buildSearch() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    _search = new QLineEdit(box);
    _search->setObjectName(QStringLiteral("expenseSearch"));
    _search->setProperty("themeRole", QStringLiteral("reportSearch"));
    _search->setPlaceholderText(Messages::text(QStringLiteral("search_with_order_id")));
    _search->setFixedHeight(36);
    _search->setFont(robotoRegular(13));
    // Back on the report, the search in use is in the field, with the cross beside it.
    if (_controller.searchText()) _search->setText(*_controller.searchText());
    // Return searches for whatever is in the field, even while another search is in use, and an
    // empty field ends the search. With "12" in use and "15" typed, Return searches for "15",
    // while a click on the cross clears.
    connect(_search, &QLineEdit::returnPressed, this, [this] {
        const QString text = _search->text();
        runDetached(_controller.setSearchText(text.isEmpty() ? std::nullopt
                                                             : std::optional<QString>(text)),
                    QStringLiteral("busca do relatório de despesas"));
    });
    row->addWidget(_search, 1);
    _searchAction = glyphToolButton(MaterialIcons::search, "iconButton", 22, box,
                                    QStringLiteral("expenseSearchAction"));
    connect(_searchAction, &QToolButton::clicked, this, &ExpenseFilterPanel::submitSearch);
    row->addWidget(_searchAction);
    return box;
}

// Makes an empty chip and hands its label back through text, so refresh() can fill it later. The
// chip has no final width until styleChip() has run.
QPushButton* ExpenseFilterPanel::buildChip(const char* name, const QString& glyph, QLabel** text) {
    auto* chip = new QPushButton(_filters);
    chip->setObjectName(QLatin1String(name));
    chip->setCursor(Qt::PointingHandCursor);
    // The 17px radius in styleChip() is half of this height, which gives fully round ends; change
    // the two together.
    chip->setFixedHeight(34);
    auto* inside = new QHBoxLayout(chip);
    inside->setContentsMargins(12, 0, 12, 0);
    inside->setSpacing(6);
    inside->addWidget(ReportUi::glyph(glyph, "expenseChipIcon", 16, nullptr, chip));
    *text = ReportUi::label(QString(), "expenseChipText", robotoMedium(12), nullptr, chip);
    inside->addWidget(*text);
    return chip;
}

// Filled with the report's colour and white text, or light grey with a border in the theme's
// greys.
void ExpenseFilterPanel::styleChip(QPushButton* chip, bool filled) {
    const QColor hint = _colors->text(QStringLiteral("hint"));
    // The sheet is set on the chip and reaches the children inside it. The grey look has no
    // QToolButton rule because refresh() hides the cross whenever the session chip is grey.
    const QString look =
        filled ? QStringLiteral("QPushButton { background-color: %1; border: none; "
                                "border-radius: 17px; }"
                                "QLabel, QToolButton { color: #FFFFFF; background: transparent; "
                                "border: none; }")
                     .arg(ReportUi::css(panelRed()))
               : QStringLiteral("QPushButton { background-color: %1; border: 1px solid %2; "
                                "border-radius: 17px; }"
                                "QLabel { color: %3; background: transparent; }")
                     .arg(ReportUi::css(hint, 0.12F), ReportUi::css(hint, 0.5F),
                          ReportUi::css(_colors->text(QStringLiteral("secondaryText"))));
    chip->setStyleSheet(look);
    chip->setProperty("filled", filled);
    // A button does not size itself by the labels laid inside it.
    chip->setFixedWidth(chip->layout()->sizeHint().width());
}

void ExpenseFilterPanel::submitSearch() {
    // The controller's search decides, not the field's text. refresh() picks the icon by the same
    // test, so a cross clears and a magnifier searches.
    if (_controller.searchText()) {
        _search->clear();
        runDetached(_controller.setSearchText(std::nullopt),
                    QStringLiteral("busca do relatório de despesas"));
        return;
    }
    const QString text = _search->text();
    if (text.isEmpty()) return;
    runDetached(_controller.setSearchText(text), QStringLiteral("busca do relatório de despesas"));
}

void ExpenseFilterPanel::toggleOpen() {
    _open = !_open;
    _filters->setVisible(_open);
    _header->setOpen(_open);
}

void ExpenseFilterPanel::refresh() {
    const bool sessionMode = _controller.isSessionMode();
    // Each chip's text, and the cross's visibility, are set before styleChip(), which fixes the
    // width from the layout's current size hint. A hidden cross takes no room in that hint. Done
    // the other way round, the chip would keep the width of its former content.
    _periodText->setText(
        ReportPeriodTexts::chip(_controller.dateFrom(), _controller.dateTo()));
    // The two chips get opposite values, so exactly one is filled: the period, or the sessions
    // that replace it.
    styleChip(_periodChip, !sessionMode);
    _sessionText->setText(DespesaReportTexts::sessionChip(_controller.selectedSessionIds()));
    _clearSessions->setVisible(sessionMode);
    styleChip(_sessionChip, sessionMode);
    _header->setCount(
        DespesaReportTexts::activeFilterCount(_controller.tipos().size(), sessionMode));
    _searchAction->setText(_controller.searchText() ? MaterialIcons::close : MaterialIcons::search);
    // The button was given callbacks rather than a list of chosen kinds, so there is no value to
    // set here; it is only asked to repaint and to be measured again.
    _kinds->update();
    _kinds->updateGeometry();
    if (_dropdown) _dropdown->refresh();
}
