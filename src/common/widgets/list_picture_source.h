#pragma once

#include <QCache>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>

#include <qcoro/qcorotask.h>

// The pictures of the cards a list paints. A card asks for its picture each time it is painted,
// so only the cards on screen ask; the first ask of an address goes to the program's one picture
// cache (NetworkImageLoader) and `arrived` tells the list to paint again. The copies scaled to
// the cards' size are the list's own and go with it, and the decoded pictures it had fetched leave
// the cache with it: a page that closes gives its pictures back.
class ListPictureSource final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListPictureSource)

public:
    enum class State { unknown, loading, loaded, failed };

    // Scaled copies kept, in bytes.
    static constexpr qint64 scaledBudget = 24 * 1024 * 1024;
    // A list that showed this many pictures hands the process's free memory back when it goes.
    static constexpr int trimAfterPictures = 32;

    explicit ListPictureSource(QObject* parent = nullptr);
    ~ListPictureSource() override;

    // The picture at the address, scaled to cover `size` (device pixels of `ratio`); a null
    // pixmap while it is on its way or when there is none.
    QPixmap picture(const QString& address, QSize size, qreal ratio = 1.0);
    State state(const QString& address) const;
    // Addresses this source has sent to the cache to be fetched.
    int loadsAsked() const { return _loadsAsked; }

Q_SIGNALS:
    void arrived(const QString& address);

private:
    static QCoro::Task<> fetch(QPointer<ListPictureSource> source, QString address);
    void settle(const QString& address, bool loaded);

    QHash<QString, State> _states;
    QCache<QString, QPixmap> _scaled;
    int _loadsAsked = 0;
};
