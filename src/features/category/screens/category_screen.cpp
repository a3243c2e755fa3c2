#include "features/category/screens/category_screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/models/config_model.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_image_widget.h"
#include "common/widgets/entity_card_widget.h"
#include "common/widgets/list_grid_toggle.h"
#include "common/widgets/view_only_badge_widget.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/domain/models/selecao_categoria.h"
#include "features/category/helpers/category_name_dialog_model.h"
#include "features/category/screens/category_name_dialog_widget.h"
#include "features/category/screens/category_products_screen.h"
#include "features/category/widgets/category_search_field.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/server_config.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/debounce_timer.h"
#include "util/messages.h"
#include "util/text_normalize_helper.h"

namespace {

constexpr int categoryGridSpacing = 10;
// Cells are this much as wide as they are high.
constexpr double categoryGridAspect = 0.85;
constexpr int categoryChecklistIndent = 28;

QCoro::Task<> categoryScreenDone(QCoro::Task<bool> task) {
    co_await std::move(task);
}

QCoro::Task<> categoryScreenAskToDelete(ConfirmationDialogWidget::Options options) {
    co_await ConfirmationDialogWidget::show(std::move(options));
}

QString categoryImageAddress(const CategoryModel& category) {
    QString base;
    if (const ConfigModel* config = ServerConfig::current())
        if (config->baseUrls) base = config->baseUrls->categoryImageUrl.value_or(QString());
    return base + QLatin1Char('/') + category.image.value_or(QString());
}

// The cards of a reorder: a drag handle, the name and the place counted from 1.
class CategoryReorderDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {200, 56};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect card = option.rect.adjusted(0, 4, 0, -4);
        const QPalette& palette = option.palette;
        painter->setPen(QPen(palette.color(QPalette::Mid), 1));
        painter->setBrush(palette.color(QPalette::Base));
        painter->drawRoundedRect(card, 10, 10);
        painter->setPen(palette.color(QPalette::PlaceholderText));
        painter->setFont(AppFonts::iconFont(22));
        painter->drawText(QRect(card.left() + 10, card.top(), 30, card.height()), Qt::AlignCenter,
                          MaterialIcons::dragIndicator);
        painter->setPen(palette.color(QPalette::Text));
        painter->setFont(robotoMedium(14));
        const QString place = QString::number(index.row() + 1) + QStringLiteral("º");
        painter->drawText(QRect(card.right() - 60, card.top(), 48, card.height()),
                          Qt::AlignRight | Qt::AlignVCenter, place);
        const QRect nameBox(card.left() + 50, card.top(), card.width() - 120, card.height());
        painter->drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight,
                                                            nameBox.width()));
        painter->restore();
    }
};

}  // namespace

CategoryScreen::CategoryScreen(CategoryScreenArgs args, CategoryScreenContext context,
                               QWidget* parent)
    : QWidget(parent),
      _args(std::move(args)),
      _context(std::move(context)),
      _marcados(_args.preSelectedIds) {
    setObjectName(QStringLiteral("categoryScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    build();
    connect(_context.categories, &Controller::changed, this, &CategoryScreen::refresh);
    refresh();
    carregar();
}

CategoryScreen::~CategoryScreen() = default;

const std::optional<QList<CategoryModel>>& CategoryScreen::levelList() const {
    if (_args.multiSelect) return _context.categories->flatCategories();
    return atTopLevel() ? _context.categories->categoryList()
                        : _context.categories->subCategoryList();
}

std::optional<qint64> CategoryScreen::parentId() const {
    if (!_args.parentCategory) return std::nullopt;
    return _args.parentCategory->id;
}

QString CategoryScreen::nameDialogTitle() const {
    return atTopLevel() ? QStringLiteral("Nova categoria") : QStringLiteral("Nova subcategoria");
}

QString CategoryScreen::labelAt(int position) const {
    const QList<CategoryModel>& flat = *_context.categories->flatCategories();
    const QStringList parents = _context.categories->flatParentNames().value_or(QStringList());
    const QString name = flat.at(position).name.value_or(QString());
    const QString parent = position < parents.size() ? parents.at(position) : QString();
    return parent.isEmpty() ? name : parent + QStringLiteral(" > ") + name;
}

void CategoryScreen::build() {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    const QString title = (_args.multiSelect || atTopLevel())
                              ? Messages::text(QStringLiteral("categories"))
                              : _args.parentCategory->name.value_or(QString());
    QWidget* actions = nullptr;
    if (!_args.multiSelect) {
        actions = new QWidget;
        actions->setObjectName(QStringLiteral("categoryBarActions"));
        auto* row = new QHBoxLayout(actions);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);

        _badge = new ViewOnlyBadgeWidget(actions);
        row->addWidget(_badge);

        _reorderSpinner = new CircularProgressWidget(actions);
        _reorderSpinner->setObjectName(QStringLiteral("reorderSpinner"));
        _reorderSpinner->setFixedSize(18, 18);
        row->addWidget(_reorderSpinner);
        _reorderButton = new QToolButton(actions);
        _reorderButton->setObjectName(QStringLiteral("reorderButton"));
        _reorderButton->setFont(AppFonts::iconFont(24));
        _reorderButton->setCursor(Qt::PointingHandCursor);
        connect(_reorderButton, &QToolButton::clicked, this, &CategoryScreen::alternarReordenacao);
        row->addWidget(_reorderButton);

        _toggle = new ListGridToggle(
            _grid, [this](bool grid) { setGrid(grid); }, actions);
        _toggle->setObjectName(QStringLiteral("listGridToggle"));
        row->addWidget(_toggle);
    }
    _appBar = new CustomAppBarWidget(title, true, {}, actions, this);
    _appBar->setObjectName(QStringLiteral("categoryAppBar"));
    page->addWidget(_appBar);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("categoryBody"));
    _bodyColumn = new QVBoxLayout(body);
    _bodyColumn->setContentsMargins(15, 15, 15, 0);
    _bodyColumn->setSpacing(12);
    _searchField = new CategorySearchField(body);
    connect(_searchField, &CategorySearchField::textChanged, this, [this](const QString& text) {
        _typed = text;
        _search = TextNormalizeHelper::normalize(text);
        refresh();
    });
    _bodyColumn->addWidget(_searchField);
    page->addWidget(body, 1);

    if (_args.multiSelect) {
        auto* bottom = new QWidget(this);
        bottom->setObjectName(QStringLiteral("categoryBottomBar"));
        bottom->setProperty("themeRole", QStringLiteral("bottomAppBar"));
        bottom->setAttribute(Qt::WA_StyledBackground);
        auto* row = new QHBoxLayout(bottom);
        row->setContentsMargins(15, 10, 15, 15);
        _concluir = new CustomButtonWidget(
            QStringLiteral("Concluir"), [this] { concluir(); }, bottom);
        _concluir->setObjectName(QStringLiteral("concluirButton"));
        row->addWidget(_concluir);
        page->addWidget(bottom);
        updateConcluir();
    }

    if (_context.mayEdit) {
        CustomButtonWidget::Options options;
        options.width = 0;
        options.height = 48;
        options.fontSize = 14;
        options.radius = 24;
        options.icon = MaterialIcons::add;
        _fab = new CustomButtonWidget(
            _args.multiSelect ? QStringLiteral("Nova categoria") : nameDialogTitle(),
            [this] { criar(); }, options, this);
        _fab->setObjectName(QStringLiteral("createCategoryButton"));
        _fab->raise();
    }
}

QList<CategoryModel> CategoryScreen::shownEntries() const {
    QList<CategoryModel> out;
    const auto& list = levelList();
    if (!list) return out;
    for (const CategoryModel& c : *list)
        if (_search.isEmpty() || TextNormalizeHelper::matches(c.name.value_or(QString()), _search))
            out.append(c);
    return out;
}

void CategoryScreen::refresh() {
    rebuildBody();
    updateBar();
}

void CategoryScreen::rebuildBody() {
    if (_content) {
        _bodyColumn->removeWidget(_content);
        _content->hide();
        _content->deleteLater();
    }
    _content = nullptr;
    _reorderList = nullptr;
    _gridHost = nullptr;
    _gridCells.clear();

    QWidget* parent = _searchField->parentWidget();
    const auto& list = levelList();
    bool searchShown = false;
    if (!list) {
        auto* holder = new QWidget(parent);
        holder->setObjectName(QStringLiteral("categoryLoading"));
        auto* centre = new QVBoxLayout(holder);
        centre->addStretch(1);
        centre->addWidget(new CircularProgressWidget(holder), 0, Qt::AlignCenter);
        centre->addStretch(1);
        _content = holder;
    } else if (list->isEmpty()) {
        _content = buildEmptyState();
    } else if (_args.multiSelect) {
        searchShown = true;
        _searchField->setHint(QStringLiteral("Buscar categoria (") + QString::number(list->size()) +
                              QStringLiteral(")..."));
        const SearchTerms terms = SearchTerms::parse(_search);
        QList<int> positions;
        for (int i = 0; i < list->size(); ++i)
            if (_search.isEmpty() || terms.matches(labelAt(i))) positions.append(i);
        _content = positions.isEmpty() ? buildNoResult() : buildChecklist(positions);
    } else if (_reordering) {
        if (!_workingOrder) _workingOrder = *list;
        _content = buildReorderList();
    } else {
        searchShown = true;
        _searchField->setHint((atTopLevel() ? QStringLiteral("Buscar categoria (")
                                            : QStringLiteral("Buscar subcategoria (")) +
                              QString::number(list->size()) + QStringLiteral(")..."));
        const QList<CategoryModel> entries = shownEntries();
        _content = entries.isEmpty() ? buildNoResult() : buildCards(entries);
    }
    _searchField->setVisible(searchShown);
    _bodyColumn->addWidget(_content, 1);
    _content->show();
    if (_fab) _fab->raise();
}

QWidget* CategoryScreen::buildEmptyState() {
    const bool topWording = _args.multiSelect || atTopLevel();
    auto* empty = new QWidget(_searchField->parentWidget());
    empty->setObjectName(QStringLiteral("categoryEmptyState"));
    auto* column = new QVBoxLayout(empty);
    column->setSpacing(10);
    column->addStretch(1);
    auto* icon = new QLabel(MaterialIcons::category, empty);
    icon->setProperty("themeRole", QStringLiteral("disabledText"));
    icon->setFont(AppFonts::iconFont(64));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* title = new QLabel(Messages::text(topWording ? QStringLiteral("no_category_found")
                                                       : QStringLiteral("no_subcategory_found")),
                             empty);
    title->setObjectName(QStringLiteral("emptyTitle"));
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    title->setFont(robotoMedium(16));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* text = new QLabel(
        topWording ? QStringLiteral("As categorias organizam o cardápio da sua loja e viram as "
                                    "abas do app do cliente.")
                   : QStringLiteral("Subcategorias ajudam a separar itens dentro desta categoria."),
        empty);
    text->setObjectName(QStringLiteral("emptyText"));
    text->setProperty("themeRole", QStringLiteral("secondaryText"));
    text->setFont(robotoRegular(13));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    // The checklist lets whoever may edit create; the maintenance screens only whoever may manage.
    const bool mayCreate = _args.multiSelect ? _context.mayEdit : mayManage();
    if (mayCreate) {
        CustomButtonWidget::Options options;
        options.width = 0;
        options.fontSize = 14;
        options.icon = MaterialIcons::add;
        auto* create = new CustomButtonWidget(
            topWording ? QStringLiteral("Criar primeira categoria")
                       : QStringLiteral("Criar subcategoria"),
            [this] { criar(); }, options, empty);
        create->setObjectName(QStringLiteral("emptyCreateButton"));
        column->addWidget(create, 0, Qt::AlignCenter);
    }
    column->addStretch(2);
    return empty;
}

QWidget* CategoryScreen::buildNoResult() {
    auto* view = new QWidget(_searchField->parentWidget());
    view->setObjectName(QStringLiteral("categoryNoResult"));
    auto* column = new QVBoxLayout(view);
    column->setSpacing(10);
    column->addStretch(1);
    auto* icon = new QLabel(MaterialIcons::searchOff, view);
    icon->setProperty("themeRole", QStringLiteral("disabledText"));
    icon->setFont(AppFonts::iconFont(48));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* text =
        new QLabel(QStringLiteral("Nada encontrado para \"") + _typed + QStringLiteral("\""), view);
    text->setObjectName(QStringLiteral("noResultText"));
    text->setProperty("themeRole", QStringLiteral("bodyText"));
    text->setFont(robotoRegular(14));
    text->setAlignment(Qt::AlignCenter);
    text->setTextFormat(Qt::PlainText);
    column->addWidget(text);
    auto* clear = new QPushButton(MaterialIcons::close, view);
    clear->setObjectName(QStringLiteral("noResultClear"));
    clear->setText(QStringLiteral("Limpar busca"));
    clear->setProperty("themeRole", QStringLiteral("textButton"));
    clear->setCursor(Qt::PointingHandCursor);
    connect(clear, &QPushButton::clicked, _searchField, &CategorySearchField::clear);
    column->addWidget(clear, 0, Qt::AlignCenter);
    column->addStretch(2);
    return view;
}

QWidget* CategoryScreen::buildCards(const QList<CategoryModel>& entries) {
    auto* scroll = new QScrollArea(_searchField->parentWidget());
    scroll->setObjectName(QStringLiteral("categoryCards"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* host = new QWidget(scroll);
    host->setObjectName(QStringLiteral("categoryCardHost"));
    if (_grid) {
        auto* grid = new QGridLayout(host);
        grid->setContentsMargins(0, 0, 0, 80);
        grid->setSpacing(categoryGridSpacing);
        const int columns = std::max(1, entityGridCrossAxisCount(this));
        for (int i = 0; i < entries.size(); ++i) {
            QWidget* card = buildCard(entries.at(i));
            _gridCells.append(card);
            grid->addWidget(card, i / columns, i % columns);
        }
        for (int c = 0; c < columns; ++c) grid->setColumnStretch(c, 1);
        grid->setRowStretch(static_cast<int>((entries.size() + columns - 1) / columns), 1);
        _gridHost = host;
    } else {
        auto* column = new QVBoxLayout(host);
        // The last card stays clear of the floating button.
        column->setContentsMargins(0, 0, 0, 80);
        column->setSpacing(10);
        for (const CategoryModel& c : entries) column->addWidget(buildCard(c));
        column->addStretch(1);
    }
    scroll->setWidget(host);
    if (_grid) layoutGridCells();
    return scroll;
}

QWidget* CategoryScreen::buildCard(const CategoryModel& category) {
    EntityCardWidget::Options options;
    options.isGrid = _grid;
    const QString address = categoryImageAddress(category);
    options.leading = [address](bool isGrid) -> QWidget* {
        if (isGrid)
            return new CustomImageWidget(address, std::nullopt, std::nullopt, BoxFit::cover);
        return new CustomImageWidget(address, 65, 55, BoxFit::cover);
    };
    options.title = category.name.value_or(QString());
    options.subtitle = Messages::text(QStringLiteral("id")) + QStringLiteral(": ") +
                       (category.id ? QString::number(*category.id) : QString());
    options.onTap = [this, category] { tocar(category); };
    if (mayManage()) {
        options.onEdit = [this, category] { renomear(category); };
        options.onDelete = [this, category] { excluir(category); };
        if (_context.products)
            options.extraActions.append({QStringLiteral("Produtos desta categoria"),
                                         MaterialIcons::checklist,
                                         [this, category] { aplicarEmProdutos(category); }});
        auto* vitrine = new QToolButton;
        vitrine->setObjectName(QStringLiteral("vitrineButton"));
        vitrine->setFont(AppFonts::iconFont(24));
        vitrine->setText(MaterialIcons::storefront);
        vitrine->setCursor(Qt::PointingHandCursor);
        vitrine->setProperty("themeRole", category.visivelNoAppCliente
                                              ? QStringLiteral("primaryIconButton")
                                              : QStringLiteral("disabledIconButton"));
        vitrine->setToolTip(category.visivelNoAppCliente ? QStringLiteral("Aparece pro cliente")
                                                         : QStringLiteral("Só uso interno"));
        connect(vitrine, &QToolButton::clicked, this,
                [this, category] { alternarVitrine(category); });
        options.trailing = vitrine;
    }
    auto* card = new EntityCardWidget(std::move(options));
    card->setObjectName(QStringLiteral("categoryCard_") +
                        (category.id ? QString::number(*category.id) : QStringLiteral("none")));
    return card;
}

QWidget* CategoryScreen::buildReorderList() {
    _reorderList = new QListWidget(_searchField->parentWidget());
    _reorderList->setObjectName(QStringLiteral("reorderList"));
    _reorderList->setFrameShape(QFrame::NoFrame);
    _reorderList->setDragDropMode(QAbstractItemView::InternalMove);
    _reorderList->setDefaultDropAction(Qt::MoveAction);
    _reorderList->setSelectionMode(QAbstractItemView::SingleSelection);
    _reorderList->setItemDelegate(new CategoryReorderDelegate(_reorderList));
    _reorderList->viewport()->setAutoFillBackground(false);
    _reorderList->setStyleSheet(QString());
    for (const CategoryModel& c : *_workingOrder) {
        auto* item = new QListWidgetItem(c.name.value_or(QString()), _reorderList);
        item->setData(Qt::UserRole, c.id ? QVariant(*c.id) : QVariant());
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    }
    // A drop moves the row in the list's own model; the working order follows it.
    connect(_reorderList->model(), &QAbstractItemModel::rowsMoved, this, [this] {
        if (!_reorderList || !_workingOrder) return;
        QList<CategoryModel> reordered;
        QList<CategoryModel> pool = *_workingOrder;
        for (int row = 0; row < _reorderList->count(); ++row) {
            const QVariant id = _reorderList->item(row)->data(Qt::UserRole);
            for (qsizetype i = 0; i < pool.size(); ++i) {
                const bool same =
                    id.isValid() ? pool.at(i).id == id.toLongLong() : !pool.at(i).id.has_value();
                if (same) {
                    reordered.append(pool.takeAt(i));
                    break;
                }
            }
        }
        _workingOrder = reordered;
        _reorderList->viewport()->update();
    });
    return _reorderList;
}

QWidget* CategoryScreen::buildChecklist(const QList<int>& positions) {
    auto* scroll = new QScrollArea(_searchField->parentWidget());
    scroll->setObjectName(QStringLiteral("categoryChecklist"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* host = new QWidget(scroll);
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 80);
    column->setSpacing(2);
    const QList<CategoryModel>& flat = *_context.categories->flatCategories();
    const QStringList parents = _context.categories->flatParentNames().value_or(QStringList());
    for (int position : positions) {
        const CategoryModel& category = flat.at(position);
        const QString parentName = position < parents.size() ? parents.at(position) : QString();
        const bool child = !parentName.isEmpty();
        auto* row = new QWidget(host);
        auto* rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(child ? categoryChecklistIndent : 0, 2, 0, 2);
        rowColumn->setSpacing(0);
        auto* box = new QCheckBox(category.name.value_or(QString()), row);
        box->setObjectName(QStringLiteral("check_") +
                           (category.id ? QString::number(*category.id) : QStringLiteral("none")));
        box->setProperty("themeRole", QStringLiteral("checkBox"));
        box->setFont(child ? robotoRegular(14) : robotoMedium(14));
        box->setChecked(category.id && _marcados.contains(*category.id));
        box->setEnabled(category.id.has_value());
        if (category.id) {
            const qint64 id = *category.id;
            connect(box, &QCheckBox::toggled, this, [this, id](bool on) { marcar(id, on); });
        }
        rowColumn->addWidget(box);
        if (child) {
            auto* under = new QLabel(parentName, row);
            under->setProperty("themeRole", QStringLiteral("disabledText"));
            under->setFont(robotoRegular(11));
            under->setContentsMargins(26, 0, 0, 0);
            rowColumn->addWidget(under);
        }
        column->addWidget(row);
    }
    column->addStretch(1);
    scroll->setWidget(host);
    return scroll;
}

void CategoryScreen::updateBar() {
    if (_args.multiSelect) {
        if (_fab) _fab->setVisible(true);
        placeFloatingButton();
        return;
    }
    _badge->setVisible(!_context.mayEdit);
    const bool reorderShown = mayManage() && !_grid && _search.isEmpty();
    _reorderSpinner->setVisible(reorderShown && _saving);
    _reorderButton->setVisible(reorderShown && !_saving);
    _reorderButton->setEnabled(!_saving);
    _reorderButton->setText(_reordering ? MaterialIcons::check : MaterialIcons::swapVert);
    _reorderButton->setToolTip(_reordering ? QStringLiteral("Concluir ordenação")
                                           : QStringLiteral("Reordenar"));
    _reorderButton->setProperty("themeRole", _reordering ? QStringLiteral("primaryIconButton")
                                                         : QStringLiteral("iconButton"));
    _reorderButton->style()->unpolish(_reorderButton);
    _reorderButton->style()->polish(_reorderButton);
    _toggle->setVisible(!_reordering);
    _toggle->setGrid(_grid);
    if (_fab) _fab->setVisible(!_reordering);
    placeFloatingButton();
}

void CategoryScreen::updateConcluir() {
    if (!_concluir) return;
    _concluir->setLabel(_marcados.isEmpty()
                            ? QStringLiteral("Concluir")
                            : QStringLiteral("Concluir (") + QString::number(_marcados.size()) +
                                  QStringLiteral(")"));
}

void CategoryScreen::placeFloatingButton() {
    if (!_fab) return;
    const QSize hint = _fab->sizeHint();
    const int width = std::max(hint.width(), 160);
    const int bottomGap = _args.multiSelect && _concluir ? 85 : 20;
    _fab->setGeometry(this->width() - width - 20, height() - hint.height() - bottomGap, width,
                      hint.height());
    _fab->raise();
}

void CategoryScreen::layoutGridCells() {
    if (!_gridHost || _gridCells.isEmpty()) return;
    const int columns = std::max(1, entityGridCrossAxisCount(this));
    const int available =
        _bodyColumn->contentsRect().width() > 0
            ? width() - 30 - qApp->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
            : 600;
    const int cell = std::max(100, (available - categoryGridSpacing * (columns - 1)) / columns);
    const int cellHeight = static_cast<int>(cell / categoryGridAspect);
    for (QWidget* w : _gridCells) w->setFixedHeight(cellHeight);
}

void CategoryScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeFloatingButton();
    layoutGridCells();
}

void CategoryScreen::keyPressEvent(QKeyEvent* event) {
    // The desktop's pull-to-refresh.
    if (event->key() == Qt::Key_F5) return carregar();
    QWidget::keyPressEvent(event);
}

QList<qint64> CategoryScreen::workingOrder() const {
    QList<qint64> ids;
    if (_workingOrder)
        for (const CategoryModel& c : *_workingOrder)
            if (c.id) ids.append(*c.id);
    return ids;
}

void CategoryScreen::moveEntry(int from, int to) {
    if (!_reorderList || from == to || from < 0 || to < 0 || from >= _reorderList->count() ||
        to >= _reorderList->count())
        return;
    // The list's own move, as a drop makes it, so both roads run through one handler.
    _reorderList->model()->moveRow(QModelIndex(), from, QModelIndex(), to > from ? to + 1 : to);
}

void CategoryScreen::setGrid(bool grid) {
    if (_grid == grid) return;
    _grid = grid;
    refresh();
}

void CategoryScreen::alternarReordenacao() {
    if (_saving) return;
    if (!_reordering) {
        _reordering = true;
        _workingOrder.reset();
        refresh();
        return;
    }
    const QList<qint64> ids = workingOrder();
    if (ids.isEmpty()) {
        _reordering = false;
        _workingOrder.reset();
        refresh();
        return;
    }
    runDetached(reordenarFlow(this, ids), QStringLiteral("reordenar categorias"));
}

QCoro::Task<> CategoryScreen::reordenarFlow(QPointer<CategoryScreen> screen, QList<qint64> ids) {
    CategoryController* categories = screen->_context.categories;
    const std::optional<qint64> parent = screen->parentId();
    screen->_saving = true;
    screen->updateBar();
    co_await categories->reordenarCategorias(std::move(ids), parent);
    if (!screen) co_return;
    screen->_saving = false;
    screen->_reordering = false;
    screen->_workingOrder.reset();
    screen->refresh();
}

void CategoryScreen::criar() {
    if (_args.multiSelect)
        runDetached(criarNoModoMultiploFlow(this), QStringLiteral("criar categoria"));
    else
        runDetached(criarFlow(this), QStringLiteral("criar categoria"));
}

namespace {

// Opens the name dialog and answers what it closed with.
QCoro::Task<std::optional<ResultadoNomeCategoria>> categoryScreenAskName(
    CategoryController* categories, std::function<std::unique_ptr<DebounceTimer>()> makeTimer,
    QString titulo, std::optional<qint64> parentId, std::optional<QString> nomeInicial,
    std::optional<QList<CategoryModel>> categoriasPai) {
    ViewFactory factory = [=]() -> QWidget* {
        std::unique_ptr<DebounceTimer> timer =
            makeTimer ? makeTimer() : std::make_unique<QtDebounceTimer>();
        return new CategoryNameDialogWidget(*categories, titulo, parentId, nomeInicial,
                                            categoriasPai, std::move(timer));
    };
    const QVariant answer = co_await Navigation::showView(ViewKind::dialog, factory);
    if (answer.metaType() != QMetaType::fromType<ResultadoNomeCategoria>()) co_return std::nullopt;
    co_return answer.value<ResultadoNomeCategoria>();
}

}  // namespace

QCoro::Task<> CategoryScreen::criarFlow(QPointer<CategoryScreen> screen) {
    CategoryController* categories = screen->_context.categories;
    const std::optional<qint64> parent = screen->parentId();
    const std::optional<ResultadoNomeCategoria> result = co_await categoryScreenAskName(
        categories, screen->_context.makeTimer, screen->nameDialogTitle(), parent, std::nullopt,
        std::nullopt);
    if (!result || result->nome.trimmed().isEmpty()) co_return;
    co_await categories->criarCategoria(result->nome, parent);
}

QCoro::Task<> CategoryScreen::criarNoModoMultiploFlow(QPointer<CategoryScreen> screen) {
    CategoryController* categories = screen->_context.categories;
    QList<CategoryModel> possibleParents;
    const QList<CategoryModel> flat = categories->flatCategories().value_or(QList<CategoryModel>());
    const QStringList parents = categories->flatParentNames().value_or(QStringList());
    for (qsizetype i = 0; i < flat.size(); ++i)
        if (i >= parents.size() || parents.at(i).isEmpty()) possibleParents.append(flat.at(i));
    const std::optional<ResultadoNomeCategoria> result = co_await categoryScreenAskName(
        categories, screen->_context.makeTimer, QStringLiteral("Nova categoria"), std::nullopt,
        std::nullopt, possibleParents);
    if (!result || result->nome.trimmed().isEmpty()) co_return;
    const std::optional<qint64> created =
        co_await categories->criarCategoria(result->nome, result->parentId);
    if (!created) co_return;
    co_await categories->getAllSubCategoriesFlat();
    if (!screen) co_return;
    // The new category comes back ticked.
    if (!screen->_marcados.contains(*created)) screen->_marcados.append(*created);
    screen->updateConcluir();
    screen->refresh();
}

void CategoryScreen::renomear(const CategoryModel& category) {
    if (!category.id) return;
    runDetached(renomearFlow(this, category), QStringLiteral("renomear categoria"));
}

QCoro::Task<> CategoryScreen::renomearFlow(QPointer<CategoryScreen> screen,
                                           CategoryModel category) {
    CategoryController* categories = screen->_context.categories;
    const std::optional<qint64> parent = screen->parentId();
    const std::optional<ResultadoNomeCategoria> result = co_await categoryScreenAskName(
        categories, screen->_context.makeTimer, QStringLiteral("Renomear"), parent,
        category.name.value_or(QString()), std::nullopt);
    if (!result) co_return;
    const QString name = result->nome.trimmed();
    if (name.isEmpty() || name == category.name.value_or(QString())) co_return;
    co_await categories->renomearCategoria(*category.id, name, parent);
}

void CategoryScreen::excluir(const CategoryModel& category) {
    if (!category.id) return;
    ConfirmationDialogWidget::Options options;
    options.icon = QStringLiteral("assets/image/warning.png");
    options.title =
        QStringLiteral("Excluir \"") + category.name.value_or(QString()) + QStringLiteral("\"?");
    options.description = atTopLevel()
                              ? QStringLiteral(
                                    "A categoria só será excluída se não tiver produtos nem "
                                    "subcategorias dentro.")
                              : QStringLiteral(
                                    "A subcategoria só será excluída se não tiver produtos "
                                    "dentro.");
    CategoryController* categories = _context.categories;
    const qint64 id = *category.id;
    const std::optional<qint64> parent = parentId();
    options.onYes = [categories, id, parent] {
        Navigation::back();
        runDetached(categoryScreenDone(categories->excluirCategoria(id, parent)),
                    QStringLiteral("excluir categoria"));
    };
    runDetached(categoryScreenAskToDelete(std::move(options)),
                QStringLiteral("confirmar exclusão de categoria"));
}

void CategoryScreen::alternarVitrine(const CategoryModel& category) {
    if (!category.id) return;
    runDetached(categoryScreenDone(_context.categories->definirVitrine(
                    *category.id, parentId(), !category.visivelNoAppCliente)),
                QStringLiteral("vitrine da categoria"));
}

void CategoryScreen::aplicarEmProdutos(const CategoryModel& category) {
    if (!_context.products) return;
    runDetached(aplicarEmProdutosFlow(this, category), QStringLiteral("produtos da categoria"));
}

QCoro::Task<> CategoryScreen::aplicarEmProdutosFlow(QPointer<CategoryScreen> screen,
                                                    CategoryModel category) {
    CategoryController* categories = screen->_context.categories;
    RestaurantController* products = screen->_context.products;
    std::optional<QString> parentName;
    if (screen->_args.parentCategory) parentName = screen->_args.parentCategory->name;
    ViewFactory factory = [=]() -> QWidget* {
        return new CategoryProductsScreen(category, parentName, *categories, *products);
    };
    co_await Navigation::showView(ViewKind::page, factory);
}

void CategoryScreen::tocar(const CategoryModel& category) {
    if (atTopLevel()) return abrirSubcategorias(category);
    // The sub-category travels with its parent; the top-level picker answers with both.
    if (_args.pickerMode)
        Navigation::back(QVariant::fromValue(SelecaoCategoria{*_args.parentCategory, category}));
}

void CategoryScreen::abrirSubcategorias(const CategoryModel& category) {
    runDetached(abrirSubcategoriasFlow(this, category), QStringLiteral("abrir subcategorias"));
}

QCoro::Task<> CategoryScreen::abrirSubcategoriasFlow(QPointer<CategoryScreen> screen,
                                                     CategoryModel category) {
    if (screen->_args.pickerMode) {
        CategoryScreenArgs args;
        args.parentCategory = category;
        args.pickerMode = true;
        CategoryScreenContext context = screen->_context;
        ViewFactory factory = [args, context]() -> QWidget* {
            return new CategoryScreen(args, context);
        };
        const QVariant answer = co_await Navigation::showView(ViewKind::page, factory);
        if (!screen) co_return;
        if (answer.metaType() == QMetaType::fromType<SelecaoCategoria>()) {
            Navigation::back(QVariant::fromValue(SelecaoCategoria{
                std::move(category), answer.value<SelecaoCategoria>().subcategoria}));
            co_return;
        }
        screen->carregar();
        co_return;
    }
    co_await Navigation::toNamedForResult(RouteHelper::getSubCategoriesRoute(category));
    if (screen) screen->carregar();
}

void CategoryScreen::marcar(qint64 id, bool checked) {
    if (checked) {
        if (!_marcados.contains(id)) _marcados.append(id);
    } else {
        _marcados.removeAll(id);
    }
    updateConcluir();
}

void CategoryScreen::concluir() {
    Navigation::back(QVariant::fromValue(_marcados));
}

void CategoryScreen::carregar() {
    CategoryController* categories = _context.categories;
    if (_args.multiSelect)
        runDetached(categories->getAllSubCategoriesFlat(), QStringLiteral("árvore de categorias"));
    else if (atTopLevel())
        runDetached(categories->getCategoryList(), QStringLiteral("categorias"));
    else
        runDetached(categories->getSubCategoryList(_args.parentCategory->id.value_or(0)),
                    QStringLiteral("subcategorias"));
}
