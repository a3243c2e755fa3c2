#pragma once

#include <functional>

#include "features/printer/controllers/print_notice_sink.h"

class ThemeController;

// The printer controller's notices as views of the window's navigator: the failure dialog with
// its ways on (the print-error log, the printer or print-point settings) and the availability
// warning.
class PrintNoticePresenter final : public PrintNoticeSink {
public:
    // theme: whose mode the log viewer's colours follow; none reads as light.
    explicit PrintNoticePresenter(std::function<const ThemeController*()> theme);

    QCoro::Task<> showPrintFailure(bool isPrintPoint, QString name, QString reason) override;
    QCoro::Task<bool> showAvailabilityWarning(QStringList pointLines) override;

private:
    std::function<const ThemeController*()> _theme;
};
