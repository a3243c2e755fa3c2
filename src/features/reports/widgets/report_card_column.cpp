#include "features/reports/widgets/report_card_column.h"

#include <algorithm>

#include <QMouseEvent>
#include <QVBoxLayout>

#include "features/reports/widgets/report_card_widget.h"

ReportCardColumn::ReportCardColumn(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reportCards"));
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(16, 16, 16, 16);
    _layout->setSpacing(spacing);
    _layout->addStretch(1);
}

ReportCardColumn::~ReportCardColumn() = default;

void ReportCardColumn::setCards(const QList<ReportDef>& cards, bool reordering) {
    // A rebuild in the middle of a drag (the fiscal check answering) ends the drag where it
    // started: the cards it moved are made anew.
    if (_gap) {
        _layout->removeWidget(_gap);
        _gap->deleteLater();
        _gap = nullptr;
    }
    _dragged = nullptr;
    _dragFrom = -1;
    for (ReportCardWidget* card : std::as_const(_cards)) {
        _layout->removeWidget(card);
        card->deleteLater();
    }
    _cards.clear();
    for (const ReportDef& definition : cards) {
        auto* card = new ReportCardWidget(definition, reordering, this);
        connect(card, &ReportCardWidget::tapped, this, &ReportCardColumn::opened);
        if (QWidget* handle = card->dragHandle()) handle->installEventFilter(this);
        _layout->insertWidget(int(_cards.size()), card);
        _cards.append(card);
    }
}

bool ReportCardColumn::eventFilter(QObject* watched, QEvent* event) {
    auto* handle = qobject_cast<QWidget*>(watched);
    if (!handle) return QWidget::eventFilter(watched, event);
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = handle->mapTo(this, mouse->position().toPoint());
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        for (ReportCardWidget* card : std::as_const(_cards))
            if (card->dragHandle() == handle) startDrag(card, at);
        return true;
    }
    if (type == QEvent::MouseMove && _dragged) {
        follow(at);
        return true;
    }
    if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton && _dragged) {
        follow(at);
        drop();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ReportCardColumn::startDrag(ReportCardWidget* card, QPoint at) {
    _dragFrom = int(_cards.indexOf(card));
    _dragged = card;
    _grabOffset = at.y() - card->y();
    // A gap of the card's height keeps its place while the card floats above the others.
    _gap = new QWidget(this);
    _gap->setObjectName(QStringLiteral("reportCardGap"));
    _gap->setFixedHeight(card->height());
    const int index = _layout->indexOf(card);
    _layout->removeWidget(card);
    _layout->insertWidget(index, _gap);
    // Shown now, not in the next turn as a layout shows what it takes: a hidden gap takes no room.
    _gap->show();
    _layout->activate();
    card->setLifted(true);
    card->raise();
    card->move(card->x(), at.y() - _grabOffset);
}

void ReportCardColumn::follow(QPoint at) {
    if (!_dragged || !_gap) return;
    const int top = std::clamp(at.y() - _grabOffset, 0, std::max(0, height() - _dragged->height()));
    _dragged->move(_dragged->x(), top);
    // The gap goes where the floating card's middle is: before the first card below it.
    const int middle = top + _dragged->height() / 2;
    int slot = 0;
    for (ReportCardWidget* card : std::as_const(_cards)) {
        if (card == _dragged) continue;
        if (card->geometry().center().y() < middle) ++slot;
    }
    if (_layout->indexOf(_gap) != slot) {
        _layout->removeWidget(_gap);
        _layout->insertWidget(slot, _gap);
        _layout->activate();
    }
}

void ReportCardColumn::drop() {
    const int slot = _layout->indexOf(_gap);
    _layout->removeWidget(_gap);
    _gap->deleteLater();
    _gap = nullptr;
    const int from = _dragFrom;
    if (_dragged) {
        _dragged->setLifted(false);
        _layout->insertWidget(slot, _dragged);
    }
    _dragged = nullptr;
    _dragFrom = -1;
    if (from < 0 || slot < 0) return;
    // Reported as the gap's index in the list before the card left it.
    Q_EMIT moved(from, slot > from ? slot + 1 : slot);
}
