/*
 * Keeps the full text apart from the shown one and cuts it afresh at each resize, so a label that
 * widens gets its letters back.
 */
#include "features/reports/widgets/report_elided_label.h"

#include <QResizeEvent>

ReportElidedLabel::ReportElidedLabel(QString text, QWidget* parent)
    : QLabel(parent), _full(std::move(text)) {
    // Ignored lets the layout make the label narrower than its text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setToolTip(_full);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setText(_full);
}

ReportElidedLabel::~ReportElidedLabel() = default;

void ReportElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    setText(fontMetrics().elidedText(_full, Qt::ElideRight, width()));
}
