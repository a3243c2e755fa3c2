/*
 * Puts a save button and a spinner in one column and lets setBusy() switch between them.
 */
#include "common/widgets/save_bar_widget.h"

#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_button_widget.h"

SaveBarWidget::SaveBarWidget(const QString& text, std::function<void()> onSave, const QString& form,
                             QWidget* parent)
    : QWidget(parent) {
    setProperty("themeRole", QStringLiteral("card"));
    // Needed for the "card" background to be painted on this QWidget subclass.
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 10, 20, 10);
    _button = new CustomButtonWidget(text, std::move(onSave), this);
    _button->setObjectName(form + QStringLiteral("SaveButton"));
    column->addWidget(_button);
    _spinner = new CircularProgressWidget(this);
    _spinner->setObjectName(form + QStringLiteral("SaveSpinner"));
    column->addWidget(_spinner, 0, Qt::AlignCenter);
}

SaveBarWidget::~SaveBarWidget() = default;

void SaveBarWidget::setBusy(bool busy) {
    // Both are set from the same flag, so repeated calls with one value change nothing. A hidden
    // widget gives up its room in the column, so the visible one stands in its place.
    _button->setVisible(!busy);
    _spinner->setVisible(busy);
}
