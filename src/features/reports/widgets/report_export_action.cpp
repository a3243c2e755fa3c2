/*
 * Takes a report's export from the tap on the button to its end. choose() opens the format sheet,
 * the pick calls start(), and start() hands the export's task to runExport(), which waits for it
 * and brings the button back. The format sheet and the export can both outlast this widget, so
 * their continuations hold it by QPointer and check it first.
 */
#include "features/reports/widgets/report_export_action.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/export_format_picker.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"

ReportExportAction::ReportExportAction(const QString& glyph, QColor accent, ReportExportRun run,
                                       QWidget* parent)
    : QWidget(parent), _accent(accent), _run(std::move(run)) {
    setObjectName(QStringLiteral("reportExportAction"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    _button = new QToolButton(this);
    _button->setObjectName(QStringLiteral("reportExportButton"));
    _button->setProperty("themeRole", QStringLiteral("iconButton"));
    _button->setFont(AppFonts::iconFont(24));
    _button->setText(glyph);
    _button->setToolTip(QStringLiteral("Exportar"));
    _button->setCursor(Qt::PointingHandCursor);
    _button->setFixedSize(36, 36);
    connect(_button, &QToolButton::clicked, this, &ReportExportAction::choose);
    row->addWidget(_button);
    _spinner = new CircularProgressWidget(this);
    _spinner->setObjectName(QStringLiteral("reportExporting"));
    _spinner->setColor(accent);
    _spinner->setFixedSize(22, 22);
    _spinner->hide();
    row->addWidget(_spinner);
    setFixedSize(36, 36);
}

ReportExportAction::~ReportExportAction() = default;

// The spinner doubles as the state, with no separate flag to keep in step. isHidden() is the
// spinner's own setting; isVisible() would also be false under a hidden parent, and a running
// export would look finished.
bool ReportExportAction::isExporting() const {
    return !_spinner->isHidden();
}

void ReportExportAction::setExporting(bool exporting) {
    _button->setVisible(!exporting);
    _spinner->setVisible(exporting);
}

void ReportExportAction::choose() {
    if (isExporting()) return;
    QPointer<ReportExportAction> self(this);
    const auto start = [self](bool pdf) {
        if (self) self->start(pdf);
    };
    runDetached(showExportFormatPicker(
                    _accent, [start] { start(false); }, [start] { start(true); }),
                QStringLiteral("formato da exportação"));
}

void ReportExportAction::start(bool pdf) {
    // Asked again although choose() did: an export may have started while the format sheet was
    // open.
    if (isExporting() || !_run.run) return;
    // The spinner goes on before the task is started. An export that ends without waiting would
    // otherwise switch it off first and leave it turning.
    if (_run.hasRows && _run.hasRows()) setExporting(true);
    runDetached(runExport(QPointer<ReportExportAction>(this), _run.run(pdf)),
                QStringLiteral("exportação do relatório"));
}

// Static, with both arguments by value, so the coroutine's frame owns the task and the pointer and
// needs no living widget.
QCoro::Task<> ReportExportAction::runExport(QPointer<ReportExportAction> action,
                                            QCoro::Task<bool> running) {
    co_await std::move(running);
    // The report may have gone while the save dialog was open: the file was offered anyway.
    if (action) action->setExporting(false);
}
