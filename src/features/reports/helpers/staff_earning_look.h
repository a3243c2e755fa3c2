#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// What sets the commission report apart from the service-fee report, and the commission detail
// from the service-fee detail: the one screen of each pair is written once over this.
struct StaffEarningLook final {
    // The report's colour: its spinners, period chip, open cards, export sheet and export headers.
    QRgb accent = 0;
    // The report.
    QString reportTitle;
    QString employeeHint;
    QString emptyGlyph;
    QString emptyTitle;
    QString emptyHint;
    // The card's pending tile ("A pagar", "A receber").
    QString linePendingLabel;
    // "Marcar " + amount + this + name + `markPaidEnd`.
    QString markPaidKind;
    QString markPaidEnd;
    // "Comissão de " / "Taxa de " + name + " marcada como paga.".
    QString paidMessageStart;
    // The exports.
    QString filePrefix;
    QString pdfTitle;
    QStringList exportHeaders;
    QString noRowsMessage;
    // The detail.
    QString detailPendingLabel;
    // "Marcar todas as comissões pendentes de " + name + " como pagas?" and its fee twin.
    QString markAllStart;
    QString markAllEnd;
    // A voided commission is a state of its own: faded, grey, "Estornado", summed in a chip of its
    // own. A voided fee shows as pending and is summed nowhere.
    bool voidedShown = false;

    static const StaffEarningLook& commission();
    static const StaffEarningLook& serviceFee();
};
