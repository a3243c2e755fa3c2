#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// A read-only row of the bank data: a small icon in the disabled colour, the title and ":" in the
// disabled colour, and the value, which may wrap. Its value label is "infoValue".
class InfoWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InfoWidget)

public:
    InfoWidget(const QString& icon, const QString& glyph, const QString& title,
               const QString& value, QWidget* parent = nullptr);
    ~InfoWidget() override;

    QLabel* valueLabel() const { return _value; }

private:
    QLabel* _value = nullptr;
};
