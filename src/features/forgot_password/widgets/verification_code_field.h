#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;

// The four boxes of the recovery code, one digit each. Typing a digit moves on to the next box,
// erasing an empty box goes back to the one before; every change hands the whole code on.
class VerificationCodeField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VerificationCodeField)

public:
    static constexpr int length = 4;
    static constexpr int boxSize = 60;

    explicit VerificationCodeField(std::function<void(const QString&)> onChanged,
                                   QWidget* parent = nullptr);
    ~VerificationCodeField() override;

    // The digits typed, in box order.
    QString code() const;
    QLineEdit* box(int index) const { return _boxes.value(index); }
    // Empties every box and puts the cursor in the first, without handing the change on.
    void clear();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void boxEdited(int index);

    std::function<void(const QString&)> _onChanged;
    QList<QLineEdit*> _boxes;
};
