#pragma once

// The sums of an EFD file that must agree, each finding on the line of the record that carries
// the total:
// - a document (C100) with its analytic records (C190): VL_DOC against their VL_OPR (a
//   warning), and its VL_ICMS, VL_ICMS_ST and VL_IPI against theirs; each C191 not above the
//   ICMS and ICMS-ST of its C190; a document with COD_SIT 02 to 05 (cancelled,
//   denied, unused numbers) has no values and is not summed;
// - each C190 against the items (C170) of its CST, CFOP and rate when the document has items:
//   bases, ICMS and ICMS-ST (both sides with their FCP and FCP-ST) and IPI, and VL_OPR (items
//   less discounts, plus ICMS-ST and IPI) when the document spreads no freight, insurance, other
//   expenses or abatement over them: equal on an exit, at least that on an entry, whose VL_OPR also
//   counts the ST and IPI charged that the items leave out when they are not credited; a
//   combination on one side only is a finding;
// - E110 VL_TOT_DEBITOS and VL_TOT_CREDITOS against the ICMS of the file's records of the
//   E100 period, by CFOP: debits the exits (5, 6, 7) and 1605 less 5605, credits the entries
//   (1, 2, 3) and 5605 less 1605 of C190, C590, D190 and D590; late documents (COD_SIT 01, 07)
//   left out;
// - E520 against its E510 (IPI of exits and of entries) and E530 (adjustments to debit and to
//   credit);
// - the ICMS and ICMS-ST ledgers (E110, E210) against their own fields and adjustments, by
//   TApuracaoIcmsEfd.
// Sums of items (C190 against C170) compare within 0,01 per item added, as each item's value is
// rounded on its own; a document's header against its C190 and the ledgers' totals compare
// exactly.

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

#include "U_ApuracaoIcmsEfd.h"
#include "U_LeiauteOficialEfd.h"
#include "U_RegistrosAbertos.h"

namespace VerificacaoEfd {

class TSomasEfd {
  public:
    using TFalta = std::function<void(int linha, const QString& registro, const QString& texto)>;

    // `aviso`: what the guide only warns of (VL_DOC against its C190), which fails no file.
    TSomasEfd(const TRegistrosAbertos& abertos, TFalta falta, TFalta aviso = TFalta());

    // Each line of a known record, once it is open in `abertos`; `legivel` false when its
    // fields do not match the layout: it only closes what it closes and is not summed.
    void Registro(int linha, const TRegistroOficial& r, const QStringList& campos, bool legivel);
    // The end of the file: what is still open is compared.
    void Encerrar();

  private:
    // The values of one combination of CST, CFOP and rate, from its C190 or summed from its
    // C170.
    struct TGrupo {
        int linha = 0;
        int linhaC191 = 0;  // of its first C191
        int registros = 0;
        qint64 opr = 0, bc = 0, icms = 0, bcSt = 0, st = 0, ipi = 0, fcpOp = 0, fcpSt = 0;
    };
    struct TDocumento {
        int linha = 0;
        int nivel = -1;  // -1: none open
        const TRegistroOficial* registro = nullptr;
        QStringList campos;
        bool semValores = false;
        bool rateios = false;  // freight, insurance, other expenses or abatement to spread
        int analiticos = 0;
        qint64 opr = 0, icms = 0, st = 0, ipi = 0;
        QMap<QString, TGrupo> porAnalitico;
        QMap<QString, TGrupo> porItem;
        QString ultimoAnalitico;
    };
    struct TIcms {
        QString cfop;
        qint64 valor = 0;
        QDate data;
        bool credito = false;
    };
    struct TApuracaoIpi {
        int nivel = -1;  // -1: none open
        int linha = 0;   // of E520, 0 without it
        QStringList campos;
        const TRegistroOficial* registro = nullptr;
        qint64 debitos = 0, creditos = 0, outrosDebitos = 0, outrosCreditos = 0;
        bool ilegivel = false;  // a record of it could not be read
    };

    void Documento(int linha, const TRegistroOficial& r, const QStringList& campos);
    void ConferirDocumento();
    void ConferirItens(const TDocumento& d);
    void AnotarIcms(const TRegistroOficial& r, const QStringList& campos);
    void ConferirApuracaoIcms(int linha, const TRegistroOficial& r, const QStringList& campos);
    void ConferirApuracaoIpi();
    void Comparar(int linha, const QString& registro, const QString& campo, qint64 informado,
                  qint64 soma, qint64 tolerancia, const QString& origem);

    const TRegistrosAbertos& abertos_;
    TFalta falta_;
    TFalta aviso_;
    TDocumento documento_;
    QList<TIcms> icms_;
    bool icmsIlegivel_ = false;  // a record with ICMS could not be read
    TApuracaoIpi ipi_;
    TApuracaoIcmsEfd apuracaoIcms_;
};

}  // namespace VerificacaoEfd
