/*
 * Passes the template calls straight to the repository; the answers, including none and false,
 * come back to the caller unchanged.
 */
#include "features/print_template/domain/services/print_template_service.h"

#include "features/print_template/domain/repositories/print_template_repository_interface.h"
#include "util/json.h"

QCoro::Task<std::optional<Json>> PrintTemplateService::getConfigs() {
    co_return co_await _repository.getConfigs();
}

QCoro::Task<bool> PrintTemplateService::saveConfigs(Json map) {
    co_return co_await _repository.saveConfigs(std::move(map));
}
