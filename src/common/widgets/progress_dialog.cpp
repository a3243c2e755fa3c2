/*
 * Ties a loader dialog to the lifetime of an object: the constructor has the navigator show the
 * view and keeps a weak pointer to it, through which the destructor closes it.
 */
#include "common/widgets/progress_dialog.h"

#include <memory>

#include "common/widgets/custom_loader_widget.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"

ProgressDialog::ProgressDialog(const QString& text) {
    auto made = std::make_shared<QPointer<QWidget>>();
    // The navigator builds the view while it is asked to show it, so its pointer is known here.
    runDetached(
        [](std::shared_ptr<QPointer<QWidget>> slot, QString line) -> QCoro::Task<> {
            // slot and line are parameters, not captures, so they live in the coroutine's frame
            // for as long as the dialog is awaited.
            const ViewFactory factory = [slot, line]() -> QWidget* {
                auto* view = new CustomLoaderWidget;
                if (!line.isEmpty()) view->setText(line);
                view->setObjectName(QStringLiteral("progressDialog"));
                view->setProperty("barrierDismissible", false);
                *slot = view;
                return view;
            };
            QCoro::Task<QVariant> shown = Navigation::showView(ViewKind::dialog, factory);
            co_await std::move(shown);
        }(made, text),
        QStringLiteral("progresso"));
    _view = *made;
}

ProgressDialog::~ProgressDialog() {
    // Null when the view has already been destroyed; there is nothing left to close then.
    if (!_view) return;
    Navigation::closeView(_view);
}
