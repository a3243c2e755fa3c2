#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

class CustomImageWidget;

// A chat image enlarged: a close button at the top right and the image shown whole under it,
// scrolling when it does not fit.
class ImageDialogWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImageDialogWidget)

public:
    explicit ImageDialogWidget(QString imageAddress, QWidget* parent = nullptr);
    ~ImageDialogWidget() override;

    const QString& imageAddress() const { return _address; }
    CustomImageWidget* image() const { return _image; }

    QSize sizeHint() const override;

    // Opens the dialog over the current page and answers when it has closed.
    static QCoro::Task<> open(QString imageAddress);

private:
    QString _address;
    CustomImageWidget* _image = nullptr;
};
