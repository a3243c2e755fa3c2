#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "features/stock/helpers/fiscal_import_lines.h"

class FilePicker;
class FiscalImportLineCard;
class QLabel;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;
class StockEntryController;
class StockProductChoices;

// "Importar XML": the supplier's invoice picked and read by the back end, its lines linked to
// menu products with their quantities and costs, and the import confirmed. The line choices are
// this tab's, one per line by its place in the preview; a preview left pending by an earlier
// visit is prepared as one just read.
class StockEntryImportTab final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockEntryImportTab)

public:
    // More than a screen of lines, made at once; the rest follow this many a turn.
    static constexpr qsizetype firstCards = 8;
    static constexpr qsizetype laterCards = 16;

    StockEntryImportTab(StockEntryController& entries, std::function<FilePicker*()> filePicker,
                        QWidget* parent = nullptr);
    ~StockEntryImportTab() override;

    // The controller's state shown again.
    void rebuild();
    void pickAndParseXml();
    void confirmXmlImport();

    const QList<FiscalImportLineChoice>& lines() const { return _lines; }
    // The lines' cards made so far: the first at once, the rest in the turns that follow.
    const QList<FiscalImportLineCard*>& cards() const { return _cards; }
    bool allCardsMade() const;
    StockProductChoices& products() const { return *_products; }
    QWidget* pickingView() const { return _picking; }
    QWidget* parsingView() const { return _parsing; }
    QWidget* previewView() const { return _preview; }
    QWidget* currentView() const;
    QPushButton* pickButton() const { return _pick; }
    QPushButton* cancelButton() const { return _cancel; }
    QPushButton* confirmButton() const { return _confirm; }
    QLabel* supplierName() const { return _supplierName; }
    QLabel* cnpj() const { return _cnpj; }

private:
    static QCoro::Task<> pickFlow(QPointer<StockEntryImportTab> tab);
    static QCoro::Task<> confirmFlow(QPointer<StockEntryImportTab> tab,
                                     QList<FiscalImportConfirmItem> items);
    QWidget* buildPicking();
    QWidget* buildPreview();
    QWidget* buildPreviewHeader();
    QWidget* buildPreviewActions();
    void fillLines();
    void buildCards();
    void addCards(qsizetype count);

    StockEntryController& _entries;
    std::function<FilePicker*()> _filePicker;
    StockProductChoices* _products = nullptr;
    QList<FiscalImportLineChoice> _lines;
    QList<FiscalImportLineCard*> _cards;
    bool _linesReady = false;
    bool _cardsStale = true;
    int _cardsRun = 0;
    QStackedLayout* _pages = nullptr;
    QWidget* _picking = nullptr;
    QWidget* _parsing = nullptr;
    QWidget* _preview = nullptr;
    QPushButton* _pick = nullptr;
    QLabel* _supplierName = nullptr;
    QLabel* _cnpj = nullptr;
    QWidget* _cardHolder = nullptr;
    QVBoxLayout* _cardColumn = nullptr;
    QPushButton* _cancel = nullptr;
    QPushButton* _confirm = nullptr;
};
