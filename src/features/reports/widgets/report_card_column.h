#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "features/reports/helpers/reports_hub_rules.h"

class QVBoxLayout;
class ReportCardWidget;

// The hub's cards one under the other. In reorder mode a card follows the pointer from its
// handle, the others make room for it, and the drop is reported as a reorderable list reports it:
// the card's old index and the index of the gap it was let go in, counted before it left its
// place (moving the first card one place down reports 0 and 2).
class ReportCardColumn final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportCardColumn)

public:
    static constexpr int spacing = 10;

    explicit ReportCardColumn(QWidget* parent = nullptr);
    ~ReportCardColumn() override;

    void setCards(const QList<ReportDef>& cards, bool reordering);
    QList<ReportCardWidget*> cards() const { return _cards; }

Q_SIGNALS:
    void opened(const QString& route);
    void moved(int oldIndex, int newIndex);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startDrag(ReportCardWidget* card, QPoint at);
    void follow(QPoint at);
    void drop();

    QVBoxLayout* _layout = nullptr;
    QList<ReportCardWidget*> _cards;
    QPointer<ReportCardWidget> _dragged;
    QWidget* _gap = nullptr;
    int _dragFrom = -1;
    int _grabOffset = 0;
};
