/*
 * Keeps the opening balance of a taxpayer's fiscal book: one period row with child lists for ICMS,
 * ICMS-ST and IPI. EfetuarPreValidacao refuses the operation when the establishment's books do not
 * allow it, and ProcessarFilhos stores or deletes the three lists according to the same operation
 * type; the class asks for transaction control so that they stand or fall with the period row. The
 * remaining methods build SQL and titles for the list, propose the opening month and feed the
 * month lookup, whose rows come from a generated series and not from a table.
 */
#include "U_FiscalSaldoAbertura.h"

#include <QStringList>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_FiscalSaldoAberturaICMS.h"
#include "U_FiscalSaldoAberturaICMSST.h"
#include "U_FiscalSaldoAberturaIPI.h"
#include "U_Formatacao.h"
#include "U_ListaFilhos.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

namespace {

const QString kEscritasApuradas = QStringLiteral(
    "Existem escritas apuradas ou fechadas para este estabelecimento, todas as escritas devem "
    "estar abertas para efetuar esta operação!");
const QString kSaldoExistente =
    QStringLiteral("Já existe uma abertura de saldo para este estabelecimento - operação negada!");

// "yyyy/<month>" of the series' month m.mes, the month named from our own list (never the
// server's locale); Maiusculas gives the upper-cased names the typed search compares.
QString DescricaoMes(bool Maiusculas) {
    // Adds one "when n then name" branch per month, each name quoted as SQL text. A series row of
    // March 2024 comes out as "2024/" followed by NomeMes(3). The month number is cast to integer
    // to match the branches' integers.
    QString meses;
    for (int m = 1; m <= 12; ++m) {
        const QString nome = Maiusculas ? NomeMes(m).toUpper() : NomeMes(m);
        meses += QStringLiteral(" when %1 then %2").arg(m).arg(TConexaoServidor::Texto(nome));
    }
    return QStringLiteral(
               "concat(to_char(m.mes, 'YYYY'), '/', case cast(extract(month from m.mes) as "
               "integer)%1 end)")
        .arg(meses);
}

// The months from Inicio to Fim (first days), as the month lookups read them.
PesquisaTabelaCodigo::TConsultaCodigo ConsultaMeses(TConexaoServidor* Conexao, const QDate& Inicio,
                                                    const QDate& Fim) {
    PesquisaTabelaCodigo::TConsultaCodigo c;
    // The series includes both ends, so equal dates give exactly one row; the search by key relies
    // on this.
    c.Tabela = QStringLiteral("generate_series(cast(") + Conexao->DataToSQL(Inicio) +
               QStringLiteral(" as timestamp), cast(") + Conexao->DataToSQL(Fim) +
               QStringLiteral(" as timestamp), interval '1 month') m(mes)");
    c.Chave = QStringLiteral("cast(m.mes as date)");
    c.Descricao = DescricaoMes(false);
    // The last day of the month, reached from its first: 2024-02-01 plus one month is 2024-03-01,
    // less one day is 2024-02-29.
    c.Colunas = {
        QStringLiteral("cast(m.mes + interval '1 month' - interval '1 day' as date) as dta_fim")};
    c.TextoPesquisa = DescricaoMes(true);
    c.Ordem = QStringLiteral("m.mes desc");
    return c;
}

QDate PrimeiroDia(const QDate& d) {
    return QDate(d.year(), d.month(), 1);
}

}  // namespace

TFiscalSaldoAbertura::TFiscalSaldoAbertura(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {
    // The period row and its ledger rows are one unit.
    FFlgControlaTransacao = true;
}

TFiscalSaldoAbertura::~TFiscalSaldoAbertura() = default;

// The base's children are created first, and DestruirObjetosFilhos goes the other way round. The
// lists are capped at one ICMS item, 27 ICMS-ST items and one IPI item.
void TFiscalSaldoAbertura::CriarObjetosFilhos() {
    TClasseNegocioEscrita::CriarObjetosFilhos();
    FListaICMS = new TListaFilhos(FConexaoServidor, nullptr,
                                  &TFiscalSaldoAberturaICMS::staticMetaObject, this, this);
    FListaICMS->SetNumMaxItens(1);
    FListaICMSST = new TListaFilhos(FConexaoServidor, nullptr,
                                    &TFiscalSaldoAberturaICMSST::staticMetaObject, this, this);
    FListaICMSST->SetNumMaxItens(27);
    FListaIPI = new TListaFilhos(FConexaoServidor, nullptr,
                                 &TFiscalSaldoAberturaIPI::staticMetaObject, this, this);
    FListaIPI->SetNumMaxItens(1);
}

void TFiscalSaldoAbertura::DestruirObjetosFilhos() {
    // Goes through the addresses of the members so that the members themselves become null, which
    // ProcessarFilhos tests before using a list.
    for (TListaFilhos** lista : {&FListaICMS, &FListaICMSST, &FListaIPI}) {
        delete *lista;
        *lista = nullptr;
    }
    TClasseNegocioEscrita::DestruirObjetosFilhos();
}

void TFiscalSaldoAbertura::EfetuarPreValidacao() {
    TClasseNegocioEscrita::EfetuarPreValidacao();
    // Only insertion, change and deletion are checked; browsing goes on even when books are
    // closed.
    if (FTipoOperacao != toInclusao && FTipoOperacao != toAlteracao && FTipoOperacao != toExclusao)
        return;
    if (!PermiteSaldoAbertura(cod_fcontribuinte, cod_festabelecimento, tefFiscal))
        throw EVorstalError(kEscritasApuradas);
    // Asked on insertion alone, since a change or a deletion works on an opening balance that
    // already exists.
    if (FTipoOperacao == toInclusao &&
        !PermiteSaldoAberturaInclusao(cod_fcontribuinte, cod_festabelecimento, tefFiscal))
        throw EVorstalError(kSaldoExistente);
}

// Browsing touches no child. Deletion removes the items of the three lists; insertion and change
// both go through GravarFilhos.
void TFiscalSaldoAbertura::ProcessarFilhos() {
    if (FTipoOperacao == toBrowser)
        return;
    for (TListaFilhos* lista : {FListaICMS, FListaICMSST, FListaIPI}) {
        if (lista == nullptr)
            continue;
        if (FTipoOperacao == toExclusao)
            lista->ExcluirFilhos();
        else
            lista->GravarFilhos();
    }
}

// Lists valid opening-balance rows of the fiscal book for the current taxpayer and licence. The
// letter in a status text is not the stored code: stored 'I' reads "A - Saldo Abertura", while
// stored 'A' reads "C - Com Movimentos". The left joins keep a period whose user or establishment
// is not found, with an empty name.
QString TFiscalSaldoAbertura::SQLListaCadastro() {
    return QStringLiteral(
               "select e.cod_fcontribuinte, e.cod_festabelecimento, e.flg_livro_fiscal, "
               "case e.flg_livro_fiscal when 'C' then 'C - Contribuições' when 'F' then "
               "'F - Fiscal' end as des_livro_fiscal, e.dta_ini_escrita, e.dta_fim_escrita, "
               "e.flg_status_escrita, case e.flg_status_escrita when 'I' then "
               "'A - Saldo Abertura' when 'S' then 'S - Sem Movimentos' when 'A' then "
               "'C - Com Movimentos' when 'R' then 'R - Reaberto' when 'X' then 'X - Apurado' "
               "when 'F' then 'F - Fechado' end as des_status_escrita, e.dta_status_escrita, "
               "e.cod_usuario, u.nom_usuario, est.nom_estabelecimento, e.num_fescrita_fiscal, "
               "e.flg_status_envio, e.num_recibo_envio, e.flg_ocorrencia_escrita "
               "from tab_fescrita_fiscal e "
               "left join tab_usuario u on u.cod_usuario = e.cod_usuario and u.cnpj_licenca = "
               "e.cnpj_licenca "
               "left join tab_festabelecimento est on est.cod_fcontribuinte = "
               "e.cod_fcontribuinte and est.cod_festabelecimento = e.cod_festabelecimento "
               "where e.flg_livro_fiscal = 'F' and e.flg_status_escrita = 'I' and "
               "e.flg_ocorrencia_escrita = 'V' and e.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           FiltroLicenca(cnpj_licenca(), QStringLiteral("e")) +
           QStringLiteral(" order by e.cod_festabelecimento, e.dta_ini_escrita");
}

QString TFiscalSaldoAbertura::RetornarDescCampo(const QString& NomeCampo) {
    static const QList<QPair<const char*, const char*>> kTitulos = {
        {"COD_FCONTRIBUINTE", "Contribuinte"},
        {"COD_FESTABELECIMENTO", "Estabelecimento"},
        {"NOM_ESTABELECIMENTO", "Razão Social Estabelecimento"},
        {"NUM_FESCRITA_FISCAL", "Número"},
        {"FLG_LIVRO_FISCAL", "L."},
        {"DES_LIVRO_FISCAL", "Livro Escrita"},
        {"DTA_INI_ESCRITA", "Dta Início"},
        {"DTA_FIM_ESCRITA", "Data Final"},
        {"FLG_STATUS_ESCRITA", "Status"},
        {"DES_STATUS_ESCRITA", "Status Escrita"},
        {"DTA_STATUS_ESCRITA", "Data Status"},
        {"FLG_STATUS_ENVIO", "Envio"},
        {"NUM_RECIBO_ENVIO", "Recibo Envio"},
        {"COD_USUARIO", "Usuário"},
        {"NOM_USUARIO", "Nome Usuário/Escriturário"},
        {"FLG_OCORRENCIA_ESCRITA", "Ocorr."}};
    // The search ignores case and outer blanks. A field without a title gets its own name back in
    // that form, so " cod_x " gives "COD_X".
    const QString nome = NomeCampo.trimmed().toUpper();
    for (const auto& [campo, titulo] : kTitulos)
        if (nome == QLatin1String(campo))
            return QString::fromUtf8(titulo);
    return nome;
}

QString TFiscalSaldoAbertura::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    // The guard writes the period rows of imports; it quotes every value.
    TControleEscrita* guarda = ControleEscrita();
    // The licence is passed on first, so that it is already set when the guard builds the
    // statement.
    guarda->Setcnpj_licenca(cnpj_licenca());
    return guarda->MontarSQLInclusaoIntegracao(DataSet);
}

// Proposes the month before the earliest fiscal period when periods exist and no valid one has
// status F, G, X or Y; otherwise the server's current month. With the earliest starting on
// 2024-03-01 and all others open the answer is 2024-02-01, while a single valid 'X' row gives the
// current month.
QDate TFiscalSaldoAbertura::PegarDataAberturaSaldo(const QString& Contribuinte,
                                                   const QString& Estabelecimento,
                                                   TConexaoServidor* Conexao) {
    TClientDataSet ds;
    Conexao->AbrirSQL(
        QStringLiteral(
            "select case when count(*) > 0 and sum(case when flg_ocorrencia_escrita = 'V' and "
            "flg_status_escrita in ('F', 'G', 'X', 'Y') then 1 else 0 end) = 0 then "
            "cast(date_trunc('month', min(dta_ini_escrita)) - interval '1 month' as date) "
            "else cast(date_trunc('month', clock_timestamp()) as date) end as dta_abertura "
            "from tab_fescrita_fiscal where flg_livro_fiscal = 'F' and cod_fcontribuinte = ") +
            TConexaoServidor::Texto(Contribuinte) + QStringLiteral(" and cod_festabelecimento = ") +
            TConexaoServidor::Texto(Estabelecimento),
        ds);
    // The aggregate returns a row even for an establishment without periods; a null date, as when
    // no period has a start date, falls back to the server's date.
    if (ds.IsEmpty() || ds.Fields(0)->IsNull())
        return Conexao->PegarDataServidorBD();
    ds.First();
    return ds.Fields(0)->AsDate();
}

QString TFiscalSaldoAbertura::SQLComboPeriodoSaldoAbertura(const QString& Valor,
                                                           TConexaoServidor* Conexao, int Meses,
                                                           const QDate& PeriodoAbertura) {
    // The list ends at the month of PeriodoAbertura and reaches back Meses months, that month
    // included; a count below 1 is taken as 1. For 2024-02-15 and 3 the series runs from
    // 2023-12-01 to 2024-02-01, three rows.
    const QDate fim = PrimeiroDia(PeriodoAbertura);
    const QDate inicio = fim.addMonths(-(qMax(Meses, 1) - 1));
    return PesquisaTabelaCodigo::SQLPesquisa(ConsultaMeses(Conexao, inicio, fim), Valor);
}

QString TFiscalSaldoAbertura::SQLComboPeriodoSaldoAberturaChave(const QString& Valor,
                                                                TConexaoServidor* Conexao) {
    // The first ten characters drop a time that may follow, so "01/02/2024 00:00:00" is read as
    // 01/02/2024. The day-first form is tried before the ISO one, and a text that fits neither
    // raises an error instead of reaching the SQL.
    const QString texto = Valor.trimmed();
    QDate data = QDate::fromString(texto.left(10), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        data = QDate::fromString(texto.left(10), Qt::ISODate);
    if (!data.isValid())
        throw EVorstalError(QStringLiteral("'%1' não é uma data válida.").arg(Valor));
    // The series starts and ends at the date as given, not moved to the first of the month, so its
    // single row carries that date as key. The condition can then be one that is always true.
    return PesquisaTabelaCodigo::SQLCodigo(ConsultaMeses(Conexao, data, data),
                                           QStringLiteral("1 = 1"));
}
