/*
 * Shows a bottom sheet with two export entries and runs the callback of the one chosen. Control
 * starts in showExportFormatPicker(), which opens the sheet and suspends; a click on an entry
 * calls choose(), which closes the view with a string, and that string resumes the coroutine as
 * its result. The two choice constants are what both ends share, so an entry and its branch must
 * use the same one.
 */
#include "common/widgets/export_format_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "helper/navigation/navigation.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int pickerEdgeSpace = 8;
constexpr int pickerSidePadding = 16;
constexpr int pickerEntryHeight = 56;
constexpr int pickerIconSize = 24;
constexpr int pickerIconGap = 16;

// The glyph and the text are child labels in a layout on the button, not the button's own caption.
// The button itself therefore has no text, and the accessible name gives screen readers what to
// announce. The labels' object names are derived from the entry's: "exportPdfEntry" gives
// "exportPdfEntryIcon" and "exportPdfEntryText".
QPushButton* pickerEntry(QWidget* parent, const QString& objectName, const QString& icon,
                         const QColor& accent, const QString& text) {
    auto* entry = new QPushButton(parent);
    entry->setObjectName(objectName);
    entry->setProperty("themeRole", QStringLiteral("sheetEntry"));
    entry->setAccessibleName(text);
    entry->setCursor(Qt::PointingHandCursor);
    entry->setFixedHeight(pickerEntryHeight);

    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(pickerSidePadding, 0, pickerSidePadding, 0);
    row->setSpacing(pickerIconGap);

    auto* glyph = new QLabel(icon, entry);
    glyph->setObjectName(objectName + QStringLiteral("Icon"));
    glyph->setFont(AppFonts::iconFont(pickerIconSize));
    // The caller's accent, not the theme's: each report exports in its own colour.
    QPalette palette = glyph->palette();
    // WindowText is the palette role a QLabel draws its text with, and the icon is text in an icon
    // font.
    palette.setColor(QPalette::WindowText, accent);
    glyph->setPalette(palette);
    // Mouse events pass through the labels to the button beneath, so the whole entry reacts as one
    // target.
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(glyph);

    auto* label = new QLabel(text, entry);
    label->setObjectName(objectName + QStringLiteral("Text"));
    label->setFont(robotoRegular(16));
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label, 1);
    return entry;
}

}  // namespace

ExportFormatPickerSheet::ExportFormatPickerSheet(const QColor& accentColor, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("exportFormatPicker"));
    setProperty("themeRole", QStringLiteral("bottomSheet"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, pickerEdgeSpace, 0, pickerEdgeSpace);
    column->setSpacing(0);

    auto* handle = new QFrame(this);
    handle->setObjectName(QStringLiteral("exportFormatHandle"));
    handle->setProperty("themeRole", QStringLiteral("dragHandle"));
    handle->setFixedSize(40, 4);
    column->addWidget(handle, 0, Qt::AlignHCenter);

    auto* caption = new QLabel(QStringLiteral("Exportar como"), this);
    caption->setObjectName(QStringLiteral("exportFormatCaption"));
    QFont captionFont = robotoMedium(11);
    captionFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    caption->setFont(captionFont);
    caption->setProperty("themeRole", QStringLiteral("hint"));
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->setContentsMargins(pickerSidePadding, 12, pickerSidePadding, 4);
    column->addWidget(caption);

    auto* excel = pickerEntry(this, QStringLiteral("exportExcelEntry"), MaterialIcons::gridOn,
                              accentColor, QStringLiteral("Excel (.xlsx)"));
    connect(excel, &QPushButton::clicked, this, [this] { choose(excelChoice); });
    column->addWidget(excel);

    auto* pdf = pickerEntry(this, QStringLiteral("exportPdfEntry"), MaterialIcons::pictureAsPdf,
                            accentColor, QStringLiteral("PDF"));
    connect(pdf, &QPushButton::clicked, this, [this] { choose(pdfChoice); });
    column->addWidget(pdf);
}

ExportFormatPickerSheet::~ExportFormatPickerSheet() = default;

// The string becomes the result showExportFormatPicker() is waiting for; the sheet itself runs no
// export.
void ExportFormatPickerSheet::choose(const QString& choice) {
    Navigation::closeView(this, choice);
}

// The parameters are taken by value because the coroutine outlives the call: its frame keeps the
// copies while the sheet is open, where references could dangle once the caller had returned.
QCoro::Task<> showExportFormatPicker(QColor accentColor, std::function<void()> onExcel,
                                     std::function<void()> onPdf) {
    const ViewFactory sheet = [accentColor] { return new ExportFormatPickerSheet(accentColor); };
    const QVariant choice = co_await Navigation::showView(ViewKind::bottomSheet, sheet);
    // An invalid QVariant, or any other value, equals neither constant, so neither callback runs.
    // The callbacks are tested first because calling an empty std::function throws.
    if (choice == ExportFormatPickerSheet::excelChoice) {
        if (onExcel) onExcel();
    } else if (choice == ExportFormatPickerSheet::pdfChoice) {
        if (onPdf) onPdf();
    }
}
