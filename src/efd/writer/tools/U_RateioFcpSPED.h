#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "U_TiposBasicos.h"

// The poverty fund (FCP) of an EFD ICMS/IPI file read back into the items of its documents.
// The file gives it per C190 group (C191 VL_FCP_OP, VL_FCP_ST, VL_FCP_RET under the group of a
// CST, CFOP and rate of a document); the items keep it each. A group's amount is shared among the
// items of its key by their ICMS (FCP), their ICMS-ST (FCP-ST and retained FCP-ST), or by their
// value when none of them carries that tax, each share the difference of the rounded running
// totals so that the shares add up to the group's amount.
class TRateioFcpSPED {
  public:
    struct TFundos {
        Currency Fcp, FcpSt, FcpStRet;
    };
    struct TItem {
        QString Documento;
        QString Cst;  // three digits
        qint64 Cfop = 0;
        Currency Aliquota, Icms, IcmsSt, Valor;
    };

    // A CST code as the groups and the items carry it: three digits.
    static QString Cst3(qint64 Codigo);

    void Limpar();
    // A C190 line of the document Documento opens the group the C191 lines after it fill.
    void LerC190(const QString& Documento, const QString& Linha, qint64 NumLinha);
    void LerC191(const QString& Documento, const QString& Linha, qint64 NumLinha);

    // Shares the groups among Itens (the file's C170 lines, in file order).
    void Ratear(const QList<TItem>& Itens);
    // The funds of the item at Indice of the list Ratear took.
    TFundos DoItem(qsizetype Indice) const;
    // The FCP and FCP-ST that item's C170 VL_ICMS and VL_ICMS_ST carry (FcpStRet unused): its
    // shares, where its tax is not zero, as the guide writes C170 with the funds and C190 as
    // their sum. A group whose C190 amount is its items' plus the fund shows items written
    // without it (as files of earlier versions of the program were): theirs carry none.
    TFundos NoImpostoDoItem(qsizetype Indice) const;
    // The sum of the shares of the document's items.
    TFundos DoDocumento(const QString& Documento) const;
    // The FCP and FCP-ST the EFD adds back to the document's ICMS and ICMS-ST: the shares of the
    // items whose own tax is not zero (the rest of a fund goes with no tax).
    TFundos SomadoAoImposto(const QString& Documento) const;

  private:
    struct TGrupo {
        QString Cst;
        qint64 Cfop = 0;
        Currency Aliquota;
        TFundos Fundos;
        Currency Icms, IcmsSt;  // C190 VL_ICMS and VL_ICMS_ST
        bool TemC191 = false;
    };
    QHash<QString, QList<TGrupo>> FGrupos;
    QList<TFundos> FItens;
    QList<TFundos> FNoImposto;
    QHash<QString, TFundos> FDocumentos;
    QHash<QString, TFundos> FSomados;
};
