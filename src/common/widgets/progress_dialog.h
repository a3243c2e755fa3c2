#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// The spinner in a small box that stands over a screen while a command runs; tapping beside it
// does not close it. Shown from construction; the destructor takes it down unless somebody closed
// it already (a controller closes the topmost view on success), so a failure never leaves it up.
class ProgressDialog final {
public:
    // text: a line under the spinner saying what runs; none when empty.
    explicit ProgressDialog(const QString& text = QString());
    ~ProgressDialog();
    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

private:
    QPointer<QWidget> _view;
};
