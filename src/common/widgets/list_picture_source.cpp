#include "common/widgets/list_picture_source.h"

#include <QImage>

#include "api/network_image_loader.h"
#include "helper/runtime/detached_task.h"
#include "util/free_memory.h"

ListPictureSource::ListPictureSource(QObject* parent) : QObject(parent) {
    _scaled.setMaxCost(scaledBudget);
}

ListPictureSource::~ListPictureSource() {
    int released = 0;
    if (auto* loader = NetworkImageLoader::current())
        for (auto it = _states.cbegin(); it != _states.cend(); ++it)
            if (it.value() == State::loaded) {
                loader->release(it.key());
                ++released;
            }
    // The pictures and the rows of a long list are many blocks of a few dozen KB, which the
    // allocator keeps for the process once freed; once the page that held them is gone, its
    // free pages go back to the system. A short list leaves too little behind to be worth the
    // walk over the heap.
    if (released >= trimAfterPictures) returnFreeMemorySoon();
}

QCoro::Task<> ListPictureSource::fetch(QPointer<ListPictureSource> source, QString address) {
    QImage picture;
    if (auto* loader = NetworkImageLoader::current()) picture = co_await loader->load(address);
    if (source) {
        source->settle(address, !picture.isNull());
    } else if (auto* loader = NetworkImageLoader::current()) {
        // The list closed while it was on its way: it is given back like the others.
        loader->release(address);
    }
}

void ListPictureSource::settle(const QString& address, bool loaded) {
    _states.insert(address, loaded ? State::loaded : State::failed);
    Q_EMIT arrived(address);
}

ListPictureSource::State ListPictureSource::state(const QString& address) const {
    return _states.value(address, State::unknown);
}

QPixmap ListPictureSource::picture(const QString& address, QSize size, qreal ratio) {
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    if (pixels.isEmpty()) return {};
    const QString key =
        address + u'@' + QString::number(pixels.width()) + u'x' + QString::number(pixels.height());
    if (const QPixmap* scaled = _scaled.object(key)) return *scaled;
    auto* loader = NetworkImageLoader::current();
    if (!loader) return {};
    State& state = _states[address];
    QImage original = loader->cached(address);
    if (!original.isNull()) {
        state = State::loaded;
    } else if (state == State::loading) {
        return {};
    } else if (loader->knownToFail(address)) {
        state = State::failed;
        return {};
    } else {
        // Unknown, failed for a passing reason a while ago, or loaded once and since dropped from
        // the cache's budget: asked (again).
        state = State::loading;
        ++_loadsAsked;
        runDetached(fetch(QPointer<ListPictureSource>(this), address),
                    QStringLiteral("imagem da lista"));
        return {};
    }
    // Cut to the card's box after scaling to cover it, as the card shows it.
    const QImage cover =
        original.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect middle((cover.width() - pixels.width()) / 2, (cover.height() - pixels.height()) / 2,
                       pixels.width(), pixels.height());
    QPixmap pixmap = QPixmap::fromImage(cover.copy(middle));
    pixmap.setDevicePixelRatio(ratio);
    const qint64 cost = qint64(pixels.width()) * pixels.height() * 4;
    _scaled.insert(key, new QPixmap(pixmap), cost);
    return pixmap;
}
