#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;

// One ticked row of the group picker: a check box and the text, lightly tinted while ticked; a
// tap on the row or on its box switches it.
class StockGroupRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockGroupRow)

public:
    StockGroupRow(const QString& text, bool bold, QWidget* parent = nullptr);
    ~StockGroupRow() override;

    QString text() const;
    bool isTicked() const;
    // Shows the mark; says nothing.
    void setTicked(bool ticked);
    QCheckBox* box() const { return _box; }

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QCheckBox* _box = nullptr;
    QLabel* _label = nullptr;
};
