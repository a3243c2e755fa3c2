/*
 * Shows a page from a detached coroutine, which takes the maker as a parameter because a capture
 * would die with the temporary lambda.
 */
#include "features/caixa/widgets/caixa_page_opener.h"

#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"

void openCaixaPage(std::function<QWidget*()> make, const QString& what) {
    runDetached(
        [](std::function<QWidget*()> m) -> QCoro::Task<> {
            QCoro::Task<QVariant> showing = Navigation::showView(ViewKind::page, std::move(m));
            co_await std::move(showing);
        }(std::move(make)),
        what);
}
