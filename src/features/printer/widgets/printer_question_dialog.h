#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

// A two-button question of the printer settings (replace the printer, delete it): true only for
// the confirming button; "cancel", a tap beside it or Escape answer false.
class PrinterQuestionDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrinterQuestionDialog)

public:
    struct Options {
        const char* objectName = "printerQuestionDialog";
        // A warning sign before the title, in orange.
        bool warning = false;
        QString title;
        QString body;
        QString cancelText;
        QString confirmText;
        // The confirming button in red text instead of a filled button.
        bool destructive = false;
    };

    explicit PrinterQuestionDialog(Options options, QWidget* parent = nullptr);
    ~PrinterQuestionDialog() override;

    static QCoro::Task<bool> ask(Options options);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
