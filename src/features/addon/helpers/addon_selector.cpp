/*
 * Opens the add-ons screen as a picker through the registered factory and waits for it to close,
 * telling a confirmed list from a plain return.
 */
#include "features/addon/helpers/addon_selector.h"

#include "helper/get_di.h"
#include "util/app_logger.h"

QCoro::Task<std::optional<QList<qint64>>> abrirSeletorDeAddons(AddonSelecao selecao,
                                                               QList<qint64> marcados) {
    AddonScreenFactory* factory = Get::tryFind<AddonScreenFactory>();
    // Without a factory no screen can be made, so the caller gets the same empty answer as after a
    // cancel.
    if (!factory) {
        AppLogger::instance().log(LogCategory::system,
                                  QStringLiteral("Tela de complementos indisponível"), std::nullopt,
                                  LogLevel::warning);
        co_return std::nullopt;
    }
    const ViewFactory screen = factory->addonScreen(selecao, std::move(marcados));
    const QVariant result = co_await Navigation::showView(ViewKind::page, screen);
    // The picker answers its ids as this type alone; anything else is a close without them.
    if (result.metaType() != QMetaType::fromType<QList<qint64>>()) co_return std::nullopt;
    // An empty list here is a confirmed choice of nothing, unlike none.
    co_return result.value<QList<qint64>>();
}
