#include "U_InconsistenciaFiscal.h"

#include <QSet>
#include <array>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_DoctoFiscal.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_FuncoesBasicas.h"
#include "U_OutrasIcmsItem.h"
#include "U_ValorContabilItem.h"
#include "U_VorstalException.h"

namespace {

// One column of the movement: its name, the one type every branch casts it to, and its value in
// the invoice (dfi item, dfc header, pr product, uf state), other-document (dxi, dxc, pr, uf) and
// ECF (ecf movement, rz Z reduction, pr, uf) branches.
struct TColunaMovimento {
    const char* Nome;
    const char* Tipo;
    const char* NotaFiscal;
    const char* DoctoEx;
    const char* ECF;
};

// The accounting value of an invoice item: the ICMS columns on goods, the PIS base on services
// (ValorContabilNF builds it; the array below names it by this marker).
constexpr const char* kValorContabilNF = "vlr_contabil_nf";

// The ICMS columns of the goods item under the alias Item whose accounting value is Contabil:
// base, exempt, and "Outras" as the books show it.
QString ColunasIcms(const QString& Item, const QString& Contabil) {
    return QStringLiteral(
               "coalesce(%1.vlr_base_calc_icms, 0) + coalesce(%1.vlr_icms_isentos, 0) + ")
               .arg(Item) +
           OutrasIcmsItem::DoLivro(Item, Contabil);
}

QString ValorContabilNF() {
    return QStringLiteral("case when dfc.flg_docto_fiscal not in ('0', '1') then ") +
           ColunasIcms(QStringLiteral("dfi"), QStringLiteral("vc.vlr_contabil")) +
           QStringLiteral(" else dfi.vlr_base_calc_pis end");
}
// The other-document items have no FCP columns.
constexpr const char* kValorContabilEx =
    "coalesce(dxi.vlr_base_calc_icms, 0) + coalesce(dxi.vlr_icms_st, 0)";
// The coupon number as a number: null when it is not one.
constexpr const char* kCupomNumero =
    "case when ecf.nr_seq_oper ~ '^\\s*[0-9]{1,18}\\s*$' then trim(ecf.nr_seq_oper)::numeric end";

constexpr std::array<TColunaMovimento, 53> kColunas = {{
    {"cod_origem", "integer", "0", "1", "2"},
    {"origem", "varchar", "'Docto. Fiscal'", "'Docto. Ex'", "'ECF/PDV'"},
    {"tipooperacao", "varchar",
     "case when left(lpad(dfi.cod_fcfop::text, 4, '0'), 1) in ('0', '1', '2', '3') and "
     "dfc.flg_docto_fiscal in ('0', '2') then '0' else '1' end",
     "case when left(lpad(dxi.cod_fcfop::text, 4, '0'), 1) in ('0', '1', '2', '3') then '0' else "
     "'1' end",
     "case when left(lpad(ecf.cod_fcfop::text, 4, '0'), 1) in ('1', '2', '3') then '0' else '1' "
     "end"},
    {"cod_fdocto_fiscal_item", "bigint", "dfi.cod_fdocto_fiscal_item", "dxi.cod_fdocto_ex_item",
     "ecf.num_fmovto_ecf"},
    {"cod_fcontribuinte", "varchar", "dfc.cod_fcontribuinte", "dxc.cod_fcontribuinte",
     "ecf.cod_fcontribuinte"},
    {"cod_festabelecimento", "varchar", "dfc.cod_festabelecimento", "dxc.cod_festabelecimento",
     "ecf.cod_festabelecimento"},
    {"num_docto_fiscal", "bigint", "dfc.num_docto_fiscal", "dxc.num_docto_ex", "0"},
    {"cod_fdocto_fiscal", "bigint", "dfc.cod_fdocto_fiscal", "dxc.cod_fdocto_ex", "rz.num_crz"},
    {"flg_docto_fiscal", "varchar", "dfc.flg_docto_fiscal", "dxc.flg_docto_ex", "ecf.num_ecf"},
    {"cod_fparticipante", "varchar", "dfc.cod_fparticipante", "dxc.cod_fparticipante", "'0'"},
    {"chv_escrita", "bigint", "dfc.chv_escrita", "dxc.chv_escrita", "rz.num_cro"},
    {"cod_fsistema", "varchar", "dfc.cod_fsistema", "dxc.cod_fsistema", "ecf.cod_fsistema"},
    {"cod_fuf", "varchar", "uf.cod_fuf", "uf.cod_fuf", "uf.cod_fuf"},
    {"cod_fproduto", "varchar", "dfi.cod_fproduto", "dxi.cod_fproduto", "ecf.cod_fproduto"},
    {"cod_ftipo_ativ_item", "integer", "dfi.cod_ftipo_ativ_item", "dxi.cod_ftipo_ativ_item",
     "ecf.cod_ftipo_ativ_item"},
    {"des_produto", "varchar", "pr.des_produto", "pr.des_produto", "pr.des_produto"},
    {"cod_fncm", "varchar", "pr.cod_fncm", "pr.cod_fncm", "pr.cod_fncm"},
    {"des_complementar", "varchar", "dfi.des_complementar", "dxi.des_complementar", "''"},
    {"vlr_item_real", "numeric(17,2)", "vc.vlr_contabil", "dxi.vlr_item", "ecf.vlr_item"},
    {"vlr_item", "numeric(17,2)", kValorContabilNF, kValorContabilEx, "ecf.vlr_item"},
    {"cod_fcst_icms", "varchar", "dfi.cod_fcst_icms", "dxi.cod_fcst_icms", "ecf.cod_fcst_icms"},
    {"cod_fcfop", "integer", "dfi.cod_fcfop", "dxi.cod_fcfop", "ecf.cod_fcfop"},
    {"vlr_base_calc_icms", "numeric(17,2)", "dfi.vlr_base_calc_icms", "dxi.vlr_base_calc_icms",
     "case when ecf.flg_ind_trib in ('I', 'F') then 0 else ecf.vlr_item end"},
    {"alq_icms", "numeric(9,4)", "dfi.alq_icms", "dxi.alq_icms", "ecf.alq_icms"},
    {"vlr_icms", "numeric(17,2)", "dfi.vlr_icms", "dxi.vlr_icms", "ecf.vlr_icms"},
    {"vlr_base_calc_icms_st", "numeric(17,2)", "dfi.vlr_base_calc_icms_st",
     "dxi.vlr_base_calc_icms_st", "0"},
    {"alq_icms_st", "numeric(9,4)", "dfi.alq_icms_st", "dxi.alq_icms_st", "0"},
    {"vlr_icms_st", "numeric(17,2)", "dfi.vlr_icms_st", "dxi.vlr_icms_st", "ecf.vlr_icms_st"},
    {"vlr_fcpst", "numeric(17,2)", "dfi.vlr_fcpst", "0", "0"},
    {"vlr_fcpstret", "numeric(17,2)", "dfi.vlr_fcpstret", "0", "0"},
    {"flg_apur_ipi", "varchar", "dfi.flg_apur_ipi", "null", "null"},
    {"cod_fcst_ipi", "varchar", "dfi.cod_fcst_ipi", "null", "null"},
    {"vlr_base_calc_ipi", "numeric(17,2)", "dfi.vlr_base_calc_ipi", "0", "0"},
    {"alq_ipi", "numeric(9,4)", "dfi.alq_ipi", "0", "0"},
    {"vlr_ipi", "numeric(17,2)", "dfi.vlr_ipi", "0", "0"},
    {"cod_fcst_pis", "integer", "dfi.cod_fcst_pis", "dxi.cod_fcst_pis", "ecf.cod_fcst_pis"},
    {"vlr_base_calc_pis", "numeric(17,2)", "dfi.vlr_base_calc_pis", "dxi.vlr_base_calc_pis",
     "ecf.vlr_item"},
    {"alq_pis", "numeric(9,4)", "dfi.alq_pis", "dxi.alq_pis", "ecf.alq_pis"},
    {"qtd_base_calc_pis", "numeric(17,3)", "dfi.qtd_base_calc_pis", "0", "0"},
    {"alq_pis_qtd", "numeric(13,4)", "dfi.alq_pis_qtd", "0", "0"},
    {"vlr_pis", "numeric(17,2)", "dfi.vlr_pis", "dxi.vlr_pis", "ecf.vlr_pis"},
    {"cod_fcst_cofins", "integer", "dfi.cod_fcst_cofins", "dxi.cod_fcst_cofins",
     "ecf.cod_fcst_cofins"},
    {"vlr_base_calc_cofins", "numeric(17,2)", "dfi.vlr_base_calc_cofins",
     "dxi.vlr_base_calc_cofins", "ecf.vlr_item"},
    {"alq_cofins", "numeric(9,4)", "dfi.alq_cofins", "dxi.alq_cofins", "ecf.alq_cofins"},
    {"qtd_base_calc_cofins", "numeric(17,3)", "dfi.qtd_base_calc_cofins", "0", "0"},
    {"alq_cofins_qtd", "numeric(13,4)", "dfi.alq_cofins_qtd", "0", "0"},
    {"vlr_cofins", "numeric(17,2)", "dfi.vlr_cofins", "dxi.vlr_cofins", "ecf.vlr_cofins"},
    {"vlr_icms_outros", "numeric(17,2)", "dfi.vlr_icms_outros", "0",
     "case when ecf.flg_ind_trib = 'F' then ecf.vlr_item else 0 end"},
    {"cod_fsituacao", "varchar", "dfc.cod_fsituacao", "coalesce(dxc.cod_fsituacao, '00')", "'00'"},
    {"vlr_icms_isentos", "numeric(17,2)", "dfi.vlr_icms_isentos", "0",
     "case when ecf.flg_ind_trib = 'I' then ecf.vlr_item else 0 end"},
    {"vlr_docto_fiscal", "numeric(17,2)", "dfc.vlr_docto_fiscal", "dxc.vlr_docto_ex",
     "coalesce(rz.vlr_bruto, 0) - coalesce(rz.vlr_cancelado, 0)"},
    {"nro_cupom", "varchar", "'0'", "'0'", "ecf.nr_seq_oper"},
    {"dta_docto_fiscal", "date", "dfc.dta_ent_sai_exec_serv", "dxc.dta_docto_ex",
     "ecf.dta_movto_ecf"},
}};
// Kept apart from the table so that its last column is the account.
constexpr TColunaMovimento kColunaConta = {"cod_fplano_contas", "varchar", "dfi.cod_fplano_contas",
                                           "dxi.cod_fccontabil", "ecf.cod_fcontabil"};

enum TRamo { rNotaFiscal, rDoctoEx, rECF };

// A column's expression in a branch.
QString ExpressaoRamo(TRamo Ramo, const TColunaMovimento& c) {
    const char* expr = Ramo == rNotaFiscal ? c.NotaFiscal : Ramo == rDoctoEx ? c.DoctoEx : c.ECF;
    return expr == kValorContabilNF ? ValorContabilNF() : QString::fromLatin1(expr);
}

QString ColunasRamo(TRamo Ramo) {
    QStringList r;
    auto coluna = [&](const TColunaMovimento& c) {
        r << QStringLiteral("cast(%1 as %2) as %3")
                 .arg(ExpressaoRamo(Ramo, c), QLatin1String(c.Tipo), QLatin1String(c.Nome));
    };
    for (const TColunaMovimento& c : kColunas)
        coluna(c);
    coluna(kColunaConta);
    return r.join(QStringLiteral(",\n       "));
}

// One column of a branch, cast to the movement's type.
QString ExpressaoColuna(TRamo Ramo, const QString& Nome) {
    auto cast = [Ramo](const TColunaMovimento& c) {
        return QStringLiteral("cast(%1 as %2)").arg(ExpressaoRamo(Ramo, c), QLatin1String(c.Tipo));
    };
    if (Nome == QLatin1String(kColunaConta.Nome))
        return cast(kColunaConta);
    for (const TColunaMovimento& c : kColunas)
        if (Nome == QLatin1String(c.Nome))
            return cast(c);
    return QString();
}

// The header columns of the grouping, in the order of the header result.
const QString kGrupo = QStringLiteral(
    "origem, cod_origem, cod_fcontribuinte, cod_festabelecimento, num_docto_fiscal, "
    "cod_fdocto_fiscal, flg_docto_fiscal, dta_docto_fiscal, cod_fparticipante, chv_escrita, "
    "cod_fsistema, vlr_docto_fiscal");

// The ICMS columns of the header totals whatever the invoice kind, which the accounting check
// sets against the document's value; the total check sets the items' accounting values
// (total_itens) against it.
const QString kSomaContabil =
    QStringLiteral("sum(") + ColunasIcms(QStringLiteral("nf"), QStringLiteral("nf.vlr_item_real")) +
    QLatin1Char(')');

const char* NomeArquivoCabecalho(TProcessoInconsistencia p) {
    switch (p) {
        case paDiferencaNota:
            return "SQLDiferencaTotalNota.sql";
        case paValorContabil:
            return "SQLDiferencaContabil.sql";
        case paContaContabil:
            break;
    }
    return "SQLContaContabil.sql";
}

const char* NomeArquivoItens(TProcessoInconsistencia p) {
    switch (p) {
        case paDiferencaNota:
            return "SQLItensDiferencaTotalNota.sql";
        case paValorContabil:
            return "SQLItensDiferencaContabil.sql";
        case paContaContabil:
            break;
    }
    return "SQLItensContaContabil.sql";
}

void Salvar(const QString& sql, const char* arquivo) {
    if (FuncoesBasicas::IDECarregado())
        FuncoesBasicas::SaveSQLtoFileText(sql, QString(), QLatin1String(arquivo));
}

QString LicencaLogada() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
}

}  // namespace

const QString TInconsistenciaFiscal::kChaveDocumento = QStringLiteral(
    "COD_FCONTRIBUINTE;COD_FESTABELECIMENTO;FLG_DOCTO_FISCAL;COD_FPARTICIPANTE;COD_FSISTEMA;"
    "CHV_ESCRITA;COD_FDOCTO_FISCAL");
const QString TInconsistenciaFiscal::kErroContasSPED =
    QStringLiteral("Erro ao preencher Contas SPED.");

TInconsistenciaFiscal::TInconsistenciaFiscal(TConexaoServidor* ConexaoServidor,
                                             TDataSource* AMasterSource, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent), Licenca(LicencaLogada()) {
    FCabecalho = new TClientDataSet(this);
    FCabecalho->setObjectName(QStringLiteral("CDS_Cabecalho"));
    FItens = new TClientDataSet(this);
    FItens->setObjectName(QStringLiteral("CDS_Itens"));
    FItensInconsistencia = new TClientDataSet(this);
    FItensInconsistencia->setObjectName(QStringLiteral("CDS_Itens_Inconsistencia"));
    FCabecalho->SetIndexFieldNames(kChaveDocumento);
    FItens->SetIndexFieldNames(kChaveDocumento);
    if (AMasterSource != nullptr) {
        FItens->SetMasterSource(AMasterSource);
        FItens->SetMasterFields(kChaveDocumento);
    }
}

TInconsistenciaFiscal::~TInconsistenciaFiscal() {
    // The item dataset follows a source the caller may free first.
    FItens->SetMasterSource(nullptr);
}

QString TInconsistenciaFiscal::FiltroBranch(const QString& Alias) const {
    return Alias + QStringLiteral(".cod_fcontribuinte = ") +
           TConexaoServidor::Texto(CodContribuinte) + QStringLiteral(" and ") + Alias +
           QStringLiteral(".cod_festabelecimento = ") +
           TConexaoServidor::Texto(CodEstabelecimento) + FiltroLicenca(Licenca, Alias);
}

QString TInconsistenciaFiscal::FiltroCFOP(const QString& Alias) const {
    return QStringLiteral(
               " and %1.cod_fcfop <> 5929 and lpad(%1.cod_fcfop::text, 4, '0') not like "
               "'0%'")
        .arg(Alias);
}

QString TInconsistenciaFiscal::FiltroPeriodo(const QString& EntSai,
                                             const QString& Documento) const {
    // Written without coalesce so that the server can estimate (and index) each date.
    const QString faixa = QStringLiteral(" between ") + FConexaoServidor->DataToSQL(DtaInicial) +
                          QStringLiteral(" and ") + FConexaoServidor->DataToSQL(DtaFinal);
    return QStringLiteral(" and (") + EntSai + faixa + QStringLiteral(" or (") + EntSai +
           QStringLiteral(" is null and ") + Documento + faixa + QStringLiteral("))");
}

QString TInconsistenciaFiscal::ValorContabil(const QString& Documento) const {
    return ValorContabilItem::Juncao(FiltroBranch(QStringLiteral("dfc")) +
                                         FiltroPeriodo(QStringLiteral("dfc.dta_ent_sai_exec_serv"),
                                                       QStringLiteral("dfc.dta_docto_fiscal")) +
                                         Documento,
                                     QStringLiteral("dfc"), QStringLiteral("dfi"),
                                     QStringLiteral("vc"));
}

QString TInconsistenciaFiscal::FiltroDocumentos(bool ApenasListados, TTipoDocto Tipo,
                                                const QString& Coluna) const {
    if (!ApenasListados || !FItensDosListados)
        return QString();
    const QList<qint64>& codigos = FListados[int(Tipo)];
    if (codigos.isEmpty())
        return QStringLiteral(" and false");
    QStringList r;
    r.reserve(codigos.size());
    for (qint64 c : codigos)
        r << QString::number(c);
    return QStringLiteral(" and ") + Coluna + QStringLiteral(" in (") + r.join(QLatin1Char(',')) +
           QLatin1Char(')');
}

void TInconsistenciaFiscal::GuardarDocumentosListados() {
    for (QList<qint64>& l : FListados)
        l.clear();
    QSet<qint64> vistos[3];
    const int origem = FCabecalho->FieldByName(QStringLiteral("COD_ORIGEM"))->Index();
    const int codigo = FCabecalho->FieldByName(QStringLiteral("COD_FDOCTO_FISCAL"))->Index();
    for (int i = 0; i < FCabecalho->LinhasVisao(); ++i) {
        const int o = FCabecalho->ValorVisao(i, origem).toInt();
        const qint64 c = FCabecalho->ValorVisao(i, codigo).toLongLong();
        if (o >= 0 && o < 3 && !vistos[o].contains(c)) {
            vistos[o].insert(c);
            FListados[o] << c;
        }
    }
}

QString TInconsistenciaFiscal::SQLAnaliticoNFiscal(bool ApenasListados,
                                                   const QString& Documento) const {
    const QString sql = QStringLiteral("select ") + ColunasRamo(rNotaFiscal) +
                        CorpoNFiscal(ApenasListados, Documento);
    Salvar(sql, "SQLAnaliticoNFiscal.sql");
    return sql;
}

QString TInconsistenciaFiscal::CorpoNFiscal(bool ApenasListados, const QString& Documento) const {
    return QStringLiteral(
               "\n  from tab_fdocto_fiscal_item dfi\n"
               "  left join tab_fdocto_fiscal dfc on dfc.cod_fcontribuinte = dfi.cod_fcontribuinte "
               "and dfc.cod_festabelecimento = dfi.cod_festabelecimento and dfc.flg_docto_fiscal = "
               "dfi.flg_docto_fiscal and dfc.cod_fparticipante = dfi.cod_fparticipante and "
               "dfc.cod_fsistema = dfi.cod_fsistema and dfc.chv_escrita = dfi.chv_escrita and "
               "dfc.cod_fdocto_fiscal = dfi.cod_fdocto_fiscal\n") +
           ValorContabil(Documento.isEmpty()
                             ? QString()
                             : QStringLiteral(" and dfc.cod_fdocto_fiscal ") + Documento) +
           QStringLiteral(
               "\n  join tab_fparticipante pa on pa.cod_fcontribuinte = dfc.cod_fcontribuinte "
               "and pa.cod_fparticipante = dfc.cod_fparticipante\n"
               "  join tab_fproduto pr on pr.cod_fcontribuinte = dfi.cod_fcontribuinte and "
               "pr.cod_fproduto = dfi.cod_fproduto and pr.cod_ftipo_ativ_item = "
               "dfi.cod_ftipo_ativ_item\n"
               "  join tab_fuf uf on uf.cod_uf_ibge = trunc(pa.cod_fmunicipio / 100000)\n"
               " where ") +
           FiltroBranch(QStringLiteral("dfc")) +
           FiltroPeriodo(QStringLiteral("dfc.dta_ent_sai_exec_serv"),
                         QStringLiteral("dfc.dta_docto_fiscal")) +
           FiltroCFOP(QStringLiteral("dfi")) +
           (Documento.isEmpty() ? QString()
                                : QStringLiteral(" and dfi.cod_fdocto_fiscal ") + Documento) +
           FiltroDocumentos(ApenasListados, tdDoctoFiscal, QStringLiteral("dfi.cod_fdocto_fiscal"));
}

QString TInconsistenciaFiscal::SQLAnaliticoDoctoEx(bool ApenasListados) const {
    return QStringLiteral("select ") + ColunasRamo(rDoctoEx) + CorpoDoctoEx(ApenasListados);
}

QString TInconsistenciaFiscal::CorpoDoctoEx(bool ApenasListados) const {
    return QStringLiteral(
               "\n  from tab_fdocto_ex_item dxi\n"
               "  left join tab_fdocto_ex dxc on dxc.cod_fcontribuinte = dxi.cod_fcontribuinte "
               "and dxc.cod_festabelecimento = dxi.cod_festabelecimento and dxc.flg_docto_ex = "
               "dxi.flg_docto_ex and dxc.cod_fparticipante = dxi.cod_fparticipante and "
               "dxc.cod_fsistema = dxi.cod_fsistema and dxc.chv_escrita = dxi.chv_escrita and "
               "dxc.cod_fdocto_ex = dxi.cod_fdocto_ex\n"
               "  join tab_fparticipante pa on pa.cod_fcontribuinte = dxc.cod_fcontribuinte and "
               "pa.cod_fparticipante = dxc.cod_fparticipante\n"
               "  join tab_fproduto pr on pr.cod_fcontribuinte = dxi.cod_fcontribuinte and "
               "pr.cod_fproduto = dxi.cod_fproduto and pr.cod_ftipo_ativ_item = "
               "dxi.cod_ftipo_ativ_item\n"
               "  join tab_fuf uf on uf.cod_uf_ibge = trunc(pa.cod_fmunicipio / 100000)\n"
               " where ") +
           FiltroBranch(QStringLiteral("dxc")) +
           FiltroPeriodo(QStringLiteral("dxc.dta_ent_sai_aquis_serv"),
                         QStringLiteral("dxc.dta_docto_ex")) +
           FiltroCFOP(QStringLiteral("dxi")) +
           FiltroDocumentos(ApenasListados, tdDoctoEX, QStringLiteral("dxi.cod_fdocto_ex"));
}

QString TInconsistenciaFiscal::SQLAnaliticoECF(bool ApenasListados) const {
    return QStringLiteral("select ") + ColunasRamo(rECF) + CorpoECF(ApenasListados);
}

QString TInconsistenciaFiscal::CorpoECF(bool ApenasListados) const {
    return QStringLiteral(
               "\n  from tab_fmovto_ecf ecf\n"
               "  join tab_freducaoz_old rz on rz.cod_fcontribuinte = ecf.cod_fcontribuinte and "
               "rz.cod_festabelecimento = ecf.cod_festabelecimento and rz.num_ecf = ecf.num_ecf "
               "and rz.dta_reducaoz = ecf.dta_movto_ecf and ") +
           QLatin1String(kCupomNumero) +
           QStringLiteral(
               " between rz.num_coo_ini and rz.num_coo_fin\n"
               "  join tab_festabelecimento es on es.cod_fcontribuinte = ecf.cod_fcontribuinte "
               "and es.cod_festabelecimento = ecf.cod_festabelecimento\n"
               "  join tab_fproduto pr on pr.cod_fcontribuinte = ecf.cod_fcontribuinte and "
               "pr.cod_fproduto = ecf.cod_fproduto and pr.cod_ftipo_ativ_item = "
               "ecf.cod_ftipo_ativ_item\n"
               "  join tab_fuf uf on uf.cod_uf_ibge = trunc(es.cod_fmunicipio / 100000)\n"
               " where ") +
           FiltroBranch(QStringLiteral("ecf")) + QStringLiteral(" and ecf.dta_movto_ecf between ") +
           FConexaoServidor->DataToSQL(DtaInicial) + QStringLiteral(" and ") +
           FConexaoServidor->DataToSQL(DtaFinal) + FiltroCFOP(QStringLiteral("ecf")) +
           QStringLiteral(" and coalesce(ecf.qtd_cancelado, 0) <> coalesce(ecf.qtd_item, 0)") +
           FiltroDocumentos(ApenasListados, tdDoctoECF, QStringLiteral("rz.num_crz"));
}

QString TInconsistenciaFiscal::SQLAgrupadoNFiscal() const {
    // Inside the item sums the kind comes from the item's key, which equals its header's.
    auto item = [](const char* nome) {
        return ExpressaoColuna(rNotaFiscal, QLatin1String(nome))
            .replace(QStringLiteral("dfc.flg_docto_fiscal"),
                     QStringLiteral("dfi.flg_docto_fiscal"));
    };
    const QStringList chave = {
        QStringLiteral("cod_fcontribuinte"), QStringLiteral("cod_festabelecimento"),
        QStringLiteral("flg_docto_fiscal"),  QStringLiteral("cod_fparticipante"),
        QStringLiteral("cod_fsistema"),      QStringLiteral("chv_escrita"),
        QStringLiteral("cod_fdocto_fiscal")};
    auto lista = [&chave](const QString& Prefixo, int De) {
        QStringList r;
        for (const QString& c : chave.mid(De))
            r << Prefixo + c;
        return r.join(QStringLiteral(", "));
    };
    // The period's headers joined to their items and summed once per document, grouped by the
    // header's primary key so that the header columns the movement shows ride along with the
    // sums (no second lookup of each document). The product is looked up by its key, so its
    // existence is all the item needs. The values (two decimals) are summed in cents as whole
    // numbers: the same exact total from a small sum state, so that the sums of a month's
    // documents stay in memory.
    QStringList juncao;
    for (const QString& c : chave)
        juncao << QStringLiteral("dfi.") + c + QStringLiteral(" = dfc.") + c;
    QString soma =
        QStringLiteral("select ") + lista(QStringLiteral("dfc."), 0) +
        QStringLiteral(
            ", dfc.num_docto_fiscal, dfc.dta_ent_sai_exec_serv, dfc.vlr_docto_fiscal, "
            "dfc.cod_fsituacao, sum(cast(") +
        item("vlr_item_real") +
        QStringLiteral(" * 100 as bigint)) / 100 as vlr_item, count(*) filter (where ") +
        item("cod_fplano_contas") +
        QStringLiteral(
            " is null) as contanula\n"
            "          from tab_fdocto_fiscal dfc\n"
            "          join tab_fdocto_fiscal_item dfi on ") +
        juncao.join(QStringLiteral(" and ")) + ValorContabil(QString()) +
        QStringLiteral(
            "\n         where exists (select 1 from tab_fproduto pr where pr.cod_fcontribuinte = "
            "dfi.cod_fcontribuinte and pr.cod_fproduto = dfi.cod_fproduto and "
            "pr.cod_ftipo_ativ_item = dfi.cod_ftipo_ativ_item)\n           and ") +
        FiltroBranch(QStringLiteral("dfc")) +
        FiltroPeriodo(QStringLiteral("dfc.dta_ent_sai_exec_serv"),
                      QStringLiteral("dfc.dta_docto_fiscal")) +
        // The CFOP filter of the branches, on the item's numeric(4) code without text: a code
        // kept there has four characters not starting with "0".
        QStringLiteral(
            " and dfi.cod_fcfop <> 5929 and (dfi.cod_fcfop >= 1000 or dfi.cod_fcfop <= "
            "-100)");
    if (ProcessoInconsistencia == paValorContabil)
        soma += QStringLiteral(" and coalesce(") + item("vlr_item_real") +
                QStringLiteral(", 0) <> coalesce(") + item("vlr_item") + QStringLiteral(", 0)");
    soma += QStringLiteral("\n         group by ") + lista(QStringLiteral("dfc."), 0);

    // The sums carry the header's names, so the columns read as on the header itself.
    QString sql = QStringLiteral("select ");
    for (const QString& c : kGrupo.split(QStringLiteral(", ")))
        sql += ExpressaoColuna(rNotaFiscal, c) + QStringLiteral(" as ") + c + QStringLiteral(", ");
    return sql + ExpressaoColuna(rNotaFiscal, QStringLiteral("cod_fsituacao")) +
           QStringLiteral(" as cod_fsituacao, dfc.vlr_item, dfc.contanula\n  from (") + soma +
           QStringLiteral(
               ") dfc\n"
               "  join tab_fparticipante pa on pa.cod_fcontribuinte = dfc.cod_fcontribuinte and "
               "pa.cod_fparticipante = dfc.cod_fparticipante\n"
               "  join tab_fuf uf on uf.cod_uf_ibge = trunc(pa.cod_fmunicipio / 100000)");
}

QString TInconsistenciaFiscal::SQLMovimentoAgrupado(const TDoctoFiltro& Tipos) const {
    QStringList ramos;
    if (Tipos.Contem(tdDoctoFiscal))
        ramos << SQLAgrupadoNFiscal();
    for (TRamo ramo : {rDoctoEx, rECF}) {
        const TTipoDocto tipo = ramo == rDoctoEx ? tdDoctoEX : tdDoctoECF;
        if (!Tipos.Contem(tipo))
            continue;
        auto expr = [ramo](const char* nome) { return ExpressaoColuna(ramo, QLatin1String(nome)); };
        QString sql = QStringLiteral("select ");
        const QStringList grupo = kGrupo.split(QStringLiteral(", "));
        for (const QString& c : grupo)
            sql += ExpressaoColuna(ramo, c) + QStringLiteral(" as ") + c + QStringLiteral(", ");
        sql += expr("cod_fsituacao") + QStringLiteral(" as cod_fsituacao, sum(") +
               expr("vlr_item") + QStringLiteral(") as vlr_item, count(*) filter (where ") +
               expr("cod_fplano_contas") + QStringLiteral(" is null) as contanula");
        QString corpo = ramo == rDoctoEx ? CorpoDoctoEx(false) : CorpoECF(false);
        if (ProcessoInconsistencia == paValorContabil)
            corpo += QStringLiteral(" and coalesce(") + expr("vlr_item_real") +
                     QStringLiteral(", 0) <> coalesce(") + expr("vlr_item") +
                     QStringLiteral(", 0)");
        // Other documents group by their header's primary key, on which every header column
        // depends (a narrow key instead of the twelve columns); ECF by the columns.
        QString chave;
        if (ramo == rDoctoEx)
            chave = QStringLiteral(
                "dxc.cod_fcontribuinte, dxc.cod_festabelecimento, dxc.cod_fsistema, "
                "dxc.cod_fparticipante, dxc.flg_docto_ex, dxc.chv_escrita, dxc.cod_fdocto_ex");
        else {
            QStringList posicoes;
            for (int i = 1; i <= grupo.size() + 1; ++i)
                posicoes << QString::number(i);
            chave = posicoes.join(QStringLiteral(", "));
        }
        ramos << sql + corpo + QStringLiteral("\n group by ") + chave;
    }
    return ramos.join(QStringLiteral("\nunion all\n"));
}

QString TInconsistenciaFiscal::SQLMovimento(bool ApenasListados) const {
    QStringList ramos;
    if (DoctoFiltro.Contem(tdDoctoFiscal))
        ramos << SQLAnaliticoNFiscal(ApenasListados);
    if (DoctoFiltro.Contem(tdDoctoEX))
        ramos << SQLAnaliticoDoctoEx(ApenasListados);
    if (DoctoFiltro.Contem(tdDoctoECF))
        ramos << SQLAnaliticoECF(ApenasListados);
    return ramos.join(QStringLiteral("\nunion all\n"));
}

QString TInconsistenciaFiscal::SQLInconsistenciaCabecalho() const {
    const QString colunas = QStringLiteral(
        "g.origem, g.cod_origem, g.num_docto_fiscal, g.cod_fdocto_fiscal, g.flg_docto_fiscal, "
        "g.dta_docto_fiscal, g.vlr_docto_fiscal, ");
    const QString chave = QStringLiteral(
        ", g.cod_fparticipante, g.cod_fcontribuinte, g.cod_festabelecimento, g.chv_escrita, "
        "g.cod_fsistema");
    // The movement arrives summed per document of each branch (the accounting check's item
    // restriction applied before): the same groups, from far fewer rows.
    const QString restricao = QStringLiteral("cod_fsituacao in ('00', '01')");
    QString sql;
    if (ProcessoInconsistencia == paContaContabil) {
        sql = QStringLiteral("select ") + colunas +
              QStringLiteral("0.00 as total_itens, 0.00 as valor_contabil, g.totalcontanula") +
              chave + QStringLiteral("\n  from (select ") + kGrupo +
              QStringLiteral(", sum(contanula) as totalcontanula\n          from (") +
              SQLMovimentoAgrupado(DoctoFiltro) + QStringLiteral(") mov\n         where ") +
              restricao + QStringLiteral("\n         group by ") + kGrupo + QStringLiteral(") g");
        if (Tolerancia >= 0)
            sql += QStringLiteral("\n where g.totalcontanula > 0");
    } else {
        // Each branch gives one row per document, so the rows need no further grouping. The
        // totals then read only the invoice items of the listed documents' codes (through the
        // index on the item's code; other kinds find none unless an invoice shares the code).
        sql = QStringLiteral("with g as (select ") + kGrupo + QStringLiteral("\n          from (") +
              SQLMovimentoAgrupado(DoctoFiltro) + QStringLiteral(") mov\n         where ") +
              restricao;
        if (ProcessoInconsistencia == paDiferencaNota)
            sql += QStringLiteral(" and vlr_item <> vlr_docto_fiscal");
        sql += QStringLiteral(")\nselect ") + colunas +
               QStringLiteral("t.total_itens, t.valor_contabil") + chave +
               QStringLiteral(
                   "\n  from g\n  left join (select cod_fdocto_fiscal, "
                   "sum(vlr_item_real) as total_itens, ") +
               kSomaContabil + QStringLiteral(" as valor_contabil\n               from (") +
               SQLAnaliticoNFiscal(false, QStringLiteral("in (select cod_fdocto_fiscal from g)")) +
               QStringLiteral(
                   ") nf\n              group by cod_fdocto_fiscal) t on "
                   "t.cod_fdocto_fiscal = g.cod_fdocto_fiscal");
        if (Tolerancia >= 0)
            sql +=
                QStringLiteral("\n where abs(g.vlr_docto_fiscal - ") +
                (ProcessoInconsistencia == paDiferencaNota ? QStringLiteral("t.total_itens")
                                                           : QStringLiteral("t.valor_contabil")) +
                QStringLiteral(") > ") + TConexaoServidor::FloatToSQL(Tolerancia, 2);
    }
    sql += QStringLiteral(
        "\n order by g.cod_origem, g.dta_docto_fiscal, g.num_docto_fiscal, "
        "g.cod_fdocto_fiscal");
    Salvar(sql, NomeArquivoCabecalho(ProcessoInconsistencia));
    return sql;
}

QString TInconsistenciaFiscal::SQLInconsistenciaItens() const {
    QString sql = QStringLiteral(
        "select cod_fcontribuinte, cod_festabelecimento, cod_fdocto_fiscal, flg_docto_fiscal, "
        "cod_fparticipante, chv_escrita, cod_fsistema, cod_fproduto, des_produto, vlr_item_real, "
        "vlr_item, cod_fcfop, cod_fncm, cod_fcst_icms, cod_ftipo_ativ_item, cod_fuf, "
        "vlr_base_calc_icms, alq_icms, vlr_icms, vlr_base_calc_icms_st, alq_icms_st, vlr_icms_st, "
        "vlr_fcpst, vlr_fcpstret, flg_apur_ipi, cod_fcst_ipi, vlr_base_calc_ipi, alq_ipi, vlr_ipi, "
        "cod_fcst_pis, vlr_base_calc_pis, alq_pis, qtd_base_calc_pis, alq_pis_qtd, vlr_pis, "
        "cod_fcst_cofins, vlr_base_calc_cofins, alq_cofins, qtd_base_calc_cofins, alq_cofins_qtd, "
        "vlr_cofins, vlr_icms_outros, cod_fsituacao, vlr_icms_isentos, vlr_docto_fiscal, "
        "dta_docto_fiscal, nro_cupom, cod_fdocto_fiscal_item");
    if (ProcessoInconsistencia == paContaContabil)
        sql += QStringLiteral(", cod_fplano_contas");
    sql += QStringLiteral("\n  from (") + SQLMovimento(true) + QStringLiteral(") mov");
    if (ProcessoInconsistencia == paValorContabil)
        sql += QStringLiteral("\n where coalesce(vlr_item_real, 0) <> coalesce(vlr_item, 0)");
    else if (ProcessoInconsistencia == paContaContabil)
        sql += QStringLiteral("\n where cod_fplano_contas is null");
    sql += QStringLiteral("\n order by cod_origem, cod_fdocto_fiscal, cod_fdocto_fiscal_item");
    Salvar(sql, NomeArquivoItens(ProcessoInconsistencia));
    return sql;
}

void TInconsistenciaFiscal::CarregaInconsistenciaCabecalho() {
    FItensDosListados = false;
    FConexaoServidor->AbrirSQL(SQLInconsistenciaCabecalho(), *FCabecalho);
    FormatarResultado(FCabecalho, false);
    GuardarDocumentosListados();
    FItensDosListados = true;
}

void TInconsistenciaFiscal::CarregaInconsistenciaItens() {
    FConexaoServidor->AbrirSQL(SQLInconsistenciaItens(), *FItens);
    FormatarResultado(FItens, true);
}

void TInconsistenciaFiscal::PesquisaInconsistencia(TProcessoInconsistencia AProcessoInconsistencia,
                                                   const QString& ACodContribuinte,
                                                   const QString& ACodEstabelecimento,
                                                   const QDate& ADtaInicial, const QDate& ADtaFinal,
                                                   const TDoctoFiltro& ADoctoFiltro,
                                                   double ATolerancia) {
    ProcessoInconsistencia = AProcessoInconsistencia;
    CodContribuinte = ACodContribuinte;
    CodEstabelecimento = ACodEstabelecimento;
    DtaInicial = ADtaInicial;
    DtaFinal = ADtaFinal;
    DoctoFiltro = ADoctoFiltro;
    Tolerancia = ATolerancia;
    CarregaInconsistenciaCabecalho();
    CarregaInconsistenciaItens();
}

void TInconsistenciaFiscal::FormatarResultado(TClientDataSet* DataSet, bool Itens) {
    static const QStringList chaveOculta = {
        QStringLiteral("COD_FCONTRIBUINTE"), QStringLiteral("COD_FESTABELECIMENTO"),
        QStringLiteral("COD_FDOCTO_FISCAL"), QStringLiteral("FLG_DOCTO_FISCAL"),
        QStringLiteral("COD_FPARTICIPANTE"), QStringLiteral("CHV_ESCRITA"),
        QStringLiteral("COD_FSISTEMA")};
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        TField* f = DataSet->Fields(i);
        const QString nome = f->FieldName().toUpper();
        f->SetDisplayLabel(TDoctoFiscal::DescricaoCampo(nome));
        f->SetVisible(nome != QLatin1String("COD_ORIGEM") &&
                      !(Itens && chaveOculta.contains(nome)));
        if (f->IsFloat() && nome != QLatin1String("COD_FDOCTO_FISCAL"))
            f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    }
}

void TInconsistenciaFiscal::Gera_CDS_Inconsistencia() {
    TArrayFields campos(10);
    campos[0].SetFieldRec(QStringLiteral("CodFcontribuinte"), 50, ftString, 0);
    campos[1].SetFieldRec(QStringLiteral("CodFestabelecimento"), 50, ftString, 0);
    campos[2].SetFieldRec(QStringLiteral("FlgDoctoFiscal"), 50, ftString, 0);
    campos[3].SetFieldRec(QStringLiteral("CodFParticipante"), 50, ftString, 0);
    campos[4].SetFieldRec(QStringLiteral("CodFsistema"), 50, ftString, 0);
    campos[5].SetFieldRec(QStringLiteral("ChvEscrita"), 0, ftInteger, 0);
    campos[6].SetFieldRec(QStringLiteral("CodFDoctoFiscal"), 0, ftInteger, 0);
    campos[7].SetFieldRec(QStringLiteral("DtaDoctoFiscal"), 0, ftDateTime, 0);
    campos[8].SetFieldRec(QStringLiteral("CodFDoctoFiscalItem"), 0, ftInteger, 0);
    campos[9].SetFieldRec(QStringLiteral("NroCupom"), 50, ftString, 0);
    FuncoesBasicas::CriaDataSet(FItensInconsistencia, campos);
    if (!FItens->Active())
        return;
    FItens->DisableControls();
    struct TRestaurar {
        TClientDataSet* ds;
        ~TRestaurar() {
            ds->First();
            ds->EnableControls();
        }
    } restaurar{FItens};
    auto texto = [this](const char* campo) {
        return FItens->FieldByName(QLatin1String(campo))->AsString();
    };
    auto inteiro = [this](const char* campo) {
        return FItens->FieldByName(QLatin1String(campo))->AsLargeInt();
    };
    for (FItens->First(); !FItens->Eof(); FItens->Next()) {
        if (FItens->FieldByName(QStringLiteral("VLR_ITEM"))->AsFloat() ==
            FItens->FieldByName(QStringLiteral("VLR_ITEM_REAL"))->AsFloat())
            continue;
        FItensInconsistencia->Append();
        auto definir = [this](const char* campo, const QVariant& valor) {
            FItensInconsistencia->FieldByName(QLatin1String(campo))->SetValue(valor);
        };
        definir("CodFcontribuinte", texto("COD_FCONTRIBUINTE"));
        definir("CodFestabelecimento", texto("COD_FESTABELECIMENTO"));
        definir("FlgDoctoFiscal", texto("FLG_DOCTO_FISCAL"));
        definir("CodFParticipante", texto("COD_FPARTICIPANTE"));
        definir("CodFsistema", texto("COD_FSISTEMA"));
        definir("ChvEscrita", inteiro("CHV_ESCRITA"));
        definir("CodFDoctoFiscal", inteiro("COD_FDOCTO_FISCAL"));
        definir("DtaDoctoFiscal",
                QDateTime(FItens->FieldByName(QStringLiteral("DTA_DOCTO_FISCAL"))->AsDateTime()));
        definir("CodFDoctoFiscalItem", inteiro("COD_FDOCTO_FISCAL_ITEM"));
        definir("NroCupom", texto("NRO_CUPOM"));
        FItensInconsistencia->Post();
    }
}

QStringList TInconsistenciaFiscal::ProcedimentosContaSPED(bool SomenteContasNulas) const {
    if (DoctoFiltro == TDoctoFiltro::Todos())
        return {SomenteContasNulas ? QStringLiteral("proc_null_conta_contabil")
                                   : QStringLiteral("proc_integra_conta_contabil")};
    QStringList r;
    if (DoctoFiltro.Contem(tdDoctoFiscal))
        r << (SomenteContasNulas ? QStringLiteral("proc_null_cta_cont_dcto_fisc")
                                 : QStringLiteral("proc_int_cta_cont_dcto_fisc"));
    if (DoctoFiltro.Contem(tdDoctoEX))
        r << (SomenteContasNulas ? QStringLiteral("proc_null_cta_cont_docto_ex")
                                 : QStringLiteral("proc_int_cta_cont_docto_ex"));
    if (DoctoFiltro.Contem(tdDoctoECF))
        r << (SomenteContasNulas ? QStringLiteral("proc_null_cta_cont_movto_ecf")
                                 : QStringLiteral("proc_int_cta_cont_movto_ecf"));
    return r;
}

void TInconsistenciaFiscal::PreencheContaSPED(bool SomenteContasNulas) {
    const QString inicial = DtaInicial.toString(QStringLiteral("dd/MM/yyyy"));
    const QString final_ = DtaFinal.toString(QStringLiteral("dd/MM/yyyy"));
    bool transacaoPropria = false;
    try {
        // Each call is kept once it ran: in a transaction of its own when the caller has none.
        transacaoPropria = !FConexaoServidor->InTransaction();
        for (const QString& nome : ProcedimentosContaSPED(SomenteContasNulas)) {
            TSQLObjeto& objeto = FConexaoServidor->SQLObjeto();
            objeto.Clear();
            objeto.SQL = QStringLiteral("CALL pkg_sped_icms.") + nome +
                         QStringLiteral("(:contribuinte, :inicial, :final)");
            objeto.SetVariable(QStringLiteral("contribuinte"), CodContribuinte);
            objeto.SetVariable(QStringLiteral("inicial"), inicial);
            objeto.SetVariable(QStringLiteral("final"), final_);
            FConexaoServidor->ExecutarSQLObjeto();
            if (transacaoPropria && FConexaoServidor->InTransaction())
                FConexaoServidor->CommitTransaction();
        }
    } catch (const std::exception&) {
        if (transacaoPropria) {
            try {
                if (FConexaoServidor->InTransaction())
                    FConexaoServidor->RollBackTransaction();
            } catch (const std::exception&) {
                // The original failure is the one reported.
            }
        }
        throw EVorstalException(kErroContasSPED);
    }
}

bool TInconsistenciaFiscal::ECFDisponivel() {
    return FConexaoServidor->TabelaExiste(QStringLiteral("tab_fmovto_ecf")) &&
           FConexaoServidor->TabelaExiste(QStringLiteral("tab_freducaoz_old"));
}
