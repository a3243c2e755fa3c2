#pragma once

#include <QFrame>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/printer/domain/models/saved_printer.h"
#include "features/printer/screens/printer_screen_deps.h"

class PrinterDeviceSection;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The sheet in which the user creates or edits the user's own printer. It keeps what is being
// typed and the device lists it read; storing, the server and printing are the controller's.
class PrinterFormSheet final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrinterFormSheet)

public:
    PrinterFormSheet(PrinterScreenDeps deps, std::optional<SavedPrinter> printer,
                     QWidget* parent = nullptr);
    ~PrinterFormSheet() override;

    bool isEditing() const { return _editing.has_value(); }
    bool hasUnsavedChanges() const { return _dirty; }
    PrinterConnectionType connectionType() const;
    // The values as they stand, in the record a save would build (without id and time).
    SavedPrinter formValues() const;
    QString testPrinterId();

    QSize sizeHint() const override;

public Q_SLOTS:
    // The back action and a tap beside the sheet: asks first while there are unsaved changes.
    void requestDismiss();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildSwitches(QVBoxLayout* column);
    QWidget* switchRow(const QString& title, const QString& description, bool* value,
                       const char* name);
    QWidget* copiesRow();
    QLabel* caption(const QString& text, const char* role = "hint");
    void refreshButtons();
    void refreshCopies();
    void markDirty() { _dirty = true; }
    QCoro::Task<> testCurrent();
    QCoro::Task<> save();
    QCoro::Task<> closeIfAllowed();
    SavedPrinter recordFrom(const QString& name, const QString& address, const QString& port) const;

    PrinterScreenDeps _deps;
    std::optional<SavedPrinter> _editing;
    bool _dirty = false;
    bool _tablesInUse = false;
    bool _shownOnce = false;
    // The default flag, the fifteen switches and the copies as the form holds them; the device
    // and its paper are the device section's.
    SavedPrinter _values;

    PrinterDeviceSection* _device = nullptr;
    QLabel* _copies = nullptr;
    QPushButton* _minus = nullptr;
    QPushButton* _plus = nullptr;
    QWidget* _buttons = nullptr;
};
