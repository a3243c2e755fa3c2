/*
 * Builds the bottom bar of the print point form and runs what its buttons start: a test print,
 * clearing the item selection, and the save. Both longer actions are coroutines launched through
 * runDetached, so a click returns at once. The save checks the form, compares the selection with
 * the other points, asks when there are conflicts, then assembles a PrintPointModel and hands it
 * to the printer controller. It reads the device section, _flags and _selected, which the rest of
 * the page fills in, so those must be ready before the bar is used.
 */
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/screens/print_point_form_screen.h"
#include "features/printer/screens/printer_device_section.h"
#include "features/printer/widgets/print_point_conflict_dialog.h"
#include "features/printer/widgets/test_print_face.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/clock.h"

namespace {

void warnAttention(const QString& message) {
    showAppSnackbar(QStringLiteral("Atenção"), message);
}

}  // namespace

// Reads _editing for the save button's text and _selected for the first visibility of the clear
// button, so the constructor has to load both before calling this.
QWidget* PrintPointFormScreen::buildBottomBar() {
    _bottomBar = new QWidget(this);
    _bottomBar->setObjectName(QStringLiteral("printPointBottomBar"));
    auto* column = new QVBoxLayout(_bottomBar);
    column->setContentsMargins(16, 8, 16, 15);
    column->setSpacing(8);
    _testButton = new QPushButton(_bottomBar);
    _testButton->setObjectName(QStringLiteral("printPointFormTest"));
    _testButton->setProperty("themeRole", QStringLiteral("outlinedButton"));
    _testButton->setMinimumHeight(44);
    _testButton->setCursor(Qt::PointingHandCursor);
    connect(_testButton, &QPushButton::clicked, this,
            [this] { runDetached(testCurrent(), QStringLiteral("teste do ponto de impressão")); });
    column->addWidget(_testButton);
    auto* row = new QHBoxLayout;
    _clearSelection = new QPushButton(QStringLiteral("Limpar seleção"), _bottomBar);
    _clearSelection->setObjectName(QStringLiteral("printPointClearSelection"));
    _clearSelection->setProperty("themeRole", QStringLiteral("textButton"));
    _clearSelection->setCursor(Qt::PointingHandCursor);
    _clearSelection->setVisible(!_selected.empty());
    // Emptying the selection counts as an edit, so leaving afterwards asks about unsaved changes.
    // The marks are refreshed last because they must reflect the emptied set.
    connect(_clearSelection, &QPushButton::clicked, this, [this] {
        markDirty();
        _selected.clear();
        refreshSelectionMarks();
    });
    row->addWidget(_clearSelection);
    auto* save = new QPushButton(
        _editing ? QStringLiteral("Salvar alterações") : QStringLiteral("Criar ponto de impressão"),
        _bottomBar);
    save->setObjectName(QStringLiteral("printPointFormSave"));
    save->setProperty("themeRole", QStringLiteral("primaryButton"));
    save->setMinimumHeight(44);
    save->setCursor(Qt::PointingHandCursor);
    // The local button is also called save and hides the method of that name, hence the explicit
    // this->save().
    connect(save, &QPushButton::clicked, this,
            [this] { runDetached(this->save(), QStringLiteral("salvar ponto de impressão")); });
    row->addWidget(save, 1);
    column->addLayout(row);
    return _bottomBar;
}

// The button is null until buildBottomBar() has run, and a call before that does nothing. _device
// is read without such a check, so it has to exist by the time the button does.
void PrintPointFormScreen::refreshBottomBar() {
    if (!_testButton) return;
    const bool testing = _device->testing();
    showTestPrintFace(
        _testButton, testing,
        testing ? QStringLiteral("Imprimindo...") : QStringLiteral("Testar impressão"),
        "printPointFormTestText", 18);
    _testButton->setEnabled(!testing);
}

SavedPrinter PrintPointFormScreen::buildFormPrinter() {
    return _device->testPrinter(_flags.beepOnPrint);
}

// Prints from the form as it stands, without saving it. Only the address is required here; the
// name and the item selection are checked by save() alone.
QCoro::Task<> PrintPointFormScreen::testCurrent() {
    if (_device->address().isEmpty()) {
        warnAttention(QStringLiteral(
            "Informe o endereço (IP, MAC ou selecione uma impressora) antes de testar."));
        co_return;
    }
    PrinterController* printers = _deps.printer.printers;
    if (!printers) co_return;
    // A QCoro task starts running when it is called, up to its first suspension, so the test is
    // already under way when the button is refreshed on the next step. Awaiting it first would
    // delay that refresh until the test had ended.
    QCoro::Task<> test = printers->testPrint(buildFormPrinter());
    // The mark is the controller's: the button shows it from its first notification.
    refreshBottomBar();
    // No member is touched after this await, so the page may be closed while the test is running.
    // The button gets its normal face back through the controller's changed signal, connected in
    // the constructor.
    co_await std::move(test);
}

QCoro::Task<> PrintPointFormScreen::save() {
    const QString name = _device->name();
    const QString address = _device->address();
    const QString port = _device->port();
    // The checks run in the order name, address, items, and the first that fails shows its warning
    // and ends the save, leaving the page open and the form as it was.
    if (name.isEmpty())
        co_return warnAttention(QStringLiteral("Informe o nome do ponto de impressão."));
    if (address.isEmpty())
        co_return warnAttention(QStringLiteral("Informe o endereço da impressora."));
    if (_selected.empty()) co_return warnAttention(QStringLiteral("Selecione ao menos um item."));
    PrinterController* printers = _deps.printer.printers;
    if (!printers) co_return;
    // An edited point passes its own id, because it is already among the controller's points; a
    // new one has none to pass.
    const OtherPointMap others = PrintPointItems::otherPointMap(
        printers->printPoints(), _editing ? std::optional<QString>(_editing->id) : std::nullopt);
    const QStringList conflicts = PrintPointItems::conflictLines(
        _selected, others,
        PrintPointItems::productNames(_deps.restaurant ? _deps.restaurant->productList()
                                                       : std::nullopt));
    if (!conflicts.isEmpty()) {
        // The page can be destroyed while the question is open, and the coroutine would then
        // resume with a dangling this. The guard is therefore tested before any member is used
        // again. A refusal leaves the form open and unsaved.
        QPointer<PrintPointFormScreen> self(this);
        QCoro::Task<bool> asked = PrintPointConflictDialog::ask(conflicts);
        const bool go = co_await std::move(asked);
        if (!self || !go) co_return;
    }
    // Starts from _flags, which for an edited point began as a copy of the whole record, so fields
    // the form does not set keep their stored values. For a new point they keep the model's
    // defaults.
    PrintPointModel point = _flags;
    // An edited point keeps its id, so the update addresses the same record. A new one takes the
    // current time in milliseconds as text: 1.5 seconds after the epoch would give "1500".
    point.id = _editing ? _editing->id : QString::number(Clock::now().toMSecsSinceEpoch());
    point.printerName = name;
    point.connectionType = _device->connectionType();
    point.address = address;
    point.port = port;
    point.paperSize = _device->paperSize();
    // The list copied in with _flags is the one the form was opened with, so the current selection
    // replaces it.
    point.productIds = QList<qint64>(_selected.begin(), _selected.end());
    // The form has no switch for it: a saved point prints.
    point.enabled = true;
    // Kept in a local because the message below is shown after the page has been told to close,
    // when _editing may no longer exist.
    const bool editing = _editing.has_value();
    if (editing)
        runDetached(printers->updatePrintPoint(std::move(point)),
                    QStringLiteral("atualizar ponto de impressão"));
    else
        runDetached(printers->addPrintPoint(std::move(point)),
                    QStringLiteral("criar ponto de impressão"));
    // Cleared before closing, so that hasUnsavedChanges() no longer reports edits that were just
    // handed over.
    _dirty = false;
    Navigation::closeView(this);
    // The timer has no context object and captures only the bool, so it still fires if the page
    // has been deleted. The zero delay puts the message on a later turn of the event loop, after
    // the close call has returned.
    QTimer::singleShot(0, [editing] {
        showAppSnackbar(QStringLiteral("Pronto"),
                        editing ? QStringLiteral("Ponto de impressão atualizado.")
                                : QStringLiteral("Ponto de impressão criado."));
    });
}
