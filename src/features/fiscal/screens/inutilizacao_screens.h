#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

class InutilizacaoController;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// The voiding requests sent to the back end, with their states; "+" opens the form.
class InutilizacaoListScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InutilizacaoListScreen)

public:
    explicit InutilizacaoListScreen(InutilizacaoController& controller, QWidget* parent = nullptr);
    ~InutilizacaoListScreen() override;

private:
    void rebuild();
    QCoro::Task<> load();
    QCoro::Task<> openForm();

    InutilizacaoController& _controller;
    bool _loading = false;
    QStackedWidget* _stack = nullptr;
    QLabel* _emptyText = nullptr;
    QPushButton* _retry = nullptr;
    QVBoxLayout* _rows = nullptr;
};

// A new voiding request: model, series, first and last number and the justification.
class InutilizacaoFormScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InutilizacaoFormScreen)

public:
    explicit InutilizacaoFormScreen(InutilizacaoController& controller, QWidget* parent = nullptr);
    ~InutilizacaoFormScreen() override;

    // Completes with true when a request was registered.
    static QCoro::Task<bool> open(InutilizacaoController* controller);

private:
    QCoro::Task<> save();

    InutilizacaoController& _controller;
    QComboBox* _modelo = nullptr;
    QLineEdit* _serie = nullptr;
    QLineEdit* _inicial = nullptr;
    QLineEdit* _final = nullptr;
    QPlainTextEdit* _justificativa = nullptr;
    QPushButton* _save = nullptr;
};
