#pragma once

#include <QVariant>
#include <QWidget>

#include "platform/share_sheet.h"

// The desktop's share sheet: a dialog with the text, to copy it to the clipboard or to save it as
// a file through the export's save step.
class DesktopShareSheet final : public ShareSheet {
public:
    QCoro::Task<> share(ShareRequest request) override;
};

// The dialog of DesktopShareSheet; closes with a DesktopShareDialog::Choice as an int, nothing
// when dismissed.
class DesktopShareDialog final : public QWidget {
    Q_OBJECT

public:
    enum class Choice { copy = 1, save = 2 };

    explicit DesktopShareDialog(const ShareRequest& request, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    static std::optional<Choice> choiceOf(const QVariant& result);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
