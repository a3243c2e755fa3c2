#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "features/printer/domain/models/saved_printer.h"
#include "features/printer/screens/printer_screen_deps.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// What a printer form shows in its device section: the words it uses and the names a test or a
// person finds its fields by.
struct PrinterDeviceSectionLook final {
    QString typeCaption;
    QString nameCaption;
    QString namePlaceholder;
    QString portCaption;
    QString paperCaption;
    struct AddressTexts {
        QString label;
        QString placeholder;
    };
    std::function<AddressTexts(PrinterConnectionType)> addressTexts;
    QString nameObjectName;
    // Before "Address", "AddressLabel", "Port" and "PickerHolder".
    QString objectPrefix;
    int typeIconSize = 24;
    // A page sets the port beside the address; a sheet, below it.
    bool portBesideAddress = false;
    // What the device searches started here are called in the log.
    QString scanTaskName;
};

// The device half that the printer form and the print point form share: the connection type,
// the picker of this PC's printers, the name, the address and port, the paper size, and the id
// and record its test print goes out with. It starts from the edited device (a print point's as
// the printer it prints through), else from a new USB one. What the user types is told by
// `edited`.
class PrinterDeviceSection final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrinterDeviceSection)

public:
    PrinterDeviceSection(PrinterScreenDeps deps, PrinterDeviceSectionLook look,
                         const std::optional<SavedPrinter>& device, QWidget* parent = nullptr);
    ~PrinterDeviceSection() override;

    PrinterConnectionType connectionType() const { return _type; }
    const QString& paperSize() const { return _paperSize; }
    QString name() const;
    QString address() const;
    // The typed port, "9100" when none was typed.
    QString port() const;
    // The edited record's id, else one "form_test_" id for the form's whole life.
    QString testPrinterId();
    // A test print of this form's device is running.
    bool testing() const;
    // The device as the test print sends to it, named "Teste" while the form has no name.
    SavedPrinter testPrinter(bool beepOnPrint);
    // Asks the system for printers of the chosen type and reads this PC's lists again.
    void searchDevices();

Q_SIGNALS:
    void edited();

private:
    void buildTypeTiles(QVBoxLayout* column);
    void buildAddress(QVBoxLayout* column, const std::optional<SavedPrinter>& device);
    void buildPaper(QVBoxLayout* column);
    QLabel* caption(const QString& text, QWidget* parent);
    QLineEdit* field(const QString& text, const QString& objectName, QWidget* parent);
    void chooseType(PrinterConnectionType type);
    void refreshTypeDependent();
    void refreshPicker();
    void readDeviceLists();
    void choose(const PrinterPickerEntry& entry);

    PrinterScreenDeps _deps;
    PrinterDeviceSectionLook _look;
    std::optional<QString> _editedId;
    std::optional<QString> _testPrinterId;
    PrinterConnectionType _type;
    QString _paperSize;
    PrinterDeviceLists _lists;
    bool _listsLoading = false;

    QLineEdit* _name = nullptr;
    QLineEdit* _address = nullptr;
    QLineEdit* _port = nullptr;
    QLabel* _addressLabel = nullptr;
    QWidget* _portBox = nullptr;
    QWidget* _pickerHolder = nullptr;
    QList<QPushButton*> _typeTiles;
    QList<QPushButton*> _paperTiles;
};
