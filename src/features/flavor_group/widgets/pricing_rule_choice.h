#pragma once

#include <QWidget>

#include <functional>

class QLabel;

// One radio choice of a pricing rule: the mark, the rule's name and the line that explains it.
// A tap chooses it, unless it is disabled.
class PricingRuleChoice final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PricingRuleChoice)

public:
    PricingRuleChoice(const QString& title, const QString& line, std::function<void()> onChoose,
                      QWidget* parent = nullptr);
    ~PricingRuleChoice() override;

    void setChosen(bool chosen);
    bool isChosen() const { return _chosen; }
    void setChoiceEnabled(bool enabled);
    void choose();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> _onChoose;
    QLabel* _mark = nullptr;
    bool _chosen = false;
    bool _enabled = true;
};
