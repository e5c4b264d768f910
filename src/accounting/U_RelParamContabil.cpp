/*
 * Builds and runs the SQL of the accounting-parameter report and gives its columns their captions.
 * CarregarParametro turns a report number into one of four queries and opens it through the server
 * connection. Three of them come from Uniao, which has Parte write one select per entry kind and
 * joins the selects with union all; the participant query is written out by itself but shares the
 * account columns, joins and conditions. The fragments depend on fixed aliases: A is the parameter
 * table, H the entry text, CD and CC the accounts, RD and RC their referential accounts.
 */
#include "U_RelParamContabil.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_FiltroLicenca.h"

#include <QStringList>
#include <utility>

namespace {

// One entry kind of a parameter table. Ordem becomes the ORDEM column, Lcto is the UTF-8 text
// shown in LCTO, and Sufixo completes the names of the kind's columns: ICMS_ST leads to
// A.COD_HIST_CONTAB_ICMS_ST, A.DES_HIST_ICMS_ST, A.COD_CTA_DEB_ICMS_ST and A.COD_CTA_CRED_ICMS_ST.
struct TTipoLancamento {
    int Ordem;
    const char* Lcto;
    const char* Sufixo;
};

// Each suffix must match columns of TAB_PARAMETRO_CFOP, since Parte pastes it into their names. A
// kind added here becomes one more select of the union.
const TTipoLancamento kTiposCFOP[] = {{1, "OPERAÇÃO", "OPER_MERC"},
                                      {2, "ICMS", "ICMS"},
                                      {3, "ICMS ST", "ICMS_ST"},
                                      {4, "IPI", "IPI"},
                                      {5, "PIS", "PIS"},
                                      {6, "COFINS", "COFINS"}};
// The "Retido" kinds have accounts and entry texts of their own, apart from the plain tax, so one
// service parameter spreads over ten rows.
const TTipoLancamento kTiposServico[] = {{1, "OPERAÇÃO", "OPER_SERV"},
                                         {2, "ISS", "ISS"},
                                         {3, "ISS Retido", "ISS_RET"},
                                         {4, "IRRF", "IRRF"},
                                         {5, "PIS", "PIS"},
                                         {6, "PIS Retido", "PIS_RET"},
                                         {7, "COFINS", "COFINS"},
                                         {8, "COFINS Retido", "COFINS_RET"},
                                         {9, "INSS Retido", "INSS_RET"},
                                         {10, "CSLL Retido", "CSLL_RET"}};
// These kinds are read with ComTipo false, so their table needs no FLG_ANA_SINT_ columns.
const TTipoLancamento kTiposResultado[] = {{1, "IRPJ", "IRPJ"},
                                           {2, "PIS", "PIS"},
                                           {3, "COFINS", "COFINS"},
                                           {4, "CSLL", "CSLL"},
                                           {5, "SIMPLES", "SIMPLES"}};

// DM_Dados may be null, and then the key is an empty QString instead of a null dereference. The
// tenant condition of the queries is built from this value.
QString LicencaDoLogin() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
}

// The debit and credit accounts of A.<debit>/<credit> in the row's year, formatted, with their
// descriptions and referential accounts (aliases CD, CC, RD, RC).
QString ColunasContas() {
    // The account's own year and taxpayer go into the formatting function with its number. The
    // text ends without a comma, so the caller adds the separator.
    return QStringLiteral(
        "FNC_SQL_CONTA_FORMATADA(CD.DES_NUM_CONTA_CONTABIL, CD.COD_EXERCICIO_CONTABIL, "
        "CD.COD_FCONTRIBUINTE) as DEBITO, CD.DES_CONTA_CONTABIL as DES_CONTA_CONTABIL_DB, "
        "FNC_SQL_CONTA_FORMATADA(CC.DES_NUM_CONTA_CONTABIL, CC.COD_EXERCICIO_CONTABIL, "
        "CC.COD_FCONTRIBUINTE) as CREDITO, CC.DES_CONTA_CONTABIL as DES_CONTA_CONTABIL_CR");
}

QString ColunasReferenciais() {
    return QStringLiteral(
        "RD.DES_NUM_CONTA_REF as CONTA_REF_DEB, RC.DES_NUM_CONTA_REF as CONTA_REF_CRED");
}

QString JuncoesContas(const QString& Debito, const QString& Credito) {
    // Joins an account and, through it, its referential account. The year is part of the join, so
    // a code that exists in several years brings the account of the parameter's year. Without an
    // account the second join finds nothing either, and the columns of both come out null.
    const auto conta = [](const QString& alias, const QString& ref, const QString& coluna) {
        return QStringLiteral(
                   " left join TAB_CONTA_CONTABIL %1 on %1.COD_FCONTRIBUINTE = "
                   "A.COD_FCONTRIBUINTE and %1.COD_CONTA_CONTABIL = A.%3 and "
                   "%1.COD_EXERCICIO_CONTABIL = A.COD_EXERCICIO left join "
                   "TAB_CONTA_REF %2 on %2.COD_CONTA_REF = %1.COD_CONTA_REF")
            .arg(alias, ref, coluna);
    };
    // For the ICMS kind this gives CD on A.COD_CTA_DEB_ICMS and CC on A.COD_CTA_CRED_ICMS. The
    // aliases are the ones that ColunasContas and ColunasReferenciais select from.
    return conta(QStringLiteral("CD"), QStringLiteral("RD"), Debito) +
           conta(QStringLiteral("CC"), QStringLiteral("RC"), Credito);
}

// The establishment, when given, must exist for the taxpayer.
QString Filtro(const QString& Estabelecimento) {
    QString sql;
    // The establishment is tested in the join itself, so Condicao does not need to know about it.
    // The fragment must follow a from clause that has the alias A and come before the where.
    if (!Estabelecimento.isEmpty())
        sql += QStringLiteral(
                   " join TAB_FESTABELECIMENTO E on E.COD_FCONTRIBUINTE = A.COD_FCONTRIBUINTE "
                   "and E.COD_FESTABELECIMENTO = ") +
               TConexaoServidor::Texto(Estabelecimento);
    return sql;
}

// The rows of the taxpayer and year, within the logged tenant.
QString Condicao(const QString& Contribuinte, qint64 Exercicio) {
    // Opens the where clause, so it has to come after the last join. The licence filter is
    // appended straight to these conditions.
    return QStringLiteral(" where A.COD_FCONTRIBUINTE = ") + TConexaoServidor::Texto(Contribuinte) +
           QStringLiteral(" and A.COD_EXERCICIO = ") + QString::number(Exercicio) +
           FiltroLicenca(LicencaDoLogin(), QStringLiteral("A"));
}

// One part of a kind list: Chave gives the row's key columns (with their trailing comma),
// Juncoes the key's own joins; Analitico forces the analytic entry text (fiscal result).
QString Parte(const TTipoLancamento& Tipo, const QString& Tabela, const QString& Chave,
              const QString& Juncoes, bool ComTipo, const QString& Contribuinte,
              const QString& Estabelecimento, qint64 Exercicio) {
    // The suffixes are plain ASCII, so reading them as Latin-1 is enough; the kind texts have
    // accents and are decoded as UTF-8 below.
    const QString s = QLatin1String(Tipo.Sufixo);
    const QString codigo = QStringLiteral("A.COD_HIST_CONTAB_") + s;
    const QString flag = QStringLiteral("A.FLG_ANA_SINT_") + s;
    // With ComTipo the flag picks the text of H: '0' takes DES_DESCRICAO_ANA, '1' takes
    // DES_DESCRICAO_SINT, and any other value gives null.
    const QString texto = ComTipo ? QStringLiteral(
                                        "case %1 when '0' then H.DES_DESCRICAO_ANA when '1' then "
                                        "H.DES_DESCRICAO_SINT end")
                                        .arg(flag)
                                  : QStringLiteral("H.DES_DESCRICAO_ANA");
    // A code above zero takes its text from H; a null or zero code takes the parameter's own text
    // and leaves COD_HIST_CONTAB null. For ICMS, code 12 gives '12' with the text of H, and code 0
    // gives null with A.DES_HIST_ICMS. The arg call binds to the last literal alone, so a percent
    // sign in Chave or in the kind text is not touched.
    QString sql = QStringLiteral("select ") + Chave + QString::number(Tipo.Ordem) +
                  QStringLiteral(" as ORDEM, ") +
                  TConexaoServidor::Texto(QString::fromUtf8(Tipo.Lcto)) +
                  QStringLiteral(
                      "::varchar as LCTO, case when %1 > 0 then cast(%1 as varchar) end as "
                      "COD_HIST_CONTAB, case when coalesce(%1, 0) > 0 then %2 else "
                      "A.DES_HIST_%3 end as HISTORICO, ")
                      .arg(codigo, texto, s) +
                  ColunasContas() + QStringLiteral(", ");
    // ComTipo must be the same for all parts of one union, because this adds a column and the
    // selects of a union need equal column counts.
    if (ComTipo)
        sql += QStringLiteral("case %1 when '0' then 'A' when '1' then 'S' end::varchar as TIPO, ")
                   .arg(flag);
    // Condicao closes the statement, so Uniao can put union all after it and the callers an order
    // by.
    sql += ColunasReferenciais() + QStringLiteral(" from ") + Tabela + QStringLiteral(" A") +
           Filtro(Estabelecimento) + Juncoes +
           QStringLiteral(
               " left join TAB_HISTORICO_CONTABIL H on H.COD_FCONTRIBUINTE = "
               "A.COD_FCONTRIBUINTE and H.COD_EXERCICIO = A.COD_EXERCICIO and "
               "H.COD_HISTORICO_CONTABIL = %1")
               .arg(codigo) +
           JuncoesContas(QStringLiteral("COD_CTA_DEB_") + s, QStringLiteral("COD_CTA_CRED_") + s) +
           Condicao(Contribuinte, Exercicio);
    return sql;
}

// N is deduced from the array, so a kind list can grow without a count to update.
template <std::size_t N>
QString Uniao(const TTipoLancamento (&Tipos)[N], const QString& Tabela, const QString& Chave,
              const QString& Juncoes, bool ComTipo, const QString& Contribuinte,
              const QString& Estabelecimento, qint64 Exercicio) {
    QStringList partes;
    for (const TTipoLancamento& t : Tipos)
        partes << Parte(t, Tabela, Chave, Juncoes, ComTipo, Contribuinte, Estabelecimento,
                        Exercicio);
    // union all keeps equal rows. The parts carry no order by of their own, which lets the caller
    // append a single one for the whole result.
    return partes.join(QStringLiteral(" union all "));
}

}  // namespace

TParamContabil::TParamContabil(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent) {}

TParamContabil::~TParamContabil() = default;

QString TParamContabil::SQLDadosContribuinte(const QString& Contribuinte,
                                             const QString& Estabelecimento) {
    // This query has its own aliases, E for the establishment and C for the taxpayer, so the
    // licence filter is given C instead of A.
    QString sql =
        QStringLiteral(
            "select E.COD_FCONTRIBUINTE, E.COD_FESTABELECIMENTO, E.NOM_ESTABELECIMENTO, "
            "E.NUM_IE_ESTABELECIMENTO, C.NOM_CONTRIBUINTE from TAB_FESTABELECIMENTO E join "
            "TAB_FCONTRIBUINTE C on C.COD_FCONTRIBUINTE = E.COD_FCONTRIBUINTE where "
            "C.COD_FCONTRIBUINTE = ") +
        TConexaoServidor::Texto(Contribuinte.trimmed());
    if (!Estabelecimento.isEmpty())
        sql += QStringLiteral(" and E.COD_FESTABELECIMENTO = ") +
               TConexaoServidor::Texto(Estabelecimento.trimmed());
    return sql + FiltroLicenca(LicencaDoLogin(), QStringLiteral("C"));
}

QString TParamContabil::SQLParametroParticipante(const QString& Contribuinte,
                                                 const QString& /*Estabelecimento*/,
                                                 qint64 Exercicio) {
    // This table has one pair of accounts per row, so no union is needed. The state is found by
    // range, because a municipality code of seven digits starts with the two of its IBGE state:
    // state 35 covers 3500000 to 3599999, and 3550308 falls inside.
    return QStringLiteral(
               "select A.COD_FPARTICIPANTE, P.NOM_PARTICIPANTE, P.NUM_IE_PARTICIPANTE, "
               "M.DES_MUNICIPIO, U.COD_FUF, U.NOM_UF, ") +
           ColunasContas() + QStringLiteral(", ") + ColunasReferenciais() +
           QStringLiteral(
               " from TAB_PARAMETRO_PARTICIPANTE A left join TAB_FPARTICIPANTE P on "
               "P.COD_FCONTRIBUINTE = A.COD_FCONTRIBUINTE and P.COD_FPARTICIPANTE = "
               "A.COD_FPARTICIPANTE left join TAB_FMUNICIPIO M on M.COD_FMUNICIPIO = "
               "P.COD_FMUNICIPIO left join TAB_FUF U on P.COD_FMUNICIPIO between "
               "U.COD_UF_IBGE * 100000 and U.COD_UF_IBGE * 100000 + 99999") +
           JuncoesContas(QStringLiteral("COD_CTA_DEB"), QStringLiteral("COD_CTA_CRED")) +
           Condicao(Contribuinte, Exercicio) + QStringLiteral(" order by P.NOM_PARTICIPANTE");
}

QString TParamContabil::SQLParametroCFOP(const QString& Contribuinte,
                                         const QString& Estabelecimento, qint64 Exercicio) {
    // An order by after the last select sorts the whole union and works on output columns, hence
    // COD_FCFOP without the alias A.
    return Uniao(kTiposCFOP, QStringLiteral("TAB_PARAMETRO_CFOP"),
                 QStringLiteral("A.COD_FCFOP, D.DES_CFOP, "),
                 QStringLiteral(" left join TAB_FCFOP D on D.COD_FCFOP = A.COD_FCFOP"), true,
                 Contribuinte, Estabelecimento, Exercicio) +
           QStringLiteral(" order by COD_FCFOP, ORDEM");
}

QString TParamContabil::SQLParametroServico(const QString& Contribuinte,
                                            const QString& Estabelecimento, qint64 Exercicio) {
    // Dividing by 100.0 keeps the decimals: 1401 becomes 14.01, which an integer division would
    // cut to 14. concat skips nulls, so a parameter without its service type shows " - " instead
    // of null. The order by sorts by this combined text.
    return Uniao(kTiposServico, QStringLiteral("TAB_PARAMETRO_SERVICO"),
                 QStringLiteral("concat(to_char(S.COD_FTP_SERVICO / 100.0, '99.99'), ' - ', "
                                "S.DES_TP_SERVICO)::varchar as DES_TP_SERVICO, "),
                 QStringLiteral(" left join TAB_FTP_SERVICO S on S.COD_FTP_SERVICO = "
                                "A.COD_FTP_SERVICO"),
                 true, Contribuinte, Estabelecimento, Exercicio) +
           QStringLiteral(" order by DES_TP_SERVICO, ORDEM");
}

QString TParamContabil::SQLParametroResultadoFiscal(const QString& Contribuinte,
                                                    const QString& Estabelecimento,
                                                    qint64 Exercicio) {
    // With an empty Chave the select starts at ORDEM, and ComTipo false leaves out both TIPO and
    // the reading of the flag columns.
    return Uniao(kTiposResultado, QStringLiteral("TAB_PARAMETRO_RESULTADOFISCAL"), QString(),
                 QString(), false, Contribuinte, Estabelecimento, Exercicio);
}

void TParamContabil::CarregarParametro(TClientDataSet* DataSet, const QString& Contribuinte,
                                       const QString& Estabelecimento, qint64 Exercicio,
                                       int Relatorio) {
    QString sql;
    switch (Relatorio) {
        case 0:
            sql = SQLParametroParticipante(Contribuinte, Estabelecimento, Exercicio);
            break;
        case 1:
            sql = SQLParametroCFOP(Contribuinte, Estabelecimento, Exercicio);
            break;
        case 2:
            sql = SQLParametroServico(Contribuinte, Estabelecimento, Exercicio);
            break;
        case 3:
            sql = SQLParametroResultadoFiscal(Contribuinte, Estabelecimento, Exercicio);
            break;
        default:
            return;
    }
    FConexaoServidor->AbrirSQL(sql, DataSet);
}

void TParamContabil::CarregarDadosContribuinte(TClientDataSet* DataSet,
                                               const QString& CodContribuinte,
                                               const QString& CodEstabelecimento) {
    FConexaoServidor->AbrirSQL(SQLDadosContribuinte(CodContribuinte, CodEstabelecimento), DataSet);
}

QString TParamContabil::RetornarDescCampo(const QString& NomeCampo) {
    // The names are in upper case because the search compares them with the upper-cased argument;
    // an entry in lower case would not be found. The captions are UTF-8 and are decoded on return.
    static const std::pair<const char*, const char*> kDescricoes[] = {
        {"COD_FCFOP", "CFOP"},
        {"DES_CFOP", "Descrição"},
        {"ORDEM", "ID"},
        {"LCTO", "Lçto"},
        {"HISTORICO", "Histórico"},
        {"DEBITO", "Conta Débito"},
        {"DES_CONTA_CONTABIL_DB", "Descrição Conta Débito"},
        {"CREDITO", "Conta Crédito"},
        {"DES_CONTA_CONTABIL_CR", "Descrição Conta Crédito"},
        {"TIPO", "Tipo"},
        {"CONTA_REF_DEB", "Conta Ref.Débito"},
        {"CONTA_REF_CRED", "Conta Ref.Crédito"},
        {"COD_FPARTICIPANTE", "CNPJ/CPF Participante"},
        {"NOM_PARTICIPANTE", "Razão"},
        {"NUM_IE_PARTICIPANTE", "Incr.Estadual"},
        {"DES_MUNICIPIO", "Município"},
        {"COD_FUF", "UF"},
        {"NOM_UF", "Descrição UF"},
        {"DES_TP_SERVICO", "Tipo Serviço"},
    };
    const QString nome = NomeCampo.toUpper();
    for (const auto& [campo, descricao] : kDescricoes)
        if (nome == QLatin1String(campo))
            return QString::fromUtf8(descricao);
    // A column without an entry, such as COD_HIST_CONTAB, comes back exactly as it was passed, not
    // upper-cased.
    return NomeCampo;
}
