#pragma once

#include <QWidget>

#include "features/printer/screens/printer_screen_deps.h"

class QVBoxLayout;

// The list of the user's printers as cards, rebuilt from the printer controller at each notice.
class PrinterListBody final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrinterListBody)

public:
    explicit PrinterListBody(PrinterScreenDeps deps, QWidget* parent = nullptr);
    ~PrinterListBody() override;

private:
    void rebuild();
    QWidget* emptyState();

    PrinterScreenDeps _deps;
    QVBoxLayout* _column = nullptr;
};

// The printers screen: the bar "Impressoras", the list and the round add button.
class PrinterTabsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrinterTabsScreen)

public:
    explicit PrinterTabsScreen(PrinterScreenDeps deps, QWidget* parent = nullptr);
    ~PrinterTabsScreen() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PrinterScreenDeps _deps;
    QWidget* _add = nullptr;
};
