#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QHBoxLayout;

// A row of identity document pictures that scrolls sideways. Stored pictures are addresses;
// picked ones are files of this computer, each with a delete mark, and after them a camera tile
// that picks one more.
class IdentityImageStripWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IdentityImageStripWidget)

public:
    static constexpr int tileSide = 100;

    struct Actions final {
        // Both empty: the stored pictures, read-only.
        std::function<void(int index)> onRemove;
        std::function<void()> onAdd;
    };

    explicit IdentityImageStripWidget(Actions actions, QWidget* parent = nullptr);
    ~IdentityImageStripWidget() override;

    // Builds the tiles anew when the pictures differ from those shown.
    void setImages(const QStringList& images);
    const QStringList& images() const { return _images; }

private:
    QWidget* tile(int index, const QString& image);
    QWidget* addTile();

    Actions _actions;
    QStringList _images;
    bool _built = false;
    QWidget* _row = nullptr;
    QHBoxLayout* _tiles = nullptr;
};
