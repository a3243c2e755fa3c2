#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

class CircularProgressWidget;
class QToolButton;

// What a report's export runs: whether it has rows, and the export in the chosen format (true:
// the PDF). The export must copy what it needs of the report before it first waits: the report's
// screen may close while the save dialog is open.
struct ReportExportRun final {
    std::function<bool()> hasRows;
    std::function<QCoro::Task<bool>(bool pdf)> run;
};

// A report's export action in its app bar: the button "Exportar" opens the format sheet in the
// report's colour, and the export chosen runs with a small spinner in the button's place, so no
// second one starts. Without rows the export only says so, with no spinner.
class ReportExportAction final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportExportAction)

public:
    ReportExportAction(const QString& glyph, QColor accent, ReportExportRun run,
                       QWidget* parent = nullptr);
    ~ReportExportAction() override;

    QToolButton* button() const { return _button; }
    bool isExporting() const;

private:
    void choose();
    void start(bool pdf);
    void setExporting(bool exporting);
    static QCoro::Task<> runExport(QPointer<ReportExportAction> action, QCoro::Task<bool> running);

    QColor _accent;
    ReportExportRun _run;
    QToolButton* _button = nullptr;
    CircularProgressWidget* _spinner = nullptr;
};
