#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

// One titled table of PdfReportBuilder::buildSections.
struct PdfReportSection final {
    QString title;
    // The title's colour and the fill of the table's header row.
    QColor color;
    QStringList headers;
    QList<QStringList> rows;
};

// The one PDF layout of every report: A4 with 2 cm margins, the title and subtitle on the first
// page only, "Página n de N" at the foot of every page, and the table flowing over as many pages
// as it needs, its header row repeated at the top of each. Text is set in Roboto Regular and
// Bold, read from the assets once per process. Both builders throw ExportError when a font
// cannot be read or the document cannot be written.
class PdfReportBuilder final {
public:
    PdfReportBuilder() = delete;

    // A4 in points, and the margin of every side (2 cm).
    static constexpr double pageShortSidePt = 595.28;
    static constexpr double pageLongSidePt = 841.89;
    static constexpr double marginPt = 56.69;
    static inline const QString regularFontAsset = QStringLiteral("assets/font/Roboto-Regular.ttf");
    static inline const QString boldFontAsset = QStringLiteral("assets/font/Roboto-Bold.ttf");
    static inline const QString sectionsTitle = QStringLiteral("Relatório de Transações");

    // One table: the title in the header colour, the subtitle under it, the header row in white
    // on the header colour, every cell bordered; then the footer lines, in bold, when there are
    // any.
    static QCoro::Task<QByteArray> build(QColor headerColor, QStringList headers,
                                         QList<QStringList> rows, QString subtitle, QString title,
                                         QStringList footerLines = {}, bool landscape = true);
    // Several titled tables, one after the other, under the heading "Relatório de Transações";
    // always landscape.
    static QCoro::Task<QByteArray> buildSections(QList<PdfReportSection> sections,
                                                 QString subtitle);
};
