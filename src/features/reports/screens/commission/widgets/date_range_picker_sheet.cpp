/*
 * Builds the sheet a period is chosen on and turns its closing into a result. One selection object
 * holds the range and the current page: the sheet owns it, and the month pager works on the same
 * object by reference. Day taps and presets change the selection and then call refresh, which
 * writes it back to the texts, chips and arrows; the arrows only move the pager, which asks for a
 * refresh when it comes to rest. The date basis is kept apart until the confirmation. The range
 * leaves as a two-item QVariant list, which showCustomDateRangePicker unpacks for its caller.
 */
#include "features/reports/screens/commission/widgets/date_range_picker_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

#include "common/widgets/date_basis_toggle.h"
#include "common/widgets/flow_layout.h"
#include "features/reports/screens/commission/widgets/date_range_month_pager.h"
#include "features/reports/widgets/report_filter_widgets.h"
#include "features/reports/widgets/report_ui.h"
#include "helper/navigation/navigation.h"
#include "helper/text/pt_br_dates.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/clock.h"

namespace {

// Gives each preset's chip a fixed object name, independent of its visible label. The switch has
// no default, so a compiler that checks enum switches can point at a preset left out; a value
// outside the four ends in an empty name.
QString presetName(DatePreset preset) {
    switch (preset) {
        case DatePreset::hoje:
            return QStringLiteral("periodPreset_hoje");
        case DatePreset::estaSemana:
            return QStringLiteral("periodPreset_semana");
        case DatePreset::esteMes:
            return QStringLiteral("periodPreset_mes");
        case DatePreset::mesPassado:
            return QStringLiteral("periodPreset_mesPassado");
    }
    return {};
}

// The glyph is plain text set in the icon font, so text and font must stay together. The object
// name is read as Latin-1 and must match the periodPrevious and periodNext selectors in the
// constructor's style sheet, which give the button its colour and its disabled grey.
QToolButton* chevron(const QString& glyph, const char* objectName, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setText(glyph);
    button->setFont(AppFonts::iconFont(24));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

// Members are initialised in the order the class declares them: options is moved into _options
// first, and _basis then reads from _options, not from the emptied parameter. Keep _options
// declared ahead of _basis.
DateRangePickerSheet::DateRangePickerSheet(QDate start, QDate end, DateRangePickerOptions options,
                                           QWidget* parent)
    : QFrame(parent),
      _options(std::move(options)),
      _selection(start, end, today()),
      _basis(_options.initialDateBasis) {
    setObjectName(QStringLiteral("periodSheet"));
    setProperty("themeRole", QStringLiteral("periodSheet"));
    setAttribute(Qt::WA_StyledBackground);
    // What the report's own colour draws; the rest is the theme's. Its texts keep its hue but
    // are darkened or lightened as far as the theme's background needs to read them.
    const QColor accent = _options.accentColor;
    const QColor accentText = AppTheme::legibleOn(accent, palette().color(QPalette::Window));
    // The selectors go by object name, so renaming a widget in one of the build methods drops its
    // style without an error. All three colours go into a single arg() call, which fills %1 to %3
    // in one pass.
    setStyleSheet(
        QStringLiteral(
            "QFrame#periodRange { background-color: %1; border-radius: 10px; }"
            "QLabel#periodRangeText, QLabel#periodRangeIcon { color: %2; background: transparent; }"
            "QToolButton#periodPrevious, QToolButton#periodNext { color: %2; background: "
            "transparent; border: none; }"
            "QToolButton#periodPrevious:disabled, QToolButton#periodNext:disabled { color: "
            "#9E9E9E; }"
            "QPushButton#periodConfirm { background-color: %3; color: #FFFFFF; border: none; "
            "border-radius: 17px; padding: 0 22px; }")
            .arg(ReportUi::css(accent, 0.07F), ReportUi::css(accentText), ReportUi::css(accent)));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 4);
    column->setSpacing(10);
    auto* handle = new QFrame(this);
    handle->setProperty("themeRole", QStringLiteral("dragHandle"));
    handle->setFixedSize(40, 4);
    column->addWidget(handle, 0, Qt::AlignHCenter);
    column->addWidget(buildHeader());
    column->addWidget(buildRangeBand(), 0, Qt::AlignHCenter);
    // Without an initial basis no toggle is built: _basisToggle stays null, _basis stays empty,
    // and confirm then skips the callback.
    if (_basis) {
        _basisToggle = new DateBasisToggle(
            *_basis,
            [this](DateBasis basis) {
                // The new basis is only stored in the sheet here. The caller's callback hears of
                // it in confirm, so cancelling drops the change.
                _basis = basis;
                _basisToggle->setValue(basis);
            },
            accent, true, this);
        // The toggle stretches its own row; centred, it takes only what it shows.
        _basisToggle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        column->addWidget(_basisToggle, 0, Qt::AlignHCenter);
    }
    column->addWidget(buildPresets());
    auto* divider = new QFrame(this);
    divider->setProperty("themeRole", QStringLiteral("divider"));
    divider->setFixedHeight(1);
    column->addWidget(divider);
    column->addWidget(buildWeekdays());
    // The pager gets the function today, not a date, so a sheet left open past midnight marks the
    // new day at its next redraw.
    _pager = new DateRangeMonthPager(_selection, accent, &DateRangePickerSheet::today, this);
    connect(_pager, &DateRangeMonthPager::dayTapped, this, &DateRangePickerSheet::tapDay);
    connect(_pager, &DateRangeMonthPager::pageSettled, this, &DateRangePickerSheet::refresh);
    // The pager is the one row with a stretch factor, so it takes the height the other rows leave.
    column->addWidget(_pager, 1);
    column->addWidget(buildBottomBar());
    // refresh uses the labels, arrows and pager without null checks, so it can run only once all
    // of them are built.
    refresh();
}

DateRangePickerSheet::~DateRangePickerSheet() = default;

// The conversion to local time decides the day: at UTC-3, 01:30 UTC on 10 May is still 22:30 on 9
// May, and the 9th is returned.
QDate DateRangePickerSheet::today() {
    return Clock::now().toLocalTime().date();
}

QWidget* DateRangePickerSheet::buildHeader() {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(ReportUi::label(QStringLiteral("Selecionar período"), "periodTitle",
                                   robotoBold(15), "bodyText", header),
                   1);
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), header);
    cancel->setObjectName(QStringLiteral("periodCancel"));
    cancel->setProperty("themeRole", QStringLiteral("periodCancel"));
    cancel->setFont(robotoRegular(12));
    cancel->setCursor(Qt::PointingHandCursor);
    // Closes without a result. rangeOf then finds no two-item list, and the caller gets nullopt.
    connect(cancel, &QPushButton::clicked, this, [this] { Navigation::closeView(this); });
    row->addWidget(cancel);
    return header;
}

QWidget* DateRangePickerSheet::buildRangeBand() {
    auto* band = new QFrame(this);
    band->setObjectName(QStringLiteral("periodRange"));
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(8);
    auto* icon = ReportUi::label(MaterialIcons::dateRange, "periodRangeIcon",
                                 AppFonts::iconFont(18), nullptr, band);
    row->addWidget(icon);
    // Starts empty; refresh writes the range, and it also shows or hides the hint that follows.
    _rangeText = ReportUi::label(QString(), "periodRangeText", robotoBold(14), nullptr, band);
    row->addWidget(_rangeText);
    _awaitingEnd = ReportUi::label(QStringLiteral("(escolha o fim)"), "periodAwaitingEnd",
                                   robotoRegular(11), "hint", band);
    row->addWidget(_awaitingEnd);
    return band;
}

QWidget* DateRangePickerSheet::buildPresets() {
    auto* holder = new QWidget(this);
    auto* row = new FlowLayout(8, 6, holder);
    for (const DatePreset preset : DateRangeSelection::presets()) {
        auto* chip = new ReportChip(DateRangeSelection::presetLabel(preset), _options.accentColor,
                                    false, holder);
        chip->setObjectName(presetName(preset));
        // The preset is captured by value, because the loop variable is gone by the time a chip is
        // clicked.
        connect(chip, &QAbstractButton::clicked, this, [this, preset] { applyPreset(preset); });
        row->addWidget(chip);
        _chips.append({preset, chip});
    }
    return holder;
}

QWidget* DateRangePickerSheet::buildWeekdays() {
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("periodWeekdays"));
    auto* row = new QHBoxLayout(holder);
    // The same side room as the day grid, so each letter stands over its column.
    row->setContentsMargins(DateRangeMonthPager::sidePadding, 0, DateRangeMonthPager::sidePadding,
                            0);
    row->setSpacing(0);
    // The letters run from Sunday (domingo) to Saturday (sábado). Each gets the same stretch, so
    // the width is split into seven equal columns.
    for (const char* letter : {"D", "S", "T", "Q", "Q", "S", "S"}) {
        QLabel* label = ReportUi::label(QString::fromLatin1(letter), "periodWeekday",
                                        robotoRegular(12), "hint", holder);
        label->setAlignment(Qt::AlignCenter);
        row->addWidget(label, 1);
    }
    return holder;
}

QWidget* DateRangePickerSheet::buildBottomBar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    _previous = chevron(MaterialIcons::chevronLeft, "periodPrevious", bar);
    connect(_previous, &QToolButton::clicked, this, [this] { turn(-1); });
    row->addWidget(_previous);
    _month = ReportUi::label(QString(), "periodMonth", robotoRegular(13), "bodyText", bar);
    _month->setAlignment(Qt::AlignCenter);
    // Month names differ in width; the minimum keeps the right arrow from shifting between texts
    // narrower than 84 pixels.
    _month->setMinimumWidth(84);
    row->addWidget(_month);
    _next = chevron(MaterialIcons::chevronRight, "periodNext", bar);
    connect(_next, &QToolButton::clicked, this, [this] { turn(1); });
    row->addWidget(_next);
    row->addStretch(1);
    auto* confirm = new QPushButton(QStringLiteral("Confirmar"), bar);
    confirm->setObjectName(QStringLiteral("periodConfirm"));
    confirm->setFont(robotoMedium(13));
    // 34 is twice the 17px corner radius in the style sheet, which makes the button's ends half
    // circles. Change the two together.
    confirm->setFixedHeight(34);
    confirm->setCursor(Qt::PointingHandCursor);
    connect(confirm, &QPushButton::clicked, this, &DateRangePickerSheet::confirm);
    row->addWidget(confirm);
    return bar;
}

// The selection changes first and returns the page to show. Refreshing before the animation lets
// the range text and the chips react at once instead of after the 300 ms move.
void DateRangePickerSheet::applyPreset(DatePreset preset) {
    const int page = _selection.applyPreset(preset, today());
    refresh();
    _pager->animateTo(page, presetTurnMs);
}

// tapDay on the selection tells whether the tap changed anything; when it did not, nothing is
// redrawn.
void DateRangePickerSheet::tapDay(QDate day) {
    if (_selection.tapDay(day, today())) refresh();
}

// Valid pages run from 0 to maxPage, both included: a step of -1 on page 0 gives -1 and is
// ignored. The selection is not touched here; month text and arrows follow when the pager reports
// pageSettled.
void DateRangePickerSheet::turn(int step) {
    const int page = _selection.currentPage() + step;
    if (page < 0 || page > _selection.maxPage()) return;
    _pager->animateTo(page, chevronTurnMs);
}

// The basis is reported before the view closes, so a caller that resumes with the range already
// has the matching basis in place.
void DateRangePickerSheet::confirm() {
    if (_basis && _options.onDateBasisChanged) _options.onDateBasisChanged(*_basis);
    Navigation::closeView(this, resultOf(_selection.from(), _selection.to()));
}

// The day is read once, so every chip is compared with the same date even if midnight passes
// during the loop. The pager paints from the selection itself and has to be told to redraw.
void DateRangePickerSheet::refresh() {
    const QDate now = today();
    _rangeText->setText(_selection.rangeText());
    _awaitingEnd->setVisible(_selection.awaitingEnd());
    for (const auto& [preset, chip] : _chips)
        chip->setSelected(_selection.isPresetSelected(preset, now));
    _previous->setEnabled(_selection.canGoBack());
    _next->setEnabled(_selection.canGoForward());
    _month->setText(
        PtBrDates::shortMonthYear(DateRangeSelection::monthOfPage(_selection.currentPage())));
    _pager->update();
}

QVariant DateRangePickerSheet::resultOf(QDate from, QDate to) {
    return QVariantList{from, to};
}

// The inverse of resultOf. A null or foreign variant converts to an empty list and gives nullopt,
// as does an entry that is no valid date. The order of the two dates is not checked.
std::optional<QPair<QDate, QDate>> DateRangePickerSheet::rangeOf(const QVariant& result) {
    const QVariantList range = result.toList();
    if (range.size() != 2) return std::nullopt;
    const QDate from = range.at(0).toDate();
    const QDate to = range.at(1).toDate();
    if (!from.isValid() || !to.isValid()) return std::nullopt;
    return QPair<QDate, QDate>(from, to);
}

// Takes 78% of the parent's height, rounded down: 901 gives 702. Without a parent it assumes 800
// and gives 624.
QSize DateRangePickerSheet::sizeHint() const {
    const int tall = parentWidget() ? parentWidget()->height() : 800;
    return {QFrame::sizeHint().width(), int(tall * heightShare)};
}

// The parameters are taken by value, so the coroutine keeps its own copies while the sheet is
// open. The factory lambda copies its options into the sheet it builds, and the await resumes once
// the view has closed, with or without a range.
QCoro::Task<std::optional<QPair<QDate, QDate>>> showCustomDateRangePicker(
    QDate start, QDate end, DateRangePickerOptions options) {
    QCoro::Task<QVariant> picking =
        Navigation::showView(ViewKind::bottomSheet, [start, end, options = std::move(options)] {
            return new DateRangePickerSheet(start, end, options);
        });
    const QVariant result = co_await std::move(picking);
    co_return DateRangePickerSheet::rangeOf(result);
}
