/*
 * Shows a text in a dialog and carries out what the user picks: copy it to the clipboard, save it
 * as a file, or nothing. The dialog does neither job itself; its buttons close it through the
 * navigator, and share() awaits the result, turns it back into a choice and acts on it. Saving
 * stages the text in a temporary file and hands that to the export step, whose failures end as a
 * message on screen.
 */
#include "platform/widgets/desktop_share_sheet.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "helper/alerts/snackbar.h"
#include "helper/export/export_error.h"
#include "helper/export/export_share_helper.h"
#include "helper/navigation/navigation.h"
#include "theme/app_theme.h"

namespace {

const QString copiedMessage = QStringLiteral("Copiado para a área de transferência.");

QPushButton* actionButton(QWidget* parent, const QString& text, const char* objectName) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(objectName));
    button->setProperty("themeRole", QStringLiteral("textButton"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The text goes through a file of its own in the temporary folder, so the save is the export's:
// the same dialog, the same safe name rule and the same whole-or-nothing write.
QCoro::Task<> saveAsFile(ShareRequest request) {
    // The folder and its contents are deleted when this object is destroyed. It lives in the
    // coroutine's frame, so the staged file stays until the awaited export below has finished.
    QTemporaryDir folder;
    if (!folder.isValid()) throw ExportError(QStringLiteral("pasta temporária indisponível"));
    const QString staged = QDir(folder.path()).filePath(QStringLiteral("compartilhar.tmp"));
    QFile file(staged);
    if (!file.open(QIODevice::WriteOnly)) throw ExportError(file.errorString());
    const QByteArray bytes = request.text.toUtf8();
    // Sizes are compared in UTF-8 bytes, not characters: "ção" is 3 characters but 5 bytes.
    if (file.write(bytes) != bytes.size()) throw ExportError(file.errorString());
    // Closing flushes the buffered bytes, so the export finds the text on disk when it opens the
    // path.
    file.close();
    co_await exportFileToDevice(staged, request.fileName);
}

}  // namespace

DesktopShareDialog::DesktopShareDialog(const ShareRequest& request, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("desktopShareDialog"));
    setProperty("themeRole", QStringLiteral("dialog"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);

    auto* title = new QLabel(request.subject, this);
    title->setObjectName(QStringLiteral("desktopShareSubject"));
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    // Shown literally, so a subject holding "<b>" is not taken for markup.
    title->setTextFormat(Qt::PlainText);
    title->setFont(robotoMedium(18));
    column->addWidget(title);

    auto* preview = new QPlainTextEdit(this);
    preview->setObjectName(QStringLiteral("desktopShareText"));
    preview->setReadOnly(true);
    preview->setPlainText(request.text);
    // Receipts are laid out in columns: only a fixed-pitch font keeps them straight.
    QFont mono(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(12);
    preview->setFont(mono);
    preview->setLineWrapMode(QPlainTextEdit::NoWrap);
    column->addWidget(preview, 1);

    auto* actions = new QHBoxLayout;
    QPushButton* close = actionButton(this, QStringLiteral("Fechar"), "desktopShareClose");
    connect(close, &QPushButton::clicked, this, [this] { Navigation::closeView(this); });
    actions->addWidget(close);
    actions->addStretch(1);
    QPushButton* save = actionButton(this, QStringLiteral("Salvar arquivo"), "desktopShareSave");
    connect(save, &QPushButton::clicked, this,
            [this] { Navigation::closeView(this, int(Choice::save)); });
    actions->addWidget(save);
    QPushButton* copy = actionButton(this, QStringLiteral("Copiar"), "desktopShareCopy");
    connect(copy, &QPushButton::clicked, this,
            [this] { Navigation::closeView(this, int(Choice::copy)); });
    actions->addWidget(copy);
    column->addLayout(actions);
}

QSize DesktopShareDialog::sizeHint() const {
    return {460, 520};
}

// An invalid result is a dismissal. Of the numbers only 1 (copy) and 2 (save) count; a 0, which
// toInt() also gives for a value it cannot convert, leads to no choice.
std::optional<DesktopShareDialog::Choice> DesktopShareDialog::choiceOf(const QVariant& result) {
    if (!result.isValid()) return std::nullopt;
    const int value = result.toInt();
    if (value == int(Choice::copy)) return Choice::copy;
    if (value == int(Choice::save)) return Choice::save;
    return std::nullopt;
}

// Escape closes without a choice, exactly as the "Fechar" button does; other keys keep their usual
// handling.
void DesktopShareDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return void(Navigation::closeView(this));
    QWidget::keyPressEvent(event);
}

QCoro::Task<> DesktopShareSheet::share(ShareRequest request) {
    // The lambda holds its own copy of the request, as the original is still needed here once the
    // dialog has closed.
    QCoro::Task<QVariant> choosing = Navigation::showView(
        ViewKind::dialog, [request]() -> QWidget* { return new DesktopShareDialog(request); });
    const QVariant answer = co_await std::move(choosing);
    const std::optional<DesktopShareDialog::Choice> choice = DesktopShareDialog::choiceOf(answer);
    if (!choice) co_return;
    if (*choice == DesktopShareDialog::Choice::copy) {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(request.text);
        showCustomSnackBar(copiedMessage, false);
        co_return;
    }
    // Only export failures turn into a message; any other exception reaches whoever awaits
    // share().
    try {
        co_await saveAsFile(std::move(request));
    } catch (const ExportError& error) {
        showCustomSnackBar(QStringLiteral("Não foi possível salvar: ") + error.cause());
    }
}
