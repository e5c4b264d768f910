#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include "U_DialetoSQL.h"

// The pieces every EFD record-SQL builder composes its text from. The text is PostgreSQL's
// whatever the database kind, except the date literals, which follow the kind. A value from
// outside enters only through these functions: texts quoted, numeric keys checked first.
namespace SQLSPED {

// The quoted text literal, inner quotes doubled; an empty text is null.
QString Texto(const QString& Valor);
// The date literal of the database kind; null for the empty date.
QString Data(TTipoBD TipoBD, const QDate& Data);
// A key embedded as a number: optional sign and digits only. Anything else raises
// EVorstalAlert naming the key (NomeChave) before any SQL runs.
QString Numero(const QString& Valor, const QString& NomeChave);
// "('a', 'b')" for an IN over the codes, in sorted order; "(null)" for an empty set, which
// matches no row.
QString ListaIn(const QSet<QString>& Codigos);
// "(1, 2)" for an IN over numeric keys, in the order given, each checked as Numero does;
// "(null)" for an empty list, which matches no row.
QString ListaNumeros(const QStringList& Valores, const QString& NomeChave);
// The item code of the files: the activity type in two digits followed by the product code.
QString CodItem(const QString& Alias);
// NAT_BC_CRED: null when the stored code is empty or '00', else the code.
QString NatBcCred(const QString& Alias);
// The fiscal-document period: an exit (3) dated in the period by dta_docto_fiscal, or an entry
// or service document whose dta_ent_sai_exec_serv lies in it; SomenteEntradaMercadoria narrows
// the second branch to goods entries (2). Parenthesised.
QString PeriodoDoctoFiscal(const QString& Alias, const QDate& DataInicial, const QDate& DataFinal,
                           TTipoBD TipoBD, bool SomenteEntradaMercadoria = false);
// The situations a fiscal document counts in: " and <alias>.cod_fsituacao in (...)".
QString SituacoesValidas(const QString& Alias);
// The logged tenant's condition on a table: " and <alias>.cnpj_licenca = '<tenant>'"; empty
// when no one is logged in (the job runner, which runs for one tenant only).
QString Licenca(const QString& Alias);
// The taxpayer's condition: " and <alias>.cod_fcontribuinte = '<taxpayer>'" plus the tenant's.
QString Contribuinte(const QString& Alias, const QString& CodContribuinte);
// The empty set (orafce's dual).
QString SemMovimento();

// The observation a document adjustment (row Alias of tab_fdocto_fiscal_aj_icms or
// tab_fdocto_ex_aj_icms) is written under (C195/C197, D195/D197) and listed by (0460): its own
// code when the taxpayer registered that observation, else the one the program provides
// (kObservacaoAjustes, a code no registered observation has, as those are numbers), so that no
// adjustment is left out of the file while the ledger counts it.
extern const char* const kObservacaoAjustes;
extern const char* const kTextoObservacaoAjustes;
QString ObservacaoAjuste(const QString& Alias);
// The 0460 row of the provided observation (REG, COD_OBS, TXT).
QString LinhaObservacaoAjustes();
// The C195 or D195 rows (REG, COD_OBS, TXT_COMPL) of the observations Usadas (a query of one
// column, ObservacaoAjuste of the adjustments) lists: each registered one with its latest text,
// then the provided one.
QString ObservacoesDeAjustes(const QString& Registro, const QString& CodContribuinte,
                             const QString& Usadas);

}  // namespace SQLSPED
