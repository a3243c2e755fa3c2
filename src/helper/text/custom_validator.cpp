#include "helper/text/custom_validator.h"

#include "helper/text/phone_number_check.h"
#include "platform/module_library.h"
#include "util/app_logger.h"

namespace {

using CheckPhone = void (*)(const QString*, PhoneValid*);

// The check from its module, loaded at the first phone number; tried once: without it every
// number reads as unreadable, and the reason is in the log.
CheckPhone phoneCheck() {
    static bool tried = false;
    static CheckPhone check = nullptr;
    if (!tried) {
        tried = true;
        QString error;
        check = reinterpret_cast<CheckPhone>(ModuleLibrary::resolve(
            QString(), PhoneNumberCheck::moduleName, PhoneNumberCheck::entryPoint, &error));
        if (!check)
            AppLogger::instance().log(LogCategory::system,
                                      QStringLiteral("Validação de telefone indisponível"), error,
                                      LogLevel::error);
    }
    return check;
}

}  // namespace

QCoro::Task<PhoneValid> CustomValidator::isPhoneValid(QString number) {
    PhoneValid result{false, QString(), number};
    if (const CheckPhone check = phoneCheck()) check(&number, &result);
    co_return result;
}
