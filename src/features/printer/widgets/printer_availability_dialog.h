#pragma once

#include <QStringList>
#include <QWidget>

class QCheckBox;

// "Pontos de impressão indisponíveis": the print points this PC cannot print to, one line each,
// and a box that silences the warning on this device. "OK" closes it through the navigator with
// whether the box was ticked.
class PrinterAvailabilityDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrinterAvailabilityDialog)

public:
    explicit PrinterAvailabilityDialog(const QStringList& pointLines, QWidget* parent = nullptr);
    ~PrinterAvailabilityDialog() override;

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void closeDialog();

    QCheckBox* _dontShowAgain = nullptr;
};
