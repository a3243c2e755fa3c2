#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace FiscalPendingWidgets {

// The arrow at the end of a panel's header: down while closed, turning half a turn (200 ms) as
// the panel opens and back as it closes. Drawn in the colour of its label role.
class TurningArrow final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TurningArrow)

public:
    static constexpr int turnMs = 200;

    explicit TurningArrow(QWidget* parent = nullptr);
    ~TurningArrow() override;

    void setOpen(bool open);
    // Straight to the position, without turning: the state a page opens in.
    void jumpTo(bool open);
    bool isOpen() const { return _open; }
    // 0 closed, 1 open; between them while it turns.
    double turn() const { return _turn; }
    QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _open = false;
    double _turn = 0;
    QVariantAnimation* _animation = nullptr;
};

// A line of a single choice, tappable along its whole width: the radio mark (in the accent once
// chosen) and its text. Checkable; a QButtonGroup keeps one line chosen.
class RadioLine final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RadioLine)

public:
    explicit RadioLine(const QString& text, QWidget* parent = nullptr);
    ~RadioLine() override;

private:
    void showMark();

    QLabel* _mark = nullptr;
};

// A dense, outlined field for one tax code under its label: the current code as it is, whether
// or not the list offers it, or "Selecionar" in the hint colour while there is none. A click is
// the caller's to answer (it opens the code picker).
class CodeField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CodeField)

public:
    CodeField(const QString& label, std::optional<QString> code, QWidget* parent = nullptr);
    ~CodeField() override;

    void setCode(const std::optional<QString>& code);
    const std::optional<QString>& code() const { return _code; }
    QString shownText() const;
    QPushButton* button() const { return _button; }

Q_SIGNALS:
    void clicked();

private:
    std::optional<QString> _code;
    QPushButton* _button = nullptr;
    QLabel* _text = nullptr;
};

}  // namespace FiscalPendingWidgets
