/*
 * Declares the service that forwards to a repository it knows only by its interface.
 */
#pragma once

#include "features/print_template/domain/services/print_template_service_interface.h"

class PrintTemplateRepositoryInterface;

class PrintTemplateService final : public PrintTemplateServiceInterface {
public:
    explicit PrintTemplateService(PrintTemplateRepositoryInterface& repository)
        : _repository(repository) {}

    QCoro::Task<std::optional<Json>> getConfigs() override;
    QCoro::Task<bool> saveConfigs(Json map) override;

private:
    /* Not owned; it must outlive the service and its unfinished tasks. */
    PrintTemplateRepositoryInterface& _repository;
};
