/*
 * Runs the report screen's asynchronous steps as coroutines: loading the cash-register sessions,
 * asking for a filter or period, and exporting. A filter picker builds its options, waits for the
 * chosen row, then changes a fresh copy of the controller's filters and hands it back. Row 0 in
 * those sheets means "no restriction", so real choices start at 1. Where a coroutine touches the
 * screen's own fields after waiting, it first checks a QPointer, since the screen may have been
 * closed in the meantime.
 */
#include <QPointer>
#include <QToolButton>

#include "common/widgets/export_format_picker.h"
#include "features/fiscal/controllers/fiscal_report_controller.h"
#include "features/fiscal/helpers/fiscal_report_export.h"
#include "features/fiscal/helpers/fiscal_report_texts.h"
#include "features/fiscal/screens/fiscal_report_screen.h"
#include "features/fiscal/widgets/fiscal_option_sheet.h"
#include "helper/runtime/detached_task.h"
#include "util/clock.h"

// The report's pickers: each replaces only its own filter, and closing a sheet without a choice
// clears that filter.

QCoro::Task<> FiscalReportScreen::openSessions() {
    // Without a loader the list stays empty, and rebuild() keeps the session chip hidden.
    if (!_deps.loadSessions) co_return;
    QPointer<FiscalReportScreen> self(this);
    QList<FiscalReportSession> sessions;
    // A failure is treated like having no sessions: the report stays usable and simply lacks this
    // filter.
    try {
        sessions = co_await _deps.loadSessions();
    } catch (...) {
        co_return;
    }
    // The screen can be destroyed during the wait, and both lines below use its members.
    if (!self) co_return;
    _sessions = std::move(sessions);
    rebuild();
}

QCoro::Task<> FiscalReportScreen::pickStatus() {
    QList<FiscalSheetOption> options;
    options.append({QStringLiteral("Todos os status"), QString()});
    for (const auto& [value, label] : fiscalReportStatusFilters()) options.append({label, {}});
    const std::optional<int> chosen =
        co_await FiscalOptionSheet::pick(QStringLiteral("fiscalStatusSheet"), options);
    // The filters are read after the sheet closes, not before it opens, so a change made to
    // another filter during the wait is kept.
    FiscalReportFilters filters = _controller.filters();
    filters.status.reset();
    // Row 0 and a closed sheet leave the status unset. Row 4 passes the range test and takes entry
    // 3, "failed".
    if (chosen && *chosen > 0 && *chosen <= fiscalReportStatusFilters().size())
        filters.status = fiscalReportStatusFilters().at(*chosen - 1).first;
    co_await _controller.setFilters(filters);
}

QCoro::Task<> FiscalReportScreen::pickSession() {
    QList<FiscalSheetOption> options;
    options.append({QStringLiteral("Todos os caixas"), QString()});
    // A copy keeps the rows and sessions aligned: if openSessions() replaces _sessions while the
    // sheet is open, the chosen row still refers to the session the user saw.
    const QList<FiscalReportSession> sessions = _sessions;
    for (const FiscalReportSession& s : sessions) {
        QString opened;
        // ISO text is tried first, then a form with a space between date and time.
        // "2024-05-03T14:30:00" is shown as "03/05 14:30", text that neither form reads shows the
        // current time, and a missing value leaves the line empty.
        if (s.openedAt) {
            QDateTime at = QDateTime::fromString(*s.openedAt, Qt::ISODate);
            if (!at.isValid())
                at = QDateTime::fromString(*s.openedAt, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!at.isValid()) at = Clock::now();
            opened = at.toString(QStringLiteral("dd/MM HH:mm"));
        }
        options.append({QStringLiteral("#") + QString::number(s.id) + QStringLiteral(" — ") +
                            s.operador.value_or(QStringLiteral("Sem operador")),
                        opened});
    }
    const std::optional<int> chosen =
        co_await FiscalOptionSheet::pick(QStringLiteral("fiscalSessionSheet"), options);
    FiscalReportFilters filters = _controller.filters();
    filters.caixaSessionId.reset();
    // Because of the leading "all" row, row 2 stands for sessions.at(1); the upper bound is
    // therefore the size itself.
    if (chosen && *chosen > 0 && *chosen <= sessions.size())
        filters.caixaSessionId = sessions.at(*chosen - 1).id;
    co_await _controller.setFilters(filters);
}

QCoro::Task<> FiscalReportScreen::pickArchive() {
    QList<FiscalSheetOption> options;
    options.append({QStringLiteral("Mostrar todas"), QString()});
    options.append({QStringLiteral("Somente arquivadas"), QString()});
    options.append({QStringLiteral("Somente não arquivadas"), QString()});
    const std::optional<int> chosen =
        co_await FiscalOptionSheet::pick(QStringLiteral("fiscalArchiveSheet"), options);
    FiscalReportFilters filters = _controller.filters();
    filters.arquivada.reset();
    // Comparing an empty optional with a number is false, so a closed sheet and row 0 both leave
    // the filter unset, showing archived and unarchived documents alike.
    if (chosen == 1) filters.arquivada = true;
    if (chosen == 2) filters.arquivada = false;
    co_await _controller.setFilters(filters);
}

QCoro::Task<> FiscalReportScreen::pickPeriod() {
    if (!_deps.pickPeriod) co_return;
    const QDateTime now = Clock::now();
    // The picker opens on the period in force, or on the current month up to today when none is
    // set.
    const QDate start = _controller.start() ? _controller.start()->date()
                                            : QDate(now.date().year(), now.date().month(), 1);
    const QDate end = _controller.end() ? _controller.end()->date() : now.date();
    const std::optional<QPair<QDate, QDate>> chosen = co_await _deps.pickPeriod(start, end);
    // Unlike the filter sheets, closing the period picker keeps the current period.
    if (!chosen) co_return;
    // The picker returns whole days, so the end is stretched to 23:59:59; at midnight the
    // documents of the last day would fall outside the range.
    co_await _controller.setDateRange(QDateTime(chosen->first, QTime(0, 0)),
                                      QDateTime(chosen->second, QTime(23, 59, 59)));
}

QCoro::Task<> FiscalReportScreen::chooseExport() {
    QPointer<FiscalReportScreen> self(this);
    // The format callbacks hold a QPointer instead of the bare screen, so a choice made after the
    // screen is gone does nothing. The export runs as its own task, and the callback returns
    // without waiting for it.
    const auto start = [self](bool pdf) {
        if (self) runDetached(self->runExport(pdf), QStringLiteral("exportar relatório fiscal"));
    };
    QCoro::Task<> picking = showExportFormatPicker(
        QColor::fromRgba(FiscalReportTexts::accent), [start] { start(false); },
        [start] { start(true); });
    co_await std::move(picking);
}

QCoro::Task<> FiscalReportScreen::runExport(bool pdf) {
    // With nothing to export the exporter is still called, but without switching to the spinner.
    if (!_controller.items() || _controller.items()->isEmpty()) {
        co_await (pdf ? FiscalReportExport::exportPdf(&_controller)
                      : FiscalReportExport::exportExcel(&_controller));
        co_return;
    }
    QPointer<FiscalReportScreen> self(this);
    _exporting = true;
    rebuild();
    co_await (pdf ? FiscalReportExport::exportPdf(&_controller)
                  : FiscalReportExport::exportExcel(&_controller));
    // An export can outlast the screen. If it does, the flag and widgets no longer exist and must
    // not be touched.
    if (!self) co_return;
    _exporting = false;
    rebuild();
}
