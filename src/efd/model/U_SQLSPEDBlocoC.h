#pragma once

#include <QDate>
#include <QString>

#include "U_DialetoSQL.h"
#include "U_TiposFiscais.h"

// Pieces shared by the block C record-SQL builders: the operation code of a fiscal document,
// the equipment-in-use tests of the coupon printers and SAT units, and the two rules that
// leave cancelled coupon sales out.
namespace SQLSPEDC {

// " between <ini> and <fim>" with the date literals of the database kind.
QString Entre(const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD);
// Taxpayer, tenant and establishment of a movement table.
QString Estab(const QString& Alias, const QString& CodContribuinte,
              const QString& CodEstabelecimento);
// The operation code of a fiscal document: '1' for an exit (3), '0' for a goods entry (2),
// '9' for anything else.
QString IndOper(const QString& Alias);
// The quoted codes of a set of operations, parenthesised. An empty set gives "()", which the
// database refuses: callers pass at least one operation.
QString ListaIndOper(const TTipoIndOperSet& Operacoes);
// Equality of the whole document key between a child (Filho) and its document (Docto).
QString ChaveDocto(const QString& Filho, const QString& Docto);
// The parent document of a child record: participant, internal number (a number) and
// operation code.
QString DoctoPai(const QString& Alias, const QString& CodParticipante,
                 const QString& cod_fdocto_fiscal, const QString& flg_docto_fiscal);
// Not a late (extemporaneous) document.
QString NaoExtemporaneo(const QString& Alias);
// The service or supply value of an other document (tab_fdocto_ex) Docto: the one stored, else
// the sum of its items' values (what the document window stores there), else zero. A cancelled,
// denied or unused document, which the EFD files write without values, keeps what it stores.
QString ServicoDoctoEx(const QString& Docto);
// An amount column of an other document Docto, zero when a document with values stores none
// (a cancelled, denied or unused one keeps what it stores).
QString ParcelaDoctoEx(const QString& Docto, const QString& Coluna);
// The ICMS of a document or item row Alias (tab_fdocto_fiscal or its items) as the EFD counts it
// in C100, C190 and the ledgers: with the poverty fund (FCP) charged on top of it. The fund
// goes with the tax it is added to: a row whose own ICMS is zero (not credited, not taxed)
// counts none of it either.
QString IcmsComFcp(const QString& Alias);
// The ICMS-ST of that row with its FCP-ST, by the same rule.
QString IcmsStComFcp(const QString& Alias);
// The FCP and FCP-ST alone that IcmsComFcp and IcmsStComFcp add (C191 VL_FCP_OP, VL_FCP_ST).
QString FcpDoIcms(const QString& Alias);
QString FcpDoIcmsSt(const QString& Alias);

// The three forms of "equipment in use at a date". Entre: inactive equipment with the date
// between registration and inactivation, active equipment from its registration on (coupon
// printers: C400, C405, C460, C4XX base, C490 of PC). Antes: inactive equipment only before
// its inactivation date (C481, C485, C490 of II and IF, NFC-e and SAT rows). AteHoje: the date
// between registration and the inactivation date, today when there is none, whatever the
// active flag says (analytical totals of the SAT coupons).
enum TFormaEmUso { fuEntre, fuAntes, fuAteHoje };
// " and exists" an equipment row of the ECF of Movto, whose model satisfies Modelo (a
// predicate such as "in ('2D', '02')"), in use at DataSQL (an expression).
QString EcfEmUso(const QString& Movto, const QString& DataSQL, const QString& Modelo,
                 TFormaEmUso Forma);
// The condition itself, for a join of the equipment row Equip to the rows of Movto.
QString EcfCondicao(const QString& Equip, const QString& Movto, const QString& DataSQL,
                    const QString& Modelo, TFormaEmUso Forma);
// A column of that equipment row (the latest registration when several qualify).
QString EcfColuna(const QString& Movto, const QString& DataSQL, const QString& Modelo,
                  TFormaEmUso Forma, const QString& Coluna);

// The same test and column for one ECF known beforehand (NumEcfSQL a checked number, DataSQL
// a literal): they refer to no movement row, so the database evaluates them once per statement.
QString EcfFixoEmUso(const QString& CodContribuinte, const QString& CodEstabelecimento,
                     const QString& NumEcfSQL, const QString& DataSQL, const QString& Modelo,
                     TFormaEmUso Forma);
QString EcfFixoColuna(const QString& CodContribuinte, const QString& CodEstabelecimento,
                      const QString& NumEcfSQL, const QString& DataSQL, const QString& Modelo,
                      TFormaEmUso Forma, const QString& Coluna);

// Cancellation-marker rule: no row of the same operation on the same ECF and day (or in the
// period given by Periodo, a " between ..." text) holds a cancelled value with no value.
QString SemMarcadorCancelamento(const QString& Movto, const QString& Periodo = QString());
// The coupon rows the two rules compare a row with, known beforehand: the establishment's rows
// of one ECF (or of every ECF) on a day or in a period. PorDia: only rows of the same day as
// the row tested count (else any day of the dates given).
struct TCuponsRegra {
    QString CodContribuinte;
    QString CodEstabelecimento;
    QString NumEcfSQL;  // a checked number; empty: every ECF
    QString Datas;      // " = <date>" or " between <ini> and <fim>"
    bool PorDia = true;
};
// The two rules in set form. CuponsCancelados is the common table (to follow "with") that
// reads the operations of Cupons holding a cancelled value once per statement, flagged as
// marked or cancelling; the rules look Movto's operations up in it by hash, instead of a
// lookup for every row. Movto's rows must lie within Cupons' establishment, ECF and dates.
QString CuponsCancelados(const TCuponsRegra& Cupons);
QString SemMarcadorCancelamento(const QString& Movto, const TCuponsRegra& Cupons);
// Next-operation rule: operation N + 1 (its number bare or padded with zeros to the width of
// N) of the same ECF on the same day (or in the dates given) has no row with a value that its
// cancelled value cancels; with ExigeSemMarcador the next operation counts only when it is not
// itself struck by the marker rule.
QString SemProximaCancelada(const QString& Movto, bool ExigeSemMarcador,
                            const TCuponsRegra& Cupons);

}  // namespace SQLSPEDC
