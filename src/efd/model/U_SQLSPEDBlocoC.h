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

// Cancellation-marker rule: no row of the same operation on the same ECF and day (or in the
// period given by Periodo, a " between ..." text) holds a cancelled value with no value.
QString SemMarcadorCancelamento(const QString& Movto, const QString& Periodo = QString());
// Next-operation rule: operation N + 1 of the same ECF on the same day (or in the period) has
// no row with a value that its cancelled value cancels; with ExigeSemMarcador the next
// operation counts only when it is not itself struck by the cancellation-marker rule.
QString SemProximaCancelada(const QString& Movto, bool ExigeSemMarcador,
                            const QString& Periodo = QString());

}  // namespace SQLSPEDC
