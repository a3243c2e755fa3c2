#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

// The bottom sheet that offers the two export formats: under a drag handle the caption
// "Exportar como", then "Excel (.xlsx)" with a grid icon and "PDF" with a document icon, both
// icons in the report's accent colour. Choosing an entry closes the sheet with "excel" or "pdf".
//
// Its parts are "exportFormatCaption", "exportExcelEntry" and "exportPdfEntry".
class ExportFormatPickerSheet final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExportFormatPickerSheet)

public:
    static inline const QString excelChoice = QStringLiteral("excel");
    static inline const QString pdfChoice = QStringLiteral("pdf");

    explicit ExportFormatPickerSheet(const QColor& accentColor, QWidget* parent = nullptr);
    ~ExportFormatPickerSheet() override;

private:
    void choose(const QString& choice);
};

// Opens the sheet and ends when it closes: the chosen entry's action runs after the sheet has
// closed; closing it any other way runs nothing.
QCoro::Task<> showExportFormatPicker(QColor accentColor, std::function<void()> onExcel,
                                     std::function<void()> onPdf);
