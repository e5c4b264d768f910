#include "U_BlocoSintegra.h"

#include <QCoreApplication>

#include "U_OutrasIcmsItem.h"
#include "U_SituacaoCupomSQL.h"
#include "U_ValorContabilItem.h"
#include "U_VorstalException.h"

namespace {

QString Q(const QString& Valor) {
    return TDialetoSQL::Texto(Valor);
}

QString D(TTipoBD Tipo, const QDate& Data) {
    return TDialetoSQL::DataToSQL(Tipo, Data);
}

// The situation letter of a document. A complementary document or one of a special regime is a
// normal one of its date ("N"), a late complementary one a late one ("E").
const QString kSituacao = QStringLiteral(
    "(CASE dfc.cod_fsituacao WHEN '00' THEN 'N' WHEN '01' THEN 'E' WHEN '02' THEN 'S' "
    "WHEN '03' THEN 'X' WHEN '04' THEN '2' WHEN '05' THEN '4' WHEN '06' THEN 'N' "
    "WHEN '07' THEN 'E' WHEN '08' THEN 'N' END)");
// The date that places a document in the period: entry or exit for direction 2, issue for 3.
const QString kDataPeriodo = QStringLiteral(
    "(CASE dfc.flg_docto_fiscal WHEN '2' THEN dfc.dta_ent_sai_exec_serv "
    "WHEN '3' THEN dfc.dta_docto_fiscal END)");
// The document number: its last six digits when it has seven or more.
const QString kNumeroDocumento = QStringLiteral(
    "(CASE WHEN length(dfc.num_docto_fiscal::text) >= 7 THEN right(dfc.num_docto_fiscal::text, "
    "6) ELSE dfc.num_docto_fiscal::text END)");

// The state of a document's participant: of the municipality the document keeps, else of the
// participant's own; "EX" for a participant abroad with neither.
const QString kUfParticipante = QStringLiteral(
    "coalesce(tu.cod_fuf, CASE WHEN coalesce(tp.cod_fpais, 1058) <> 1058 THEN 'EX' END)");

// The documents of the period, item by item, with their participant and its state (tu, none
// when no municipality is known): a document keyed without the participant's municipality is
// still a document of the period.
// With ValorContabil, each item (dfi) also has its accounting value (vc.vlr_contabil); with
// Partes, its shares of the document's discount and expenses (ValorContabilItem::JuncaoPartes,
// alias xp).
QString DocumentosPeriodo(const QString& Contribuinte, const QString& Estabelecimento,
                          const QDate& Inicio, const QDate& Fim, TTipoBD Tipo,
                          bool ValorContabil = false, bool Partes = false) {
    const QString documentos = QStringLiteral(
                                   "dfc.cod_fcontribuinte = %1 AND dfc.cod_festabelecimento = %2"
                                   " AND %3 BETWEEN %4 AND %5 AND %6 NOT IN ('S', 'X', '2', '4')")
                                   .arg(Q(Contribuinte), Q(Estabelecimento), kDataPeriodo,
                                        D(Tipo, Inicio), D(Tipo, Fim), kSituacao);
    return QStringLiteral(
               " FROM tab_fdocto_fiscal dfc"
               " JOIN tab_fparticipante tp ON tp.cod_fcontribuinte = dfc.cod_fcontribuinte"
               " AND tp.cod_fparticipante = dfc.cod_fparticipante"
               " LEFT JOIN tab_fuf tu ON tu.cod_uf_ibge::text = "
               "substr(coalesce(dfc.cod_fmunicipio_part, tp.cod_fmunicipio)::text, 1, 2)"
               " JOIN tab_fdocto_fiscal_item dfi ON dfi.cod_fcontribuinte = dfc.cod_fcontribuinte"
               " AND dfi.cod_festabelecimento = dfc.cod_festabelecimento"
               " AND dfi.cod_fparticipante = dfc.cod_fparticipante"
               " AND dfi.cod_fdocto_fiscal = dfc.cod_fdocto_fiscal"
               " AND dfi.flg_docto_fiscal = dfc.flg_docto_fiscal"
               " AND dfi.cod_fsistema = dfc.cod_fsistema AND dfi.chv_escrita = dfc.chv_escrita") +
           (ValorContabil ? ValorContabilItem::Juncao(documentos, QStringLiteral("dfc"),
                                                      QStringLiteral("dfi"), QStringLiteral("vc"))
                          : QString()) +
           (Partes ? ValorContabilItem::JuncaoPartes(QStringLiteral("dfi"), QStringLiteral("xp"))
                   : QString()) +
           QStringLiteral(" WHERE ") + documentos;
}

// The ECF of the movement's table alias in use on the date expression.
QString EcfEmUso(const QString& Alias, const QString& CampoEcf, const QString& Data) {
    return QStringLiteral(
               " JOIN tab_fecf ecf ON ecf.cod_fcontribuinte = %1.cod_fcontribuinte"
               " AND ecf.cod_festabelecimento = %1.cod_festabelecimento AND ecf.cod_fecf = %2"
               " AND (%3 BETWEEN ecf.dta_registro AND ecf.dta_inativacao"
               " OR (ecf.flg_ativo = 'S' AND %3 >= ecf.dta_registro))")
        .arg(Alias, CampoEcf, Data);
}

// A coupon movement that counts: a value, and a quantity not wholly cancelled (a cancelled
// quantity never filled counts as none).
const QString kMovimentoValido = QStringLiteral(
    " AND me.vlr_item > 0 AND coalesce(me.qtd_item, 0) <> coalesce(me.qtd_item_canc, 0)");

// The ICMS rate of a coupon item as text: the whole rate ("18", "7"), or its hundredths in four
// digits when it has decimals.
const QString kAliquotaItem = QStringLiteral(
    "(CASE WHEN me.alq_icms = trunc(me.alq_icms) THEN trunc(me.alq_icms)::bigint::text"
    " ELSE lpad(trunc(me.alq_icms * 100)::bigint::text, 4, '0') END)");

// The products moved in the period: the document items and, with the ECF option, the coupons.
QString ProdutosMovimentados(const QString& Contribuinte, const QString& Estabelecimento,
                             const QDate& Inicio, const QDate& Fim, bool GerarMovPDV,
                             TTipoBD Tipo) {
    QString s = QStringLiteral("SELECT dfi.cod_fproduto") +
                DocumentosPeriodo(Contribuinte, Estabelecimento, Inicio, Fim, Tipo);
    if (GerarMovPDV)
        s += QStringLiteral(" UNION SELECT me.cod_fproduto FROM tab_fmovto_ecf me") +
             EcfEmUso(QStringLiteral("me"), QStringLiteral("me.num_ecf"),
                      QStringLiteral("me.dta_movto_ecf")) +
             QStringLiteral(
                 " WHERE me.cod_fcontribuinte = %1 AND me.cod_festabelecimento = %2"
                 " AND me.dta_movto_ecf BETWEEN %3 AND %4")
                 .arg(Q(Contribuinte), Q(Estabelecimento), D(Tipo, Inicio), D(Tipo, Fim)) +
             kMovimentoValido;
    return s;
}

}  // namespace

TBlocoSintegra::TBlocoSintegra(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent) {}

TBlocoSintegra::~TBlocoSintegra() = default;

void TBlocoSintegra::CopiarParametros(TBlocoSintegra& Outro) const {
    Outro.CodContribuinte = CodContribuinte;
    Outro.CodEstabelecimento = CodEstabelecimento;
    Outro.DataInicial = DataInicial;
    Outro.DataFinal = DataFinal;
    Outro.TipoEstrutura = TipoEstrutura;
    Outro.TipoNaturezaOperacao = TipoNaturezaOperacao;
    Outro.TipoFinalidade = TipoFinalidade;
    Outro.FlgGerarMovtoECF = FlgGerarMovtoECF;
    Outro.FlgGerarInventario = FlgGerarInventario;
    Outro.Arquivo = Arquivo;
    Outro.PontoProcessamento = PontoProcessamento;
    Outro.PercProcessamento = PercProcessamento;
}

void TBlocoSintegra::Processar() {
    NumLinhasProcessadas = 0;
}

void TBlocoSintegra::AtualizarPontoProcessamento(const QString& Ponto) {
    if (PontoProcessamento != nullptr)
        *PontoProcessamento = Ponto;
    ProcessMessages();
}

void TBlocoSintegra::AtualizarPercentualProcessamento(int Percentual) {
    if (PercProcessamento != nullptr)
        *PercProcessamento = QString::number(Percentual);
    ProcessMessages();
}

void TBlocoSintegra::ProcessMessages() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents();
}

// ---- Record queries ----

QString TBlocoSintegra::SQLRegistroS010(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD,
                                        TTipoProcessamentoSintegra TipoEstrutura,
                                        TTipoNaturezaOperacao TipoNaturezaOperacao,
                                        TTipoFinalidade TipoFinalidade) {
    // The fax is the establishment's own; one without a fax has it as zeros.
    return QStringLiteral(
               "SELECT '10' AS reg, te.cod_festabelecimento AS cnpj,"
               " te.num_ie_estabelecimento AS ie, te.nom_estabelecimento AS nome,"
               " tm.des_municipio AS municipio, te.cod_fuf AS uf, te.end_fax AS fax,"
               " %3 AS dt_ini, %4 AS dt_fin, %5 AS cod_idt_conv, %6 AS cod_idt_nat_oper,"
               " %7 AS cod_fin_arq_mag"
               " FROM tab_festabelecimento te"
               " JOIN tab_fmunicipio tm ON tm.cod_fmunicipio = te.cod_fmunicipio"
               " WHERE te.cod_fcontribuinte = %1 AND te.cod_festabelecimento = %2")
        .arg(Q(CodContribuinte), Q(CodEstabelecimento), D(TipoBD, DataInicial),
             D(TipoBD, DataFinal), TipoEstruturaToString(TipoEstrutura),
             TipoNaturezaOperacaoToString(TipoNaturezaOperacao),
             TipoFinalidadeToString(TipoFinalidade));
}

QString TBlocoSintegra::SQLRegistroS011(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, TTipoBD) {
    return QStringLiteral(
               "SELECT '11' AS reg, te.end_logr_estabelecimento AS \"END\","
               " te.end_num_estabelecimento AS num, te.end_compl_estabelecimento AS compl,"
               " te.end_bairro_estabelecimento AS bairro, te.end_cep AS cep,"
               " te.end_contato AS contato, te.end_fone AS fone"
               " FROM tab_festabelecimento te"
               " WHERE te.cod_fcontribuinte = %1 AND te.cod_festabelecimento = %2")
        .arg(Q(CodContribuinte), Q(CodEstabelecimento));
}

QString TBlocoSintegra::SQLRegistroS050(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD,
                                        TTipoNaturezaOperacao) {
    // An own document cancelled (in time or late), denied or voided: one record per number, its
    // values zero, with its situation's letter; such documents are no document of the period.
    const QString canceladas =
        QStringLiteral(
            "SELECT '50' AS reg, '0' AS cnpj, '              ' AS ie,"
            " max(dfc.dta_docto_fiscal) AS dt_emis_rec, '  ' AS uf, dfc.cod_fmodelo AS cod_mod,"
            " trim(dfc.num_serie) AS ser, %6 AS num_doc, 0 AS cfop, 'P' AS ind_emit,"
            " 0 AS vl_doc, 0 AS vl_bc_icms, 0 AS vl_icms, 0 AS vl_isenta_ntrib, 0 AS vl_outras,"
            " 0 AS aliq_icms, %5 AS cod_sit"
            " FROM tab_fdocto_fiscal dfc"
            " WHERE dfc.cod_fcontribuinte = %1 AND dfc.cod_festabelecimento = %2"
            " AND dfc.dta_docto_fiscal BETWEEN %3 AND %4 AND %5 IN ('S', 'X', '2', '4')"
            " AND dfc.flg_emitente = '0'"
            " GROUP BY dfc.cod_fmodelo, dfc.num_serie, %6, %5")
            .arg(Q(CodContribuinte), Q(CodEstabelecimento), D(TipoBD, DataInicial),
                 D(TipoBD, DataFinal), kSituacao, kNumeroDocumento);
    const QString emitente =
        QStringLiteral("(CASE WHEN dfc.flg_emitente = '0' THEN 'P' ELSE 'T' END)");
    const QString ie =
        QStringLiteral("coalesce(nullif(trim(tp.num_ie_participante), ''), 'ISENTO')");
    const QString aliquota = QStringLiteral("coalesce(dfi.alq_icms, 0)");
    const QString demais =
        QStringLiteral(
            "SELECT '50' AS reg, dfc.cod_fparticipante AS cnpj, %1 AS ie, %2 AS dt_emis_rec,"
            " %7 AS uf, dfc.cod_fmodelo AS cod_mod, trim(dfc.num_serie) AS ser,"
            " %3 AS num_doc, dfi.cod_fcfop AS cfop, %4 AS ind_emit,"
            " sum(coalesce(vc.vlr_contabil, 0)) AS vl_doc,"
            " sum(dfi.vlr_base_calc_icms) AS vl_bc_icms, sum(dfi.vlr_icms) AS vl_icms,"
            " sum(dfi.vlr_icms_isentos) AS vl_isenta_ntrib,"
            " sum(%8) AS vl_outras, %5 AS aliq_icms, %6 AS cod_sit")
            .arg(
                ie, kDataPeriodo, kNumeroDocumento, emitente, aliquota, kSituacao, kUfParticipante,
                OutrasIcmsItem::DoLivro(QStringLiteral("dfi"), QStringLiteral("vc.vlr_contabil"))) +
        DocumentosPeriodo(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD,
                          true) +
        QStringLiteral(
            " GROUP BY dfc.cod_fparticipante, %1, %2, %7, dfc.cod_fmodelo,"
            " dfc.num_serie, %3, dfi.cod_fcfop, %4, %5, %6")
            .arg(ie, kDataPeriodo, kNumeroDocumento, emitente, aliquota, kSituacao,
                 kUfParticipante);
    return QStringLiteral(
               "SELECT reg, cnpj, ie, dt_emis_rec, uf, cod_mod, ser, num_doc, cfop, ind_emit,"
               " vl_doc, vl_bc_icms, vl_icms, vl_isenta_ntrib, vl_outras, aliq_icms, cod_sit"
               " FROM (%1 UNION ALL %2) r"
               " ORDER BY cnpj, dt_emis_rec, cod_mod, ser, num_doc, cfop, aliq_icms")
        .arg(canceladas, demais);
}

QString TBlocoSintegra::SQLRegistroS054(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD,
                                        TTipoNaturezaOperacao) {
    // The item's discount as its accounting value takes it (record 50): its own, or its share of
    // the document's when no item of the document carries one.
    const QString itens =
        QStringLiteral(
            "SELECT '54' AS reg, dfc.cod_fparticipante AS cnpj, dfc.cod_fmodelo AS cod_mod,"
            " trim(dfc.num_serie) AS ser, %1 AS num_doc, dfi.cod_fcfop AS cfop,"
            " dfi.cod_fcst_icms AS cst, dfi.cod_fdocto_fiscal_item AS num_item,"
            " dfi.cod_fproduto AS cod_item, dfi.qtd_item AS qtd,"
            " coalesce(dfi.vlr_item, 0) AS vl_item,"
            " coalesce(dfi.vlr_item, 0) - %2 AS vl_desc, dfi.vlr_base_calc_icms AS vl_bc_icms,"
            " dfi.vlr_base_calc_icms_st AS vl_bc_icms_st, dfi.vlr_ipi AS vl_ipi,"
            " dfi.alq_icms AS aliq_icms, 0 AS acessorio")
            .arg(kNumeroDocumento,
                 ValorContabilItem::MercadoriaLiquida(QStringLiteral("dfi"), QStringLiteral("dfc"),
                                                      QStringLiteral("xp"))) +
        DocumentosPeriodo(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD,
                          false, true);
    // The document's freight, insurance and other expenses as the items 991, 992 and 999, under
    // the CFOP of its first item, so that a document's records 54 add up to its records 50:
    // the items' own amounts when any item carries one, else the document's.
    const QString documentos =
        QStringLiteral(
            "SELECT dfc.cod_fparticipante AS cnpj, dfc.cod_fmodelo AS cod_mod,"
            " trim(dfc.num_serie) AS ser, %1 AS num_doc,"
            " (array_agg(dfi.cod_fcfop ORDER BY dfi.cod_fdocto_fiscal_item))[1] AS cfop,"
            " coalesce(nullif(sum(coalesce(dfi.vlr_frete, 0)), 0), max(dfc.vlr_frete), 0)"
            " AS frete, coalesce(max(dfc.vlr_seguro), 0) AS seguro,"
            " coalesce(nullif(sum(coalesce(dfi.vlr_outras_despesas, 0)), 0),"
            " max(dfc.vlr_outras_despesas), 0) AS outras")
            .arg(kNumeroDocumento) +
        DocumentosPeriodo(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD) +
        QStringLiteral(
            " GROUP BY dfc.cod_fcontribuinte, dfc.cod_festabelecimento, dfc.cod_fdocto_fiscal,"
            " dfc.flg_docto_fiscal, dfc.cod_fparticipante, dfc.cod_fsistema, dfc.chv_escrita,"
            " dfc.cod_fmodelo, dfc.num_serie, dfc.num_docto_fiscal");
    const QString acessorios =
        QStringLiteral(
            "SELECT '54', a.cnpj, a.cod_mod, a.ser, a.num_doc, a.cfop, NULL, v.item, NULL, 0,"
            " v.valor, 0, 0, 0, 0, 0, 1 FROM (") +
        documentos +
        QStringLiteral(
            ") a CROSS JOIN LATERAL (VALUES (991, a.frete), (992, a.seguro), (999, a.outras))"
            " v (item, valor) WHERE v.valor <> 0");
    return QStringLiteral("SELECT * FROM (") + itens + QStringLiteral(" UNION ALL ") + acessorios +
           QStringLiteral(
               ") r ORDER BY cnpj, cod_mod, ser, num_doc, acessorio, cfop, cst, num_item");
}

QString TBlocoSintegra::SQLRegistroS060M(const QString& CodContribuinte,
                                         const QString& CodEstabelecimento,
                                         const QDate& DataMovimento, TTipoBD TipoBD) {
    const QString colunas = QStringLiteral(
        "SELECT '60' AS tipo, 'M' AS sub_tipo, rz.dta_reducaoz,"
        " ecf.num_fab_ecf AS num_serie_fabricacao, rz.num_ecf, ecf.cod_fmodelo, rz.num_coo_ini,"
        " rz.num_coo_fin, rz.num_crz, rz.num_cro, rz.vlr_cancelado, ' ' AS branco, ");
    const QString filtro =
        QStringLiteral(
            " WHERE rz.cod_fcontribuinte = %1 AND rz.cod_festabelecimento = %2"
            " AND rz.dta_reducaoz = %3")
            .arg(Q(CodContribuinte), Q(CodEstabelecimento), D(TipoBD, DataMovimento));
    const QString ecf = EcfEmUso(QStringLiteral("rz"), QStringLiteral("rz.num_ecf"),
                                 QStringLiteral("rz.dta_reducaoz"));
    if (DataMovimento >= QDate(2012, 1, 1))
        return colunas + QStringLiteral("rz.vlr_bruto, rz.vlr_gt_fin FROM tab_freducaoz rz") + ecf +
               filtro + QStringLiteral(" ORDER BY rz.num_ecf, ecf.num_fab_ecf");
    // Earlier reductions: the gross sales come from the day's coupons.
    return colunas +
           QStringLiteral(
               "sum(me.vlr_item) AS vlr_bruto, CASE WHEN coalesce(rz.vlr_gt_fin, 0) <= 0"
               " THEN sum(me.vlr_item) ELSE rz.vlr_gt_fin END AS vlr_gt_fin"
               " FROM tab_freducaoz rz") +
           ecf +
           QStringLiteral(
               " JOIN tab_fmovto_ecf me ON me.cod_fcontribuinte = rz.cod_fcontribuinte"
               " AND me.cod_festabelecimento = rz.cod_festabelecimento"
               " AND me.num_ecf = rz.num_ecf AND me.vlr_item > 0"
               " AND me.dta_movto_ecf = rz.dta_reducaoz") +
           filtro +
           QStringLiteral(
               " GROUP BY rz.dta_reducaoz, ecf.num_fab_ecf, rz.num_ecf,"
               " ecf.cod_fmodelo, rz.num_coo_ini, rz.num_coo_fin, rz.num_crz,"
               " rz.num_cro, rz.vlr_cancelado, rz.vlr_gt_fin"
               " ORDER BY rz.num_ecf, ecf.num_fab_ecf");
}

QString TBlocoSintegra::SQLRegistroS060A(const QString& CodContribuinte,
                                         const QString& CodEstabelecimento,
                                         const QString& NumeroSeriePDV, const QDate& DataMovimento,
                                         double, TTipoBD TipoBD) {
    const QString tributacao = QStringLiteral(
                                   "(CASE WHEN coalesce(me.qtd_cancelado, 0) > 0 THEN 'CANC'"
                                   " WHEN me.flg_ind_trib = 'T' THEN %1 ELSE me.flg_ind_trib END)")
                                   .arg(kAliquotaItem);
    // A row with a cancelled quantity is the day's cancelled total; a coupon cancelled in any
    // other form (flagged, struck by its marker, cancelled by the next operation) is in no
    // total, and the cancelled total is then the reduction's.
    return QStringLiteral(
               "SELECT '60' AS tipo, 'A' AS sub_tipo, me.dta_movto_ecf, me.num_ecf,"
               " ecf.num_fab_ecf AS num_serie_fabricacao, %1 AS tributacao,"
               " sum(me.vlr_item) AS valor, ' ' AS branco"
               " FROM tab_fmovto_ecf me")
               .arg(tributacao) +
           EcfEmUso(QStringLiteral("me"), QStringLiteral("me.num_ecf"),
                    QStringLiteral("me.dta_movto_ecf")) +
           QStringLiteral(
               " WHERE me.cod_fcontribuinte = %2 AND me.cod_festabelecimento = %3"
               " AND me.dta_movto_ecf = %4 AND me.vlr_item > 0"
               " AND ecf.num_fab_ecf = %5"
               " AND (coalesce(me.qtd_cancelado, 0) > 0 OR (true%6))"
               " GROUP BY me.dta_movto_ecf, me.num_ecf, ecf.num_fab_ecf, %1"
               " ORDER BY me.dta_movto_ecf, ecf.num_fab_ecf, %1")
               .arg(tributacao, Q(CodContribuinte), Q(CodEstabelecimento), D(TipoBD, DataMovimento),
                    Q(NumeroSeriePDV), SituacaoCupomSQL::Conta(QStringLiteral("me")));
}

QString TBlocoSintegra::SQLRegistroS060I(const QString& CodContribuinte,
                                         const QString& CodEstabelecimento,
                                         const QString& NumeroSeriePDV, const QDate& DataMovimento,
                                         TTipoBD TipoBD) {
    // The unit value: the value over the quantity, each truncated; a quantity of zero gives
    // none, and the item is left out like any item without a unit value.
    const QString unitario =
        QStringLiteral("trunc(trunc(me.vlr_item, 2) / nullif(trunc(me.qtd_item, 3), 0), 2)");
    const QString tributacao =
        QStringLiteral("(CASE WHEN me.flg_ind_trib = 'T' THEN %1 ELSE me.flg_ind_trib END)")
            .arg(kAliquotaItem);
    return QStringLiteral(
               "SELECT '60' AS tipo, 'I' AS sub_tipo, me.dta_movto_ecf,"
               " ecf.num_fab_ecf AS num_serie_fabricacao, ecf.cod_fmodelo,"
               " me.nr_seq_oper AS num_cupom, 0 AS item, me.cod_fproduto,"
               " trunc(me.qtd_item, 3) AS qtd_item, %1 AS valor_unitario,"
               " CASE WHEN me.flg_ind_trib = 'T' THEN trunc(me.vlr_item, 2) ELSE 0 END"
               " AS vlr_bc_icms, %2 AS tributacao, me.vlr_icms, ' ' AS branco"
               " FROM tab_fmovto_ecf me")
               .arg(unitario, tributacao) +
           EcfEmUso(QStringLiteral("me"), QStringLiteral("me.num_ecf"),
                    QStringLiteral("me.dta_movto_ecf")) +
           QStringLiteral(
               " WHERE me.cod_fcontribuinte = %1 AND me.cod_festabelecimento = %2"
               " AND me.dta_movto_ecf = %3 AND ecf.num_fab_ecf = %4"
               " AND %5 > 0")
               .arg(Q(CodContribuinte), Q(CodEstabelecimento), D(TipoBD, DataMovimento),
                    Q(NumeroSeriePDV), unitario) +
           kMovimentoValido + SituacaoCupomSQL::Conta(QStringLiteral("me")) +
           QStringLiteral(
               " ORDER BY me.dta_movto_ecf, ecf.num_fab_ecf, me.nr_seq_oper,"
               " me.cod_fproduto, me.num_fmovto_ecf");
}

QString TBlocoSintegra::SQLRegistroS074(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QDate& DataInicial,
                                        const QDate& DataFinal, bool GerarMovPDV, TTipoBD TipoBD) {
    return QStringLiteral(
               "SELECT '74' AS reg, inv.dt_inv AS dt_invet, inv.cod_fproduto AS cod_item,"
               " inv.qtd_und_inv AS qtd, inv.vl_item,"
               " CASE coalesce(nullif(inv.ind_prop, ''), '0') WHEN '0' THEN '1' WHEN '1' THEN '2'"
               " WHEN '2' THEN '3' END AS cod_posse, inv.cod_fparticipante AS cnpj,"
               " inv.num_ie_participante AS ie, uf.cod_fuf AS uf, ' ' AS branco"
               " FROM tab_finventario inv"
               " LEFT JOIN tab_fparticipante par ON par.cod_fcontribuinte = inv.cod_fcontribuinte"
               " AND par.cod_fparticipante = inv.cod_fparticipante"
               " LEFT JOIN tab_fuf uf ON uf.cod_uf_ibge::text = substr(par.cod_fmunicipio::text, "
               "1, 2)"
               " WHERE inv.cod_fcontribuinte = %1 AND inv.cod_festabelecimento = %2"
               " AND inv.dt_inv = %3 AND inv.cod_fproduto IN (%4)"
               " ORDER BY inv.cod_fproduto, inv.ind_prop, inv.cod_fparticipante, inv.mot_inv")
        .arg(Q(CodContribuinte), Q(CodEstabelecimento), D(TipoBD, DataFinal),
             ProdutosMovimentados(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                  GerarMovPDV, TipoBD));
}

QString TBlocoSintegra::SQLRegistroS075(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD, bool GerarMovPDV,
                                        bool, TTipoNaturezaOperacao) {
    // Products belong to the taxpayer; a product registered under two activity kinds is
    // listed once.
    return QStringLiteral(
               "SELECT DISTINCT ON (p.cod_fproduto) '75' AS reg, %2 AS dt_ini, %3 AS dt_fin,"
               " p.cod_fproduto AS cod_item, p.cod_fncm AS ncm,"
               " trim(p.des_produto) AS descr_item, p.und_produto AS und_com,"
               " p.alq_ipi AS aliq_ipi, p.alq_icms AS aliq_icms, 0 AS vl_bc_icms_red,"
               " 0 AS vl_bc_icms_st"
               " FROM tab_fproduto p"
               " WHERE p.cod_fcontribuinte = %1 AND p.cod_fproduto IN (%4)"
               " ORDER BY p.cod_fproduto, p.cod_ftipo_ativ_item")
        .arg(Q(CodContribuinte), D(TipoBD, DataInicial), D(TipoBD, DataFinal),
             ProdutosMovimentados(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                  GerarMovPDV, TipoBD));
}

QString TBlocoSintegra::SQLRegistroS090(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento) {
    return QStringLiteral(
               "SELECT '90' AS reg, te.cod_festabelecimento AS cnpj,"
               " te.num_ie_estabelecimento AS ie, '50' AS reg_s050, 0 AS reg_total_s050,"
               " '54' AS reg_s054, 0 AS reg_total_s054, '60' AS reg_s060, 0 AS reg_total_s060,"
               " '74' AS reg_s074, 0 AS reg_total_s074, '75' AS reg_s075, 0 AS reg_total_s075,"
               " '99' AS reg_s099, 0 AS reg_total_s099, ' ' AS branco, 1 AS reg_total_s090"
               " FROM tab_festabelecimento te"
               " WHERE te.cod_fcontribuinte = %1 AND te.cod_festabelecimento = %2")
        .arg(Q(CodContribuinte), Q(CodEstabelecimento));
}

QString TBlocoSintegra::SQLEstabelecimentoMunicipio(const QString& CodContribuinte,
                                                    const QString& CodEstabelecimento) {
    return QStringLiteral(
               "SELECT te.cod_fmunicipio, tm.des_municipio FROM tab_festabelecimento te"
               " LEFT JOIN tab_fmunicipio tm ON tm.cod_fmunicipio = te.cod_fmunicipio"
               " WHERE te.cod_fcontribuinte = %1 AND te.cod_festabelecimento = %2")
        .arg(Q(CodContribuinte), Q(CodEstabelecimento));
}

// ---- Code conversions ----

QString TBlocoSintegra::TipoEstruturaToString(TTipoProcessamentoSintegra Tipo) {
    return TLayOutSintegra::TipoProcessamentoSintegraToString(Tipo);
}

QString TBlocoSintegra::TipoEstruturaToDescricao(TTipoProcessamentoSintegra Tipo) {
    switch (Tipo) {
        case tpsAteConvICMS4001:
            return QStringLiteral(
                "1 - Estrutura Conforme Portaria CAT-32/96 atualizada até portaria CAT-69/01 "
                "(Até Convênio ICMS 40/01)");
        case tpsAteConvICMS14202:
            return QStringLiteral(
                "2 - Estrutura Conforme Portaria CAT-32/96 atualizada até portaria CAT-92/02 "
                "(Até Convênio ICMS 142/02)");
        case tpsAteConvVersaoAtual:
            break;
    }
    return QStringLiteral(
        "3 - Estrutura Conforme Portaria CAT-32/96 na versão atual (Convênio ICMS 57/95 na "
        "versão atual)");
}

QString TBlocoSintegra::TipoNaturezaOperacaoToString(TTipoNaturezaOperacao Tipo) {
    switch (Tipo) {
        case tnoInterestaduaisST:
            return QStringLiteral("1");
        case tnoInterestaduaisComOuSemST:
            return QStringLiteral("2");
        case tnoTodasOperacoes:
            break;
    }
    return QStringLiteral("3");
}

QString TBlocoSintegra::TipoNaturezaOperacaoToDescricao(TTipoNaturezaOperacao Tipo) {
    switch (Tipo) {
        case tnoInterestaduaisST:
            return QStringLiteral(
                "1 - Interestaduais - Somente Operações Sujeitas ao Regime da Substituição "
                "Tributária");
        case tnoInterestaduaisComOuSemST:
            return QStringLiteral(
                "2 - Interestaduais - Operações com ou sem Substituição Tributária");
        case tnoTodasOperacoes:
            break;
    }
    return QStringLiteral("3 - Totalidade das Operações do Informante");
}

QString TBlocoSintegra::TipoFinalidadeToString(TTipoFinalidade Tipo) {
    switch (Tipo) {
        case tfNormal:
            return QStringLiteral("1");
        case tfRetificacaoTotal:
            return QStringLiteral("2");
        case tfRetificacaoAdicional:
            return QStringLiteral("3");
        case tfDesfazimento:
            break;
    }
    return QStringLiteral("5");
}

QString TBlocoSintegra::TipoFinalidadeToDescricao(TTipoFinalidade Tipo) {
    switch (Tipo) {
        case tfNormal:
            return QStringLiteral("1 - Normal");
        case tfRetificacaoTotal:
            return QStringLiteral("2 - Retificação Total do Arquivo");
        case tfRetificacaoAdicional:
            return QStringLiteral("3 - Retificação Adicional do Arquivo");
        case tfDesfazimento:
            break;
    }
    return QStringLiteral("5 - Desfazimento");
}

TTipoProcessamentoSintegra TBlocoSintegra::StringToTipoEstrutura(const QString& Codigo) {
    for (auto t : {tpsAteConvICMS4001, tpsAteConvICMS14202, tpsAteConvVersaoAtual})
        if (TipoEstruturaToString(t) == Codigo)
            return t;
    throw EVorstalAlert(
        QStringLiteral("Código de Identificação da Estrutura do Arquivo > Inválido."));
}

TTipoNaturezaOperacao TBlocoSintegra::StringToTipoNaturezaOperacao(const QString& Codigo) {
    for (auto t : {tnoInterestaduaisST, tnoInterestaduaisComOuSemST, tnoTodasOperacoes})
        if (TipoNaturezaOperacaoToString(t) == Codigo)
            return t;
    throw EVorstalAlert(QStringLiteral("Código de Natureza de Operação > Inválido."));
}

TTipoFinalidade TBlocoSintegra::StringToTipoFinalidade(const QString& Codigo) {
    for (auto t : {tfNormal, tfRetificacaoTotal, tfRetificacaoAdicional, tfDesfazimento})
        if (TipoFinalidadeToString(t) == Codigo)
            return t;
    throw EVorstalAlert(QStringLiteral("Código de Finalidade do Arquivo Magnético > Inválido."));
}
