#pragma once

#include <QFrame>
#include <QString>

#include <memory>

class QLabel;
class ThemeRoleColors;

// One of the expense report's totals: an icon, its caption and the amount. The expense total is
// filled with the report's colour in white; the informative one is a light grey card.
class DespesaTotalsCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DespesaTotalsCard)

public:
    DespesaTotalsCard(const QString& glyph, const QString& caption, bool filled,
                      const char* objectName, QWidget* parent = nullptr);
    ~DespesaTotalsCard() override;

    void setAmount(const QString& amount);
    QString amount() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _filled;
    std::unique_ptr<ThemeRoleColors> _colors;
    QLabel* _amount = nullptr;
};
