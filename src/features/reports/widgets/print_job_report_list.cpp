/*
 * Turns print jobs into card texts and paints them as cards. setJobs works out one face per job,
 * and the delegate reads those faces by row, first in cardHeight to size a card and then in paint
 * to fill it. Both walk the same rows with the same constants and the same error measurement, so a
 * change to one needs the same change in the other. attached has to run before paint, which draws
 * nothing without the view and its colours.
 */
#include "features/reports/widgets/print_job_report_list.h"

#include <QPainter>

#include <algorithm>

#include "common/widgets/painted_pill.h"
#include "common/widgets/theme_role_colors.h"
#include "theme/app_theme.h"

namespace {

constexpr int padding = 14;
constexpr int titleHeight = 24;
constexpr int lineHeight = 20;
constexpr int gap = 4;
constexpr int pillHeight = 20;

// Used for measuring and for painting, so that the measured error height fits the drawn text.
QFont lineFont() {
    return robotoRegular(13);
}

// The error may be long: it wraps within the card instead of being cut.
int errorHeight(const QString& text, int width) {
    // A card narrower than its padding would give a negative width, so at least 1 is used. The
    // very tall rectangle leaves the wrapped text free to take as many lines as it needs.
    return QFontMetrics(lineFont())
        .boundingRect(QRect(0, 0, std::max(1, width), 100'000), Qt::TextWordWrap, text)
        .height();
}

}  // namespace

PrintJobReportListModel::PrintJobReportListModel(QObject* parent) : QAbstractListModel(parent) {}

PrintJobReportListModel::~PrintJobReportListModel() = default;

void PrintJobReportListModel::setJobs(const QList<PrintJobReportModel>& jobs) {
    // The faces are replaced between begin and end, so that views drop their old indexes along
    // with the old rows.
    beginResetModel();
    _faces.clear();
    _faces.reserve(jobs.size());
    for (const PrintJobReportModel& job : jobs) _faces.append(PrintJobReportRules::cardFace(job));
    endResetModel();
}

int PrintJobReportListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(_faces.size());
}

QVariant PrintJobReportListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _faces.size()) return {};
    if (role == Qt::DisplayRole) return _faces.at(index.row()).type;
    return {};
}

// The model is kept by reference and must outlive the delegate.
PrintJobReportCardDelegate::PrintJobReportCardDelegate(const PrintJobReportListModel& model)
    : _model(model) {}

PrintJobReportCardDelegate::~PrintJobReportCardDelegate() = default;

void PrintJobReportCardDelegate::attached(QAbstractScrollArea* view) {
    _view = view;
    _colors = std::make_unique<ThemeRoleColors>(view);
}

// The base height is 28 + 24 + 4 + 20 + 4 + 20 = 100, for the title, creator and date rows. A
// device adds 24, making 124, and an error adds 4 plus its wrapped height. Without a valid index
// the base height is returned.
int PrintJobReportCardDelegate::cardHeight(int width, bool grid, const QModelIndex& index) const {
    Q_UNUSED(grid)
    int height = 2 * padding + titleHeight + gap + lineHeight + gap + lineHeight;
    if (!index.isValid()) return height;
    const PrintJobReportRules::CardFace& face = _model.face(index.row());
    if (face.device) height += gap + lineHeight;
    // The same width as `inner` has in paint: the card less the padding on both sides.
    if (face.error) height += gap + errorHeight(*face.error, width - 2 * padding);
    return height;
}

void PrintJobReportCardDelegate::paint(QPainter& p, const QRect& card, const QModelIndex& index,
                                       bool grid, bool hovered) const {
    Q_UNUSED(grid)
    Q_UNUSED(hovered)
    if (!index.isValid() || !_colors || !_view) return;
    const PrintJobReportRules::CardFace& face = _model.face(index.row());
    const QColor background = _view->palette().color(QPalette::AlternateBase);
    const QColor hint = _colors->text(QStringLiteral("hint"));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(hint.lighter(160), 1));
    p.setBrush(background);
    // Half a pixel inwards, so that the one pixel outline lies wholly inside the card.
    p.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);

    const QRect inner = card.adjusted(padding, padding, -padding, -padding);
    const QFont pillFont = robotoMedium(11);
    const int pillWidth = QFontMetrics(pillFont).horizontalAdvance(face.status) + 18;
    // QRect::right() is the last column inside the rectangle, hence the + 1 to make the pill end
    // flush with it. Vertically it sits (24 - 20) / 2 = 2 pixels down, centred on the title row.
    const QRect pill(inner.right() + 1 - pillWidth, inner.top() + (titleHeight - pillHeight) / 2,
                     pillWidth, pillHeight);
    paintTintedPill(p, pill, face.status, AppTheme::legibleOn(face.statusColor, background),
                    pillFont);
    const QFont titleFont = robotoBold(14);
    // The title gets what the pill leaves, less 8 pixels; a long status can use up the room, so
    // the width stops at 0.
    const QRect title(inner.left(), inner.top(), std::max(0, pill.left() - 8 - inner.left()),
                      titleHeight);
    p.setFont(titleFont);
    p.setPen(_colors->text(QStringLiteral("bodyText")));
    p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(titleFont).elidedText(face.type, Qt::ElideRight, title.width()));

    const QFontMetrics metrics(lineFont());
    p.setFont(lineFont());
    int y = inner.top() + titleHeight + gap;
    // Each call moves y down by 24, so the order of the calls is the order of the rows on the
    // card.
    const auto line = [&](const QString& text, const QColor& colour) {
        p.setPen(colour);
        p.drawText(QRect(inner.left(), y, inner.width(), lineHeight),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(text, Qt::ElideRight, inner.width()));
        y += lineHeight + gap;
    };
    line(face.creator, _colors->text(QStringLiteral("bodyText")));
    if (face.device) line(*face.device, hint);
    if (face.error) {
        const int height = errorHeight(*face.error, inner.width());
        p.setPen(AppTheme::legibleOn(face.statusColor, background));
        p.drawText(QRect(inner.left(), y, inner.width(), height),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, *face.error);
        y += height + gap;
    }
    p.setFont(robotoRegular(11));
    p.setPen(hint);
    // With neither device nor error, y is now 28 + 24 = 52 below the inner top, and this row ends
    // at 72, just where the 100 pixel card's bottom padding starts.
    p.drawText(QRect(inner.left(), y, inner.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
               face.createdAt);
}

QList<EntityCardDelegate::Action> PrintJobReportCardDelegate::actions(const QRect& card,
                                                                      const QModelIndex& index,
                                                                      bool grid) const {
    Q_UNUSED(card)
    Q_UNUSED(index)
    Q_UNUSED(grid)
    return {};
}
