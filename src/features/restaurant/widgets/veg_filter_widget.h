#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// The strip that chooses the product type of the store's product list: "all", "veg", "non_veg",
// the chosen one filled. Shown only while the platform offers the veg filter. A tap reports its
// type, also the one already chosen, so the list can be reloaded.
class VegFilterWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VegFilterWidget)

public:
    static constexpr int stripHeight = 30;

    VegFilterWidget(const QString& type, std::function<void(const QString&)> onSelected,
                    QWidget* parent = nullptr);
    ~VegFilterWidget() override;

    // Whether the configuration shows the filter at all.
    static bool isOffered();
};
