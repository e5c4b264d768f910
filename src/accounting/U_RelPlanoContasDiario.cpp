/*
 * Composes the SQL of the chart-of-accounts report, opens it into the caller's dataset and writes
 * the month heading. The static builders just put text together, and the two loading methods hand
 * that text to the server connection; they dereference DataSet, so it must not be null. The
 * account query is assembled in pieces, with the establishment and the account each adding their
 * own parts when given.
 */
#include "U_RelPlanoContasDiario.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_FuncoesBasicas.h"

namespace {

// The whole expression is repeated in the select, in substr and in the like, since a where clause
// cannot refer to a select alias. It needs the account table under the alias c.
const QString kNumeroRel = QStringLiteral(
    "FNC_SQL_CONTA_FORMATADA(c.des_num_conta_contabil_rel, c.cod_exercicio_contabil, "
    "c.cod_fcontribuinte)");

bool ContaInformada(const QString& Conta) {
    // Blank text and "0" both mean that no account was chosen, and the query then covers the whole
    // chart.
    const QString c = Conta.trimmed();
    return !c.isEmpty() && c != QLatin1String("0");
}

}  // namespace

TPlanoContasDiario::TPlanoContasDiario(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent) {}

QString TPlanoContasDiario::SQLDadosContribuinte(const QString& Contribuinte,
                                                 const QString& Estabelecimento) {
    QString sql = QStringLiteral(
                      "select E.COD_FCONTRIBUINTE, E.Cod_Festabelecimento, E.Nom_Estabelecimento, "
                      "E.Num_Ie_Estabelecimento, C.Nom_Contribuinte "
                      "from tab_festabelecimento E "
                      "inner join tab_fcontribuinte C on (C.cod_fcontribuinte = "
                      "E.cod_fcontribuinte) "
                      "where (E.cod_fcontribuinte = ") +
                  TConexaoServidor::Texto(Contribuinte.trimmed()) + QLatin1Char(')');
    // A code made of spaces counts as none, so it lists all the taxpayer's establishments.
    if (!Estabelecimento.trimmed().isEmpty())
        sql += QStringLiteral(" and (E.cod_festabelecimento = ") +
               TConexaoServidor::Texto(Estabelecimento.trimmed()) + QLatin1Char(')');
    return sql;
}

void TPlanoContasDiario::CarregarDadosContribuinte(TClientDataSet* DataSet,
                                                   const QString& CodContribuinte,
                                                   const QString& CodEstabelecimento) {
    FConexaoServidor->AbrirSQL(SQLDadosContribuinte(CodContribuinte, CodEstabelecimento), *DataSet);
}

QString TPlanoContasDiario::SQLPlanoContas(const QString& Contribuinte,
                                           const QString& Estabelecimento, qint64 Exercicio,
                                           const QString& Conta, bool OrdemAlfabetica,
                                           bool /*Encadernacao*/) {
    // Each flag controls several pieces that have to agree: the join and its condition for the
    // establishment; the extra column, the filter and the order for the account.
    const bool conta = ContaInformada(Conta);
    const bool estabelecimento = !Estabelecimento.trimmed().isEmpty();
    QString sql = QStringLiteral("select c.cod_fcontribuinte, ") + kNumeroRel +
                  QStringLiteral(" as des_num_conta_contabil_rel, ");
    if (conta)
        sql += QStringLiteral("substr(") + kNumeroRel + QStringLiteral(", 1, ") +
               QString::number(Conta.length() + 1) + QStringLiteral(") as ordenador, ");
    sql += kNumeroRel + QStringLiteral(
                            " as des_num_conta_contabil, c.des_num_reduzido, "
                            "ec.des_exercicio_contabil, c.cod_exercicio_contabil, "
                            "c.des_conta_contabil, c.cod_conta_contabil, c.cod_grau, "
                            "r.des_num_conta_ref from tab_conta_contabil c ");
    // This join matches the taxpayer alone, so by itself it would repeat each account for every
    // establishment. The condition on e.cod_festabelecimento below narrows it to the requested
    // one.
    if (estabelecimento)
        sql += QStringLiteral(
            "inner join tab_festabelecimento e on (e.cod_fcontribuinte = c.cod_fcontribuinte) ");
    sql += QStringLiteral(
               "left join TAB_EXERCICIO_CONTABIL ec on (ec.cod_fcontribuinte = "
               "c.cod_fcontribuinte) and (ec.cod_exercicio_contabil = c.cod_exercicio_contabil) "
               "left join TAB_CONTA_REF r on (r.cod_conta_ref = c.cod_conta_ref) "
               "where (c.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(Contribuinte.trimmed()) +
           QStringLiteral(") and (c.cod_exercicio_contabil = ") + QString::number(Exercicio) +
           QLatin1Char(')');
    if (estabelecimento)
        sql += QStringLiteral(" and (e.cod_festabelecimento = ") +
               TConexaoServidor::Texto(Estabelecimento.trimmed()) + QLatin1Char(')');
    // The pattern is compared with the masked number, so the account has to carry the separators:
    // "1.1" becomes '1.1%'.
    if (conta)
        sql += QStringLiteral(" and (") + kNumeroRel + QStringLiteral(" like ") +
               TConexaoServidor::Texto(Conta + QLatin1Char('%')) + QLatin1Char(')');
    // Without an account there is no ordenador column, and OrdemAlfabetica has no effect. In the
    // other order the prefix c. selects the stored number, not the masked output column of the
    // same name.
    sql += conta && OrdemAlfabetica
               ? QStringLiteral(" order by 3, c.des_conta_contabil, c.des_num_reduzido")
               : QStringLiteral(" order by c.des_num_conta_contabil_rel");
    return sql;
}

void TPlanoContasDiario::CarregarPlanoContas(TClientDataSet* DataSet, const QString& Contribuinte,
                                             const QString& Estabelecimento, qint64 Exercicio,
                                             const QString& Conta, bool OrdemAlfabetica,
                                             bool Encadernacao) {
    FConexaoServidor->AbrirSQL(SQLPlanoContas(Contribuinte, Estabelecimento, Exercicio, Conta,
                                              OrdemAlfabetica, Encadernacao),
                               *DataSet);
}

QString TPlanoContasDiario::MesAno(const QDate& Data) {
    // The year is filled with zeros to four digits, so year 987 is printed as 0987.
    return FuncoesBasicas::PrimeiraLetraMaiuscula(
               FuncoesBasicas::MesInteiroToString(Data.month())) +
           QLatin1Char('/') + QString::number(Data.year()).rightJustified(4, QLatin1Char('0'));
}
