/*
 * Awaits one existing file, starting in the home folder, with the extension as given and in
 * capitals: "csv" gives "*.csv *.CSV".
 */
#include "platform/widgets/file_dialog_file_picker.h"

#include <QDir>

#include "platform/widgets/existing_file_dialog.h"

QCoro::Task<std::optional<QString>> FileDialogFilePicker::pickFile(QString extension) {
    co_return co_await pickExistingFile(QDir::homePath(), QStringLiteral("*.") + extension +
                                                              QStringLiteral(" *.") +
                                                              extension.toUpper());
}
