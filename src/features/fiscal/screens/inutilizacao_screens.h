#pragma once

#include <QList>
#include <QWidget>

#include <qcoro/qcorotask.h>

class InutilizacaoController;
class QComboBox;
class QGridLayout;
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

    // Wider than this, the card lays the model and the numbers in one row.
    static constexpr int wideFrom = 720;

    // Completes with true when a request was registered.
    static QCoro::Task<bool> open(InutilizacaoController* controller);

    bool isWide() const { return _wide; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<> save();
    void arrangeNumbers(bool wide);

    InutilizacaoController& _controller;
    QComboBox* _modelo = nullptr;
    QLineEdit* _serie = nullptr;
    QLineEdit* _inicial = nullptr;
    QLineEdit* _final = nullptr;
    QPlainTextEdit* _justificativa = nullptr;
    QPushButton* _save = nullptr;
    QWidget* _card = nullptr;
    QGridLayout* _numbers = nullptr;
    QList<QWidget*> _parts;
    bool _wide = false;
    bool _arranged = false;
};
