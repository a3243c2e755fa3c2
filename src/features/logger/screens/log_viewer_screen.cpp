/*
 * Builds a page with an app bar, counters, two rows of filter chips, a list of log entries and a
 * footer with the log file's path. A tap on a chip, on the clear button or on refresh ends in
 * rebuild, which reads the log again, filters it into _shown and brings counters, chips and rows
 * into line. The list items hold no text, just an index into _shown, from which the delegate draws
 * when a row is painted. The constructor therefore creates all the widgets first, then the chips,
 * and calls rebuild last.
 */
#include "features/logger/screens/log_viewer_screen.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "common/controllers/theme_controller.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "helper/alerts/snackbar.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// Material palette: blue grey 500 and red 600 of the counters.
const QColor logTotalColor(0x60, 0x7D, 0x8B);
const QColor logErrorColor(0xE5, 0x39, 0x35);

constexpr int logChipAnimationMs = 150;

// The colour is taken by value, so the caller's stays as it was; its alpha is replaced, not
// multiplied.
QColor tintOf(QColor color, qreal opacity) {
    color.setAlphaF(opacity);
    return color;
}

QFont monospaceFont(int pixelSize) {
    QFont font(QStringLiteral("monospace"));
    // The hint makes Qt look for a fixed-width font when no family of that name is installed.
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(pixelSize);
    return font;
}

// A filter chip in its category's or level's colour: filled with black or white text (whichever
// reads on the colour) while selected, a faint tint with the colour made legible on it otherwise;
// the fill moves between the two over 150 ms.
class LogFilterChip final : public QAbstractButton {
public:
    // _fill starts at its end value, so a chip that is selected from the start appears filled
    // without an animation.
    LogFilterChip(const QString& text, const QColor& color, bool selected, QWidget* parent)
        : QAbstractButton(parent), _color(color), _fill(selected ? 1.0 : 0.0) {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        // The property holds the state the chip is heading for, while _fill holds what is drawn at
        // the moment; followSelection compares against the property.
        setProperty("selected", selected);
        setFont(robotoMedium(13));
        _animation.setDuration(logChipAnimationMs);
        connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            _fill = v.toReal();
            update();
        });
    }

    // Redrawn as selected or not, animated.
    void showSelected(bool selected) {
        setProperty("selected", selected);
        _animation.stop();
        // Starting from the present fill avoids a jump when the state changes midway: a chip at
        // 0.4 that is deselected fades from 0.4 to 0, not from 1.
        _animation.setStartValue(_fill);
        _animation.setEndValue(selected ? 1.0 : 0.0);
        _animation.start();
    }

    QColor color() const { return _color; }
    void setColor(const QColor& color) {
        _color = color;
        update();
    }

    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        // The 28 extra pixels leave 14 on each side of the text, which clears the rounded ends.
        return {metrics.horizontalAdvance(text()) + 28, 32};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor faint = tintOf(_color, 0.12);
        QColor fill;
        // Each channel moves in a straight line from the tint to the full colour. The tint differs
        // from the colour in alpha alone, so in effect the opacity moves: at a _fill of 0.5 it is
        // 0.12 + 0.88 * 0.5 = 0.56.
        fill.setRgbF(faint.redF() + (_color.redF() - faint.redF()) * _fill,
                     faint.greenF() + (_color.greenF() - faint.greenF()) * _fill,
                     faint.blueF() + (_color.blueF() - faint.blueF()) * _fill,
                     faint.alphaF() + (1.0 - faint.alphaF()) * _fill);
        QPainterPath shape;
        // The half pixel inset keeps the smoothed edge inside the widget, where it is not cut off.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
        p.fillPath(shape, fill);
        // The text colour switches once, halfway through the fade. Up to that point it has to read
        // on the faint tint, which is translucent, so the tint is first blended with the window
        // colour behind it.
        p.setPen(_fill > 0.5
                     ? AppTheme::textOn(_color)
                     : AppTheme::legibleOn(
                           _color, AppTheme::blended(faint, palette().color(QPalette::Window))));
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    QColor _color;
    qreal _fill;
    QVariantAnimation _animation;
};

// A counter of the summary bar: an icon and a text in one colour, which is the figure's own.
QWidget* logStatChip(QWidget* parent, const QString& glyph, const QColor& color, QLabel** text) {
    // The chip owns both labels. The text label is also handed out through the pointer, since its
    // text is set later, in rebuild.
    auto* chip = new QWidget(parent);
    auto* line = new QHBoxLayout(chip);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    auto* icon = new QLabel(glyph, chip);
    icon->setFont(AppFonts::iconFont(18));
    QPalette palette = icon->palette();
    palette.setColor(QPalette::WindowText, color);
    icon->setPalette(palette);
    line->addWidget(icon);
    *text = new QLabel(chip);
    (*text)->setFont(robotoMedium(14));
    (*text)->setPalette(palette);
    line->addWidget(*text);
    return chip;
}

// Builds an empty row that scrolls sideways when its chips do not fit. chipLayoutOf depends on
// this nesting of scroll area, inner widget and horizontal layout.
QWidget* logChipRow(QWidget* parent, const char* objectName) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QLatin1String(objectName));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(48);
    scroll->viewport()->setAutoFillBackground(false);
    auto* strip = new QWidget(scroll);
    strip->setAutoFillBackground(false);
    auto* line = new QHBoxLayout(strip);
    line->setContentsMargins(12, 6, 12, 6);
    line->setSpacing(8);
    // The stretch stays last and pushes the chips to the left; addChip inserts before it.
    line->addStretch(1);
    scroll->setWidget(strip);
    return scroll;
}

QHBoxLayout* chipLayoutOf(QWidget* row) {
    // The casts are unchecked, so the row must be one that logChipRow made.
    return static_cast<QHBoxLayout*>(static_cast<QScrollArea*>(row)->widget()->layout());
}

// The chips of a row, "Todos" first.
QList<LogFilterChip*> chipsOf(QWidget* row) {
    QList<LogFilterChip*> out;
    const QHBoxLayout* line = chipLayoutOf(row);
    // The trailing stretch has no widget, so the cast gives null for it and it is skipped. The
    // result follows layout order, which rebuild uses to match chips to values.
    for (int i = 0; i < line->count(); ++i)
        if (auto* chip = dynamic_cast<LogFilterChip*>(line->itemAt(i)->widget())) out.append(chip);
    return out;
}

void followSelection(LogFilterChip* chip, bool selected) {
    // rebuild calls this for each chip, so the test keeps unchanged chips from starting an
    // animation again.
    if (chip->property("selected").toBool() != selected) chip->showSelected(selected);
}

void addChip(QWidget* row, LogFilterChip* chip) {
    QHBoxLayout* line = chipLayoutOf(row);
    // The last item is the stretch, so the first chip goes in at 0 with a count of 1, the second
    // at 1 with a count of 2.
    line->insertWidget(line->count() - 1, chip);
}

// The item data role under which rebuild stores a row's index into _shown.
constexpr int logEntryRole = Qt::UserRole + 1;

// Paints one entry; only the rows in view are painted.
class LogTileDelegate final : public QStyledItemDelegate {
public:
    // The list is held by reference, so it must outlive the delegate and be changed in place, as
    // rebuild does by assigning to _shown. The mode is asked for at each paint, so rows take the
    // new colours on their next repaint.
    LogTileDelegate(const QList<LogEntry>& entries, std::function<bool()> dark, QObject* parent)
        : QStyledItemDelegate(parent), _entries(entries), _dark(std::move(dark)) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const LogEntry* entry = entryAt(index);
        // Both heights leave 8 pixels below the last line. The message ends at 8 + 22 + 20 = 50 of
        // 58, the detail at 8 + 44 + 18 = 70 of 78. A change to the offsets in paint has to be
        // matched here.
        const int height = entry && entry->detail && !entry->detail->isEmpty() ? 78 : 58;
        return {option.rect.width(), height};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const LogEntry* entry = entryAt(index);
        if (!entry) return;
        const bool dark = _dark();
        const QRect r = option.rect;
        const QColor level = LogViewer::levelColor(entry->level, dark);
        const QColor category = LogViewer::categoryColor(entry->category);
        const QColor text = option.palette.color(QPalette::Text);
        // The view uses the same painter for the other rows, so font, pen and render hint are put
        // back at the end.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // A strip 3 pixels wide at the left edge shows the level, and a line one pixel high at the
        // bottom parts the rows.
        p->fillRect(QRect(r.left(), r.top(), 3, r.height()), level);
        p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1),
                    dark ? QColor(255, 255, 255, 30) : QColor(0, 0, 0, 30));

        int x = r.left() + 14;
        const int firstLine = r.top() + 8;
        p->setFont(monospaceFont(12));
        p->setPen(tintOf(text, 0.7));
        const QString time = LogViewer::timeText(*entry);
        p->drawText(QRect(x, firstLine, 80, 18), Qt::AlignLeft | Qt::AlignVCenter, time);
        // The next label starts after the measured width of the time, not after the 80 pixel box
        // it was drawn in.
        x += QFontMetrics(p->font()).horizontalAdvance(time) + 10;
        // miniChip returns its right edge, which places the category label 6 pixels after the
        // level, however long the level's name is.
        x = miniChip(p, x, firstLine, logLevelName(entry->level), level);
        miniChip(p, x + 6, firstLine, logCategoryLabel(entry->category), category);

        p->setPen(text);
        p->setFont(robotoMedium(14));
        const QRect message(r.left() + 14, firstLine + 22, r.width() - 28, 20);
        // Cut to the row's width with an ellipsis, since the message gets a single line.
        p->drawText(
            message, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(p->font()).elidedText(entry->message, Qt::ElideRight, message.width()));
        if (entry->detail && !entry->detail->isEmpty()) {
            p->setFont(monospaceFont(12));
            p->setPen(tintOf(text, 0.65));
            const QRect detail(r.left() + 14, firstLine + 44, r.width() - 28, 18);
            p->drawText(
                detail, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(p->font()).elidedText(*entry->detail, Qt::ElideRight, detail.width()));
        }
        p->restore();
    }

private:
    const LogEntry* entryAt(const QModelIndex& index) const {
        const int i = index.data(logEntryRole).toInt();
        // rebuild replaces _shown before it clears the rows, so an old row's index may be past the
        // end of a shorter list. Such a row gets null, which paint skips and sizeHint treats as
        // having no detail.
        return i >= 0 && i < _entries.size() ? &_entries.at(i) : nullptr;
    }

    // A small label in a colour on a faint tint of it; answers where the next one may start.
    static int miniChip(QPainter* p, int x, int y, const QString& label, const QColor& color) {
        QFont font = robotoBold(10);
        p->setFont(font);
        // Measured with the same font it is drawn in, plus 6 pixels of padding on each side.
        const int width = QFontMetrics(font).horizontalAdvance(label) + 12;
        QPainterPath shape;
        shape.addRoundedRect(QRectF(x, y + 1, width, 16), 4, 4);
        p->fillPath(shape, tintOf(color, 0.15));
        p->setPen(color);
        p->drawText(QRect(x, y + 1, width, 16), Qt::AlignCenter, label);
        return x + width;
    }

    const QList<LogEntry>& _entries;
    std::function<bool()> _dark;
};

}  // namespace

LogViewerScreen::LogViewerScreen(const ThemeController* theme,
                                 std::optional<LogCategory> initialCategory,
                                 std::optional<LogLevel> initialLevel, QWidget* parent)
    : QWidget(parent), _theme(theme) {
    // Set before buildChips, which reads the filter to decide which chips start out selected.
    _filter.category = initialCategory;
    _filter.level = initialLevel;
    setObjectName(QStringLiteral("logViewerScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(buildAppBar());
    page->addWidget(buildSummary());

    _categoryRow = logChipRow(this, "logCategoryChips");
    _levelRow = logChipRow(this, "logLevelChips");
    page->addWidget(_categoryRow);
    page->addWidget(_levelRow);

    auto* divider = new QFrame(this);
    divider->setProperty("themeRole", QStringLiteral("divider"));
    page->addWidget(divider);

    _list = new QListWidget(this);
    _list->setObjectName(QStringLiteral("logList"));
    _list->setFrameShape(QFrame::NoFrame);
    // Rows with a detail are taller than the others, so the view must ask for each row's height.
    _list->setUniformItemSizes(false);
    _list->setSelectionMode(QAbstractItemView::NoSelection);
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->setAttribute(Qt::WA_TranslucentBackground);
    _list->viewport()->setAutoFillBackground(false);
    // The delegate refers to _shown itself, not to a copy. A view does not take ownership of its
    // delegate, so the list is given as parent to have it deleted.
    _list->setItemDelegate(new LogTileDelegate(
        _shown, [this] { return darkMode(); }, _list));
    page->addWidget(_list, 1);

    _empty = new QLabel(LogViewer::emptyText, this);
    _empty->setObjectName(QStringLiteral("logEmptyText"));
    _empty->setAlignment(Qt::AlignCenter);
    _empty->setFont(robotoRegular(15));
    _empty->setProperty("themeRole", QStringLiteral("disabledText"));
    // The same stretch as the list: rebuild shows one of the two, and that one takes the free
    // space.
    page->addWidget(_empty, 1);
    page->addWidget(buildFooter());

    // The chips need the rows made above, and rebuild needs the chips as well as the labels, so
    // this order matters.
    buildChips();
    rebuild();
}

QWidget* LogViewerScreen::buildAppBar() {
    auto* actions = new QWidget(this);
    auto* actionLine = new QHBoxLayout(actions);
    actionLine->setContentsMargins(0, 0, 0, 0);
    actionLine->setSpacing(4);
    auto* refreshButton = new QToolButton(actions);
    refreshButton->setObjectName(QStringLiteral("logRefreshButton"));
    refreshButton->setText(MaterialIcons::refresh);
    refreshButton->setToolTip(QStringLiteral("Atualizar"));
    refreshButton->setFont(AppFonts::iconFont(24));
    refreshButton->setProperty("themeRole", QStringLiteral("iconButton"));
    auto* copyButton = new QToolButton(actions);
    copyButton->setObjectName(QStringLiteral("logCopyPathButton"));
    copyButton->setText(MaterialIcons::contentCopy);
    copyButton->setToolTip(QStringLiteral("Copiar caminho do arquivo"));
    copyButton->setFont(AppFonts::iconFont(24));
    copyButton->setProperty("themeRole", QStringLiteral("iconButton"));
    actionLine->addWidget(refreshButton);
    actionLine->addWidget(copyButton);
    auto* bar = new CustomAppBarWidget(QStringLiteral("Logs do Sistema"), true, {}, actions, this);
    bar->setObjectName(QStringLiteral("logViewerAppBar"));
    connect(refreshButton, &QToolButton::clicked, this, &LogViewerScreen::refresh);
    connect(copyButton, &QToolButton::clicked, this, &LogViewerScreen::copyPath);
    return bar;
}

QWidget* LogViewerScreen::buildSummary() {
    auto* summary = new QWidget(this);
    summary->setObjectName(QStringLiteral("logSummaryBar"));
    auto* summaryLine = new QHBoxLayout(summary);
    summaryLine->setContentsMargins(16, 10, 16, 4);
    summaryLine->setSpacing(20);
    // logStatChip sets _totalCount and _errorCount, so they can be named only after these calls.
    summaryLine->addWidget(logStatChip(summary, MaterialIcons::list, logTotalColor, &_totalCount));
    summaryLine->addWidget(logStatChip(summary, MaterialIcons::error, logErrorColor, &_errorCount));
    _totalCount->setObjectName(QStringLiteral("logTotalCount"));
    _errorCount->setObjectName(QStringLiteral("logErrorCount"));
    summaryLine->addStretch(1);
    // Icon and caption need different fonts, so they are two labels inside a button that has no
    // text of its own. That is why it is given an accessible name and a minimum size.
    auto* clear = new QPushButton(summary);
    clear->setObjectName(QStringLiteral("logClearFilters"));
    clear->setProperty("themeRole", QStringLiteral("textButton"));
    clear->setAccessibleName(QStringLiteral("Limpar"));
    clear->setCursor(Qt::PointingHandCursor);
    clear->setMinimumSize(96, 32);
    auto* clearLine = new QHBoxLayout(clear);
    clearLine->setContentsMargins(8, 0, 8, 0);
    clearLine->setSpacing(4);
    auto* clearIcon = new QLabel(MaterialIcons::filterAltOff, clear);
    clearIcon->setFont(AppFonts::iconFont(18));
    clearIcon->setProperty("themeRole", QStringLiteral("accentIcon"));
    // Lets clicks on the icon pass through to the button; the caption needs the same.
    clearIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* clearText = new QLabel(QStringLiteral("Limpar"), clear);
    clearText->setObjectName(QStringLiteral("logClearFiltersText"));
    clearText->setFont(robotoMedium(14));
    clearText->setProperty("themeRole", QStringLiteral("primaryText"));
    clearText->setAttribute(Qt::WA_TransparentForMouseEvents);
    clearLine->addWidget(clearIcon);
    clearLine->addWidget(clearText);
    _clear = clear;
    summaryLine->addWidget(_clear);
    connect(_clear, &QAbstractButton::clicked, this, [this] {
        _filter.clear();
        rebuild();
    });
    return summary;
}

QWidget* LogViewerScreen::buildFooter() {
    auto* footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("logFooter"));
    auto* footerLine = new QHBoxLayout(footer);
    footerLine->setContentsMargins(16, 6, 16, 8);
    footerLine->setSpacing(6);
    auto* folder = new QLabel(MaterialIcons::folder, footer);
    folder->setFont(AppFonts::iconFont(16));
    folder->setProperty("themeRole", QStringLiteral("disabledText"));
    footerLine->addWidget(folder);
    _path = new QLabel(footer);
    _path->setObjectName(QStringLiteral("logFilePath"));
    _path->setFont(robotoRegular(11));
    _path->setProperty("themeRole", QStringLiteral("disabledText"));
    _path->setMinimumWidth(40);
    // With the Ignored policy the path's length does not widen the page: the label takes the width
    // that is left, and elidePath cuts the text to fit it.
    _path->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    footerLine->addWidget(_path, 1);
    _memoryOnly = new QLabel(QStringLiteral("Log mantido apenas na memória"), footer);
    _memoryOnly->setObjectName(QStringLiteral("logMemoryOnly"));
    _memoryOnly->setFont(robotoMedium(11));
    _memoryOnly->setProperty("themeRole", QStringLiteral("error"));
    footerLine->addWidget(_memoryOnly);
    return footer;
}

void LogViewerScreen::buildChips() {
    const QColor neutral = LogViewer::categoryColor(LogCategory::system);
    // The chip that stands for no filter has to be added first, because rebuild treats position 0
    // as that chip.
    auto* allCategories =
        new LogFilterChip(QStringLiteral("Todos"), neutral, !_filter.category, this);
    allCategories->setObjectName(QStringLiteral("categoryChipTodos"));
    connect(allCategories, &QAbstractButton::clicked, this, [this] {
        _filter.tapCategory(std::nullopt);
        rebuild();
    });
    addChip(_categoryRow, allCategories);
    // Added in the order of categoryChips, which lets rebuild find a chip's category from its
    // position.
    for (LogCategory category : LogViewer::categoryChips()) {
        auto* chip =
            new LogFilterChip(logCategoryLabel(category), LogViewer::categoryColor(category),
                              _filter.category == category, this);
        chip->setObjectName(QStringLiteral("categoryChip") + logCategoryName(category));
        // Captured by value, because the loop variable is gone by the time the chip is clicked.
        connect(chip, &QAbstractButton::clicked, this, [this, category] {
            _filter.tapCategory(category);
            rebuild();
        });
        addChip(_categoryRow, chip);
    }

    auto* allLevels =
        new LogFilterChip(QStringLiteral("Todos os níveis"), neutral, !_filter.level, this);
    allLevels->setObjectName(QStringLiteral("levelChipTodos"));
    connect(allLevels, &QAbstractButton::clicked, this, [this] {
        _filter.tapLevel(std::nullopt);
        rebuild();
    });
    addChip(_levelRow, allLevels);
    // The same position rule as for the categories. The colour given here depends on the mode, so
    // rebuild sets it again.
    for (LogLevel level : LogViewer::levelChips()) {
        auto* chip =
            new LogFilterChip(logLevelName(level), LogViewer::levelColor(level, darkMode()),
                              _filter.level == level, this);
        chip->setObjectName(QStringLiteral("levelChip") + logLevelName(level));
        connect(chip, &QAbstractButton::clicked, this, [this, level] {
            _filter.tapLevel(level);
            rebuild();
        });
        addChip(_levelRow, chip);
    }
}

void LogViewerScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The cut depends on the label's width, so it is made again when the screen changes size.
    elidePath();
}

// Starts from the full path each time, so a wider window brings back text that was cut earlier.
// The tooltip keeps the whole path.
void LogViewerScreen::elidePath() {
    const QString path = AppLogger::instance().logFilePath();
    _path->setText(QFontMetrics(_path->font()).elidedText(path, Qt::ElideRight, _path->width()));
    _path->setToolTip(path);
}

LogViewerScreen::~LogViewerScreen() = default;

void LogViewerScreen::refresh() {
    rebuild();
}

bool LogViewerScreen::darkMode() const {
    // The pointer turns null if the theme controller is destroyed, and the screen then falls back
    // to light.
    return _theme && _theme->darkTheme();
}

void LogViewerScreen::copyPath() {
    // Taken from the logger, since the label's text may be cut short.
    QApplication::clipboard()->setText(AppLogger::instance().logFilePath());
    showCustomSnackBar(QStringLiteral("Caminho copiado!"), false);
}

void LogViewerScreen::rebuild() {
    const AppLogger& log = AppLogger::instance();
    const QList<LogEntry> all = log.memoryLogs();
    // Assigned to the same member the delegate refers to, so the rows created below find their
    // entries in it.
    _shown = _filter.apply(all);
    // Both counters use the whole log, not the filtered list: with 120 entries, 3 of them errors,
    // and a filter that lets 10 through, they show 120 and 3 above 10 rows.
    _totalCount->setText(QString::number(all.size()));
    _errorCount->setText(QString::number(LogViewer::errorCount(all)) + QStringLiteral(" erros"));
    _clear->setVisible(_filter.isSet());

    const bool dark = darkMode();
    const QList<LogFilterChip*> categories = chipsOf(_categoryRow);
    // Position 0 is the chip for no filter, so chip i stands for entry i - 1 of the list: chip 2
    // is order, entry 1.
    for (int i = 0; i < categories.size(); ++i)
        followSelection(categories.at(i),
                        i == 0 ? !_filter.category
                               : _filter.category == LogViewer::categoryChips().value(i - 1));
    const QList<LogFilterChip*> levels = chipsOf(_levelRow);
    for (int i = 0; i < levels.size(); ++i) {
        if (i == 0) {
            followSelection(levels.at(i), !_filter.level);
            continue;
        }
        const LogLevel level = LogViewer::levelChips().value(i - 1);
        // The info colour follows the mode.
        levels.at(i)->setColor(LogViewer::levelColor(level, dark));
        followSelection(levels.at(i), _filter.level == level);
    }

    _list->clear();
    for (int i = 0; i < _shown.size(); ++i) {
        // Giving the list as parent appends the item and makes the list its owner; clear() above
        // deletes the earlier ones.
        auto* item = new QListWidgetItem(_list);
        item->setData(logEntryRole, i);
        // Enabled without the selectable or editable flag, so a row can be neither selected nor
        // edited.
        item->setFlags(Qt::ItemIsEnabled);
    }
    _list->setVisible(!_shown.isEmpty());
    _empty->setVisible(_shown.isEmpty());

    // The path is read again here too, so a refresh also picks up a changed log file path.
    elidePath();
    _memoryOnly->setVisible(!log.writesFile());
}
