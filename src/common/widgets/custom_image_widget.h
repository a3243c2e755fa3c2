#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QVariantAnimation;

// How a picture fills its box.
enum class BoxFit { none, fill, contain, cover, fitWidth, fitHeight, scaleDown };

// A picture loaded from the network when the control is first painted (so on screen). Until it
// arrives the placeholder picture stands in its place and the picture fades in over it; when it
// cannot be had (a bad address, a network error, no such file) the control shows its placeholder
// asset instead, at the same size and fit, and says nothing else.
class CustomImageWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomImageWidget)

public:
    static inline const QString defaultPlaceholder = QStringLiteral("assets/image/placeholder.jpg");
    static constexpr int fadeInMs = 500;

    enum class State { loading, loaded, failed };

    // image: the full address. width, height: the picture's box; without them the control takes
    // the size of what it shows. placeholder: the asset shown on failure.
    explicit CustomImageWidget(const QString& image, std::optional<int> width = std::nullopt,
                               std::optional<int> height = std::nullopt, BoxFit fit = BoxFit::none,
                               const QString& placeholder = defaultPlaceholder,
                               QWidget* parent = nullptr);
    ~CustomImageWidget() override;

    QString image() const { return _address; }
    State state() const { return _state; }
    // The asset that stands in the control now: the loading placeholder, the failure placeholder,
    // or empty once the picture is shown.
    QString shownAsset() const;
    // The picture as it arrived; null until then.
    QImage picture() const { return _picture; }
    BoxFit fit() const { return _fit; }
    // Shown in the circle its box holds (a participant's photo), the edge smoothed.
    void setCircular(bool circular);
    bool isCircular() const { return _circular; }

    QSize sizeHint() const override;

    // Where a picture of `source` size lands in `box` for a fit (centred).
    static QRectF placement(QSizeF source, QRectF box, BoxFit fit);

Q_SIGNALS:
    // The load has ended, one way or the other.
    void settled();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QCoro::Task<> loadInto(QPointer<CustomImageWidget> widget, QString address);
    void startLoading();
    // Takes the cached picture or the known failure of the address; false when neither is known.
    bool takeKnownOutcome();
    void finish(QImage picture);
    static QImage asset(const QString& name);

    QString _address;
    std::optional<int> _width;
    std::optional<int> _height;
    BoxFit _fit;
    QString _placeholder;
    State _state = State::loading;
    bool _started = false;
    bool _circular = false;
    QImage _picture;
    double _opacity = 0;
    QVariantAnimation* _fade = nullptr;
};
