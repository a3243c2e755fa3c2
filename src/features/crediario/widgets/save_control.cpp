/*
 * Builds a two-page stack, the button on page 0 and a centred progress indicator on page 1, and
 * switches between them by index alone, so make() has to add the pages in that order for show() to
 * pick the right one.
 */
#include "features/crediario/widgets/save_control.h"

#include <QHBoxLayout>
#include <QStackedWidget>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_button_widget.h"

void SaveControl::show(bool saving) const {
    stack->setCurrentIndex(saving ? 1 : 0);
}

SaveControl SaveControl::make(const QString& label, std::function<void()> onPressed,
                              std::optional<QColor> color, QWidget* parent,
                              const char* objectName) {
    SaveControl control;
    // Qt's parent chain owns the widgets. The struct holds plain pointers, so a copy of it refers
    // to the same stack and button.
    control.stack = new QStackedWidget(parent);
    CustomButtonWidget::Options options;
    options.color = color;
    control.button = new CustomButtonWidget(label, std::move(onPressed), options, control.stack);
    control.button->setObjectName(QLatin1String(objectName));
    control.stack->addWidget(control.button);
    auto* waiting = new QWidget(control.stack);
    auto* row = new QHBoxLayout(waiting);
    row->setContentsMargins(0, 0, 0, 0);
    auto* progress = new CircularProgressWidget(waiting);
    progress->setObjectName(QLatin1String(objectName) + QStringLiteral("Progress"));
    progress->setFixedSize(32, 32);
    row->addWidget(progress, 0, Qt::AlignCenter);
    control.stack->addWidget(waiting);
    // One fixed height for both pages keeps the sheet's layout still when they swap.
    control.stack->setFixedHeight(48);
    return control;
}
