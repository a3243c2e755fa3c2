#pragma once

#include <QList>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/printer/widgets/printer_device_choices.h"

class QLabel;
class QToolButton;
class QVBoxLayout;

// What a form hands the picker at each rebuild.
struct PrinterPickerInputs final {
    PrinterConnectionType connectionType = PrinterConnectionType::usb;
    std::optional<QString> selectedLabel;
    QString placeholder = PrinterDeviceChoices::placeholder;
    QList<PrinterPickerEntry> detectedEntries;
    QList<PrinterPickerEntry> windowsEntries;
    bool loading = false;
    std::optional<QString> hint;
    std::function<void()> onRefresh;
    std::function<void(const PrinterPickerEntry&)> onChoice;
};

// The list of printers to take for one connection type, opened over the form; it keeps the
// inputs it was opened with, so results that arrive meanwhile show at the next opening.
class PrinterPickerDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrinterPickerDialog)

public:
    explicit PrinterPickerDialog(PrinterPickerInputs inputs, QWidget* parent = nullptr);
    ~PrinterPickerDialog() override;

    bool showingWindows() const { return _showingWindows; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void buildHeader();
    void buildDetected();
    void buildWindows();
    QWidget* card(const PrinterPickerEntry& entry);
    QWidget* notice(const QString& text, bool orange, const char* name);
    void close(const std::optional<PrinterPickerEntry>& entry);

    PrinterPickerInputs _inputs;
    bool _showingWindows = false;
    QWidget* _header = nullptr;
    QVBoxLayout* _list = nullptr;
};

// The field that shows the printer now chosen and opens the picker; it holds nothing itself.
class PrinterPickerField final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrinterPickerField)

public:
    explicit PrinterPickerField(PrinterPickerInputs inputs, QWidget* parent = nullptr);
    ~PrinterPickerField() override;

    QString shownText() const;
    // Opens the picker and hands the chosen entry to the form; no entry changes nothing.
    QCoro::Task<> open();

private:
    PrinterPickerInputs _inputs;
    QLabel* _text = nullptr;
};
