/*
 * Lets a form choose a printer: a field styled as an input shows the current choice, and a click
 * opens a dialog that lists the printers. open() gives the dialog a copy of the field's inputs and
 * waits for the navigator. A card closes the dialog with its entry packed in a QVariant, which
 * open() unpacks and passes to onChoice. The dialog has two pages, detected printers and those
 * installed in Windows; _showingWindows picks one, and code that flips it must call rebuild() to
 * swap the header and list.
 */
#include "features/printer/widgets/printer_picker_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/layout_clearing.h"
#include "features/printer/widgets/connection_type_icon.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

QLabel* pickerLabel(const QString& text, const char* role, int pixelSize, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setProperty("themeRole", QLatin1String(role));
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}

// The icon is text in the icon font, so the label must use that font to draw it.
QLabel* pickerGlyph(const QString& icon, int size, const char* role, QWidget* parent) {
    auto* l = new QLabel(icon, parent);
    l->setFont(AppFonts::iconFont(size));
    l->setProperty("themeRole", QLatin1String(role));
    return l;
}

QToolButton* pickerHeaderButton(const QString& icon, const QString& tip, const char* name,
                                QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(icon);
    b->setFont(AppFonts::iconFont(22));
    b->setToolTip(tip);
    b->setProperty("themeRole", QStringLiteral("iconButton"));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

}  // namespace

// Builds the fixed frame once: header, divider and scrolling list. _header and _list must exist
// before rebuild(), which fills both and can run again later.
PrinterPickerDialog::PrinterPickerDialog(PrinterPickerInputs inputs, QWidget* parent)
    : QWidget(parent), _inputs(std::move(inputs)) {
    setObjectName(QStringLiteral("printerPickerDialog"));
    setProperty("edgeMargin", 24);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);
    _header = new QWidget(this);
    column->addWidget(_header);
    auto* divider = new QFrame(this);
    divider->setProperty("themeRole", QStringLiteral("divider"));
    divider->setFixedHeight(1);
    column->addWidget(divider);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("printerPickerList"));
    _list = new QVBoxLayout(body);
    _list->setContentsMargins(14, 12, 14, 14);
    _list->setSpacing(8);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    rebuild();
}

PrinterPickerDialog::~PrinterPickerDialog() = default;

QSize PrinterPickerDialog::sizeHint() const {
    return {520, 620};
}

void PrinterPickerDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 14, 14);
    p.fillPath(shape, palette().color(QPalette::AlternateBase));
    p.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
    p.drawPath(shape);
}

void PrinterPickerDialog::rebuild() {
    // The old layout goes first: a widget takes only one layout, and buildHeader() installs a new
    // one. Deleting a layout leaves its widgets alive, so they are deleted next. Only direct
    // children are listed, since each deletes its own children and a nested one would be deleted
    // twice.
    delete _header->layout();
    qDeleteAll(_header->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    clearLayout(_list);
    buildHeader();
    if (_showingWindows)
        buildWindows();
    else
        buildDetected();
    // Added after the page's content, the stretch takes the spare height and keeps a short list at
    // the top.
    _list->addStretch(1);
}

// The back button belongs to the Windows page, the spinner or refresh button to the detected page,
// and the close button to both. The heading's stretch pushes what follows it to the right edge.
void PrinterPickerDialog::buildHeader() {
    auto* row = new QHBoxLayout(_header);
    row->setContentsMargins(14, 10, 8, 10);
    if (_showingWindows) {
        auto* back = pickerHeaderButton(MaterialIcons::arrowBack, QStringLiteral("Voltar"),
                                        "printerPickerBack", _header);
        connect(back, &QToolButton::clicked, this, [this] {
            _showingWindows = false;
            rebuild();
        });
        row->addWidget(back);
    }
    const QString title = _showingWindows ? QStringLiteral("Impressoras instaladas no Windows")
                          : _inputs.connectionType == PrinterConnectionType::bluetooth
                              ? QStringLiteral("Impressoras Bluetooth")
                              : QStringLiteral("Impressoras conectadas");
    QLabel* heading = pickerLabel(title, "bodyText", 16, _header);
    heading->setObjectName(QStringLiteral("printerPickerTitle"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    row->addWidget(heading, 1);
    if (!_showingWindows) {
        if (_inputs.loading) {
            auto* spin = new CircularProgressWidget(_header);
            spin->setObjectName(QStringLiteral("printerPickerSearching"));
            spin->setFixedSize(22, 22);
            row->addWidget(spin);
        } else {
            auto* search =
                pickerHeaderButton(MaterialIcons::refresh, QStringLiteral("Procurar de novo"),
                                   "printerPickerRefresh", _header);
            connect(search, &QToolButton::clicked, this, [this] {
                if (_inputs.onRefresh) _inputs.onRefresh();
                rebuild();
            });
            row->addWidget(search);
        }
    }
    auto* closeButton = pickerHeaderButton(MaterialIcons::close, QStringLiteral("Fechar"),
                                           "printerPickerClose", _header);
    // No entry means no choice: open() then returns without calling onChoice.
    connect(closeButton, &QToolButton::clicked, this, [this] { close(std::nullopt); });
    row->addWidget(closeButton);
}

// Cards come first, then the empty notice, the hint and the way to the Windows page, each only if
// it applies. With Bluetooth, nothing found, no search running and a hint set, both the empty text
// and the hint show.
void PrinterPickerDialog::buildDetected() {
    QWidget* body = _list->parentWidget();
    for (const PrinterPickerEntry& entry : _inputs.detectedEntries) _list->addWidget(card(entry));
    if (_inputs.detectedEntries.isEmpty()) {
        // A running search outranks the other texts, so the list does not say too early that
        // nothing was found.
        const QString text =
            _inputs.loading ? QStringLiteral("Procurando...")
            : _inputs.connectionType == PrinterConnectionType::bluetooth
                ? QStringLiteral("Nenhuma impressora Bluetooth pareada.")
                : QStringLiteral(
                      "Nenhuma impressora conectada foi detectada. Confira o cabo e "
                      "toque em procurar de novo.");
        _list->addWidget(notice(text, false, "printerPickerEmpty"));
    }
    if (_inputs.hint) _list->addWidget(notice(*_inputs.hint, true, "printerPickerHint"));
    // The shortcut appears only when there are Windows entries, so buildWindows() has no text for
    // an empty list. Anything that must show without them belongs above this return.
    if (_inputs.windowsEntries.isEmpty()) return;
    auto* shortcut = new QPushButton(body);
    shortcut->setObjectName(QStringLiteral("printerPickerWindows"));
    shortcut->setProperty("themeRole", QStringLiteral("sheetEntry"));
    shortcut->setCursor(Qt::PointingHandCursor);
    // The button has no text of its own; the labels in this layout let mouse presses through to
    // it, so the whole area can be clicked.
    auto* row = new QHBoxLayout(shortcut);
    row->setContentsMargins(10, 8, 10, 8);
    row->addWidget(pickerGlyph(MaterialIcons::print, 20, "accentIcon", shortcut));
    row->addWidget(pickerLabel(QStringLiteral("Usar uma impressora instalada no Windows"),
                               "bodyText", 14, shortcut),
                   1);
    row->addWidget(pickerGlyph(MaterialIcons::chevronRight, 20, "hint", shortcut));
    // A push button takes its size from its own text and icon, not from the layout inside it, so
    // the height is set by hand.
    shortcut->setMinimumHeight(44);
    connect(shortcut, &QPushButton::clicked, this, [this] {
        _showingWindows = true;
        rebuild();
    });
    _list->addWidget(shortcut);
}

void PrinterPickerDialog::buildWindows() {
    _list->addWidget(notice(QStringLiteral("Estas são as impressoras já instaladas no Windows. A "
                                           "impressão passa pelo Windows, então dependem do "
                                           "driver delas."),
                            false, "printerPickerWindowsNotice"));
    for (const PrinterPickerEntry& entry : _inputs.windowsEntries) _list->addWidget(card(entry));
}

QWidget* PrinterPickerDialog::card(const PrinterPickerEntry& entry) {
    auto* c = new QPushButton(_list->parentWidget());
    c->setObjectName(QStringLiteral("printerPickerCard"));
    c->setProperty("themeRole", QStringLiteral("sheetEntry"));
    c->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(c);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(12);
    row->addWidget(new ConnectionTypeIcon(_inputs.connectionType,
                                          palette().color(QPalette::Highlight), 22, c));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* name = pickerLabel(entry.label, "bodyText", 14, c);
    name->setObjectName(QStringLiteral("printerPickerCardLabel"));
    texts->addWidget(name);
    // An empty detail counts as none. The minimum height below repeats this test and must agree
    // with it: 58 with the second line, 44 with the label alone.
    if (entry.detail && !entry.detail->isEmpty()) {
        QLabel* detail = pickerLabel(*entry.detail, "hint", 12, c);
        detail->setObjectName(QStringLiteral("printerPickerCardDetail"));
        texts->addWidget(detail);
    }
    row->addLayout(texts, 1);
    row->addWidget(pickerGlyph(MaterialIcons::chevronRight, 20, "hint", c));
    c->setMinimumHeight(entry.detail && !entry.detail->isEmpty() ? 58 : 44);
    // The entry is captured by value, so the click does not depend on the reference passed in.
    connect(c, &QPushButton::clicked, this, [this, entry] { close(entry); });
    return c;
}

QWidget* PrinterPickerDialog::notice(const QString& text, bool orange, const char* name) {
    auto* box = new QFrame(_list->parentWidget());
    // The style below selects by this name, as in QFrame#printerPickerHint. QLabel is itself a
    // QFrame, so a bare QFrame rule would also put the background and border on the labels inside.
    box->setObjectName(QLatin1String(name));
    // The notice colours are the picker's own: grey for neutral, orange for a warning.
    box->setStyleSheet(orange ? QStringLiteral("QFrame#%1 { background-color: rgba(255,152,0,28); "
                                               "border: 1px solid rgba(255,152,0,140); "
                                               "border-radius: 8px; }")
                                    .arg(QLatin1String(name))
                              : QStringLiteral("QFrame#%1 { background-color: rgba(158,158,158,36);"
                                               " border-radius: 8px; }")
                                    .arg(QLatin1String(name)));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 8, 10, 8);
    // Orange notices get an empty theme role and take their colours from the style sheets below;
    // grey ones use the hint role.
    QLabel* icon = pickerGlyph(MaterialIcons::infoOutline, 18, orange ? "" : "hint", box);
    QLabel* words = pickerLabel(text, orange ? "" : "hint", 12, box);
    words->setObjectName(QStringLiteral("noticeText"));
    if (orange) {
        icon->setStyleSheet(QStringLiteral("color: #FF9800;"));
        words->setStyleSheet(QStringLiteral("color: #E65100;"));
    }
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(words, 1);
    return box;
}

// Hides QWidget::close() inside this class and ends the view through the navigator instead.
// Packing the entry needs PrinterPickerEntry declared as a metatype; without an entry the variant
// is invalid.
void PrinterPickerDialog::close(const std::optional<PrinterPickerEntry>& entry) {
    Navigation::closeView(this, entry ? QVariant::fromValue(*entry) : QVariant());
}

PrinterPickerField::PrinterPickerField(PrinterPickerInputs inputs, QWidget* parent)
    : QPushButton(parent), _inputs(std::move(inputs)) {
    setObjectName(QStringLiteral("printerPickerField"));
    setProperty("themeRole", QStringLiteral("fieldInput"));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(10);
    row->addWidget(new ConnectionTypeIcon(_inputs.connectionType,
                                          palette().color(QPalette::Highlight), 20, this));
    // A label of blanks counts as no choice, the same test as in shownText(), so the placeholder
    // gets the hint role and a real choice the body role.
    const bool chosen = _inputs.selectedLabel && !_inputs.selectedLabel->trimmed().isEmpty();
    _text = pickerLabel(shownText(), _inputs.loading || chosen ? "bodyText" : "hint", 14, this);
    _text->setObjectName(QStringLiteral("printerPickerText"));
    _text->setWordWrap(false);
    // With wrapping off, a long label would ask for its full width; Ignored lets it shrink, so a
    // long printer name does not widen the form.
    _text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(_text, 1);
    if (_inputs.loading) {
        auto* spin = new CircularProgressWidget(this);
        spin->setObjectName(QStringLiteral("printerPickerSpinner"));
        spin->setFixedSize(18, 18);
        row->addWidget(spin);
    } else {
        row->addWidget(pickerGlyph(MaterialIcons::keyboardArrowDown, 20, "hint", this));
    }
    // Nothing awaits a click, so the task open() returns is handed to runDetached.
    connect(this, &QPushButton::clicked, this,
            [this] { runDetached(open(), QStringLiteral("printer picker")); });
}

PrinterPickerField::~PrinterPickerField() = default;

// A running search hides even a stored choice; the placeholder is left for when there is neither.
QString PrinterPickerField::shownText() const {
    if (_inputs.loading) return QStringLiteral("Procurando impressoras...");
    if (_inputs.selectedLabel && !_inputs.selectedLabel->trimmed().isEmpty())
        return *_inputs.selectedLabel;
    return _inputs.placeholder;
}

QCoro::Task<> PrinterPickerField::open() {
    // The form rebuilds the field while the dialog is open: keep what the answer needs.
    const auto onChoice = _inputs.onChoice;
    PrinterPickerInputs inputs = _inputs;
    // The factory keeps its own copy of the inputs, so it can build the dialog without reading the
    // field.
    ViewFactory factory = [inputs] { return new PrinterPickerDialog(inputs); };
    QCoro::Task<QVariant> shown = Navigation::showView(ViewKind::dialog, std::move(factory));
    // The field may be deleted during this wait, so the code after it must use locals only, not
    // _inputs or another member.
    const QVariant answer = co_await std::move(shown);
    // Closing without a choice gives an invalid variant, so onChoice is not called.
    if (!answer.canConvert<PrinterPickerEntry>() || !answer.isValid()) co_return;
    if (onChoice) onChoice(answer.value<PrinterPickerEntry>());
}
