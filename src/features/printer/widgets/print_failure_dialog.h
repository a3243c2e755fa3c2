#pragma once

#include <QWidget>

// What the print-failure dialog was closed with.
enum class PrintFailureChoice { dismissed, seeLog, openSettings };

// "Falha na impressão": the printer or point's name, the reason, and the ways on: the log of
// print errors, or the settings of that printer or point. Its buttons close it through the
// navigator with the choice (an int of PrintFailureChoice).
class PrintFailureDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintFailureDialog)

public:
    PrintFailureDialog(bool isPrintPoint, const QString& name, const QString& reason,
                       QWidget* parent = nullptr);
    ~PrintFailureDialog() override;

    QSize sizeHint() const override;

    static PrintFailureChoice choiceOf(const QVariant& result);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void closeWith(PrintFailureChoice choice);
};
