#pragma once

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class NetworkImageLoader;

class QLabel;

// A picture that can be zoomed (wheel, pinch) and moved (drag) inside its frame; at scale 1 it
// fits the frame whole.
class ZoomableImageView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ZoomableImageView)

public:
    static constexpr double minScale = 1.0;
    static constexpr double maxScale = 5.0;

    explicit ZoomableImageView(QWidget* parent = nullptr);
    ~ZoomableImageView() override;

    void setImage(QImage image);
    const QImage& image() const { return _image; }
    double scale() const { return _scale; }
    QPointF offset() const { return _offset; }
    // Zooms by `factor` around a point of the frame, keeping that point under it.
    void zoomBy(double factor, QPointF anchor);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRectF fittedRect() const;
    void clampOffset();

    QImage _image;
    double _scale = 1.0;
    QPointF _offset;
    std::optional<QPointF> _dragFrom;
};

// The dialog that shows one proof photo of an order, zoomable, with a cancel icon at its top
// right that closes it.
class ZoomableImageDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ZoomableImageDialog)

public:
    // images may be null: the placeholder stands in for the photo.
    ZoomableImageDialog(QString imageAddress, NetworkImageLoader* images,
                        QWidget* parent = nullptr);
    ~ZoomableImageDialog() override;

    const QString& imageAddress() const { return _address; }
    ZoomableImageView* view() const { return _view; }

    QSize sizeHint() const override;

    // Opens the dialog over the current page and answers when it has closed.
    static QCoro::Task<> open(QString imageAddress, NetworkImageLoader* images);

private:
    void load();

    QString _address;
    QPointer<NetworkImageLoader> _images;
    ZoomableImageView* _view = nullptr;
};
