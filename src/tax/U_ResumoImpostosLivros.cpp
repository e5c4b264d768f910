#include "U_ClientDataSet.h"
#include "U_DataLivroSQL.h"
#include "U_OutrasIcmsItem.h"
#include "U_ResumoImpostos.h"
#include "U_ResumoImpostosSQL.h"
#include "U_SituacaoCupomSQL.h"
#include "U_SituacaoDocumentoSQL.h"
#include "U_ValorContabilItem.h"

using namespace ResumoImpostosSQL;

namespace {

QString N(const QString& Coluna) {
    return QStringLiteral("coalesce(") + Coluna + QStringLiteral(", 0)");
}

// The filters a book's call gives, shared by every branch.
struct TFiltroLivro {
    QString Contribuinte, Estabelecimento, UF, CFOP, Fornecedor, D1, D2;
    int TipoOperacao = 0;
    int TipoAgrup = 0;
    bool Entrada = true;
};

// One branch over the document items: the source, its columns and its condition.
struct TRamoLivro {
    QString Tipo;               // tipoimposto
    bool Fiscal = true;         // fiscal documents (else other documents)
    bool Produto = true;        // joins the product and leaves out service CFOPs
    bool SoDataEntSai = false;  // IPI: the entry/exit date alone
    QString Cod;                // entries: the book column code
    QString Contabil, VlrContabil, VlrOper, Alq, Icms, Ipi, Bc, St, Outras, Isentas;
    QString Condicao;
};

// The documents a book reads (alias D, fiscal or other documents): the period by the book's
// date (DataLivroSQL: an exit of goods by its issue date, any other document by its entry/exit
// date, the document date when there is none), the establishment, the operation's
// kinds and the participant asked; only the documents that count by their situation.
QString DocumentosDoLivro(bool Fiscal, const TFiltroLivro& f) {
    const QString d = Fiscal ? QStringLiteral("dfc") : QStringLiteral("dxc");
    QString s = Fiscal ? DataLivroSQL::Documento(QStringLiteral("dfc"))
                       : QStringLiteral("coalesce(dxc.dta_ent_sai_aquis_serv, dxc.dta_docto_ex)");
    s += QStringLiteral(" between ") + DataTexto(f.D1) + QStringLiteral(" and ") + DataTexto(f.D2) +
         SituacaoDocumentoSQL::Conta(d) + QStringLiteral(" and ") + d +
         QStringLiteral(".cod_fcontribuinte = ") + Lit(f.Contribuinte) + QStringLiteral(" and ") +
         d + QStringLiteral(".cod_festabelecimento = ") + Lit(f.Estabelecimento) +
         QStringLiteral(" and ");
    if (Fiscal)
        s += QStringLiteral("dfc.flg_docto_fiscal in ") + TiposDocto(f.TipoOperacao);
    else
        // Other documents of kind "0" are entries and consumer notes ("1") exits; a telecom,
        // utility (electricity, water, gas) or freight bill is an entry or an exit by its
        // operation: an acquisition when kept without one.
        s += (f.TipoOperacao == 0
                  ? QStringLiteral("(dxc.flg_docto_ex = '0' or (dxc.flg_docto_ex in ('2', '3', "
                                   "'4', '5', '6') and coalesce(dxc.flg_ind_oper, '0') = '0'))")
                  : QStringLiteral("(dxc.flg_docto_ex = '1' or (dxc.flg_docto_ex in ('2', '3', "
                                   "'4', '5', '6') and dxc.flg_ind_oper = '1'))"));
    const bool fornecedor = f.Entrada
                                ? !f.Fornecedor.isEmpty()
                                : !f.Fornecedor.isEmpty() && f.Fornecedor != QLatin1String("0");
    if (fornecedor)
        s += QStringLiteral(" and ") + d + QStringLiteral(".cod_fparticipante = ") +
             Lit(f.Fornecedor);
    return s;
}

// The items of one kind of document of the book (alias I) with their participant, its state
// (none for a foreign participant or one keyed without a municipality, whose documents the book
// still lists) and whether the product is registered (produto_cadastrado): joined here, where the
// planner knows how many items there are, rather than in each branch after conditions it cannot
// estimate.
// A fiscal document's item also carries its accounting value (vlr_contabil_item), of the
// documents the condition ContabilDe selects under the alias "dfc".
QString ItensComCadastros(const QString& I, const QString& Itens, const QString& Municipio,
                          const QString& ContabilDe = QString()) {
    const QString contabil =
        ContabilDe.isEmpty() ? QString() : QStringLiteral(", vc.vlr_contabil as vlr_contabil_item");
    QString s = QStringLiteral(
                    "select %1.*, pa.num_ie_participante, pa.nom_participante, up.cod_fuf, "
                    "pd.cod_fproduto as produto_cadastrado%4 from (%2) %1 join tab_fparticipante "
                    "pa on pa.cod_fcontribuinte = %1.cod_fcontribuinte and pa.cod_fparticipante "
                    "= %1.cod_fparticipante left join tab_fuf up on cast(up.cod_uf_ibge as "
                    "varchar) = substr(cast(%3 as varchar), 1, 2) left join tab_fproduto pd on "
                    "pd.cod_fcontribuinte = %1.cod_fcontribuinte and pd.cod_fproduto = "
                    "%1.cod_fproduto and pd.cod_ftipo_ativ_item = %1.cod_ftipo_ativ_item")
                    .arg(I, Itens, Municipio, contabil);
    if (!ContabilDe.isEmpty())
        s += ValorContabilItem::Juncao(ContabilDe, QStringLiteral("dfc"), I, QStringLiteral("vc"));
    return s;
}

// The items of the book's documents, read once for every branch: "dfi" of the fiscal
// documents, "dxi" of the other documents, each row with the document columns the lines show.
QString ItensDoLivro(const TFiltroLivro& f) {
    const auto colunas = [](const char* Lista) {
        return QString::fromLatin1(Lista).split(QLatin1Char(' '));
    };
    const QString fiscais =
        ItensDoPeriodo(DocumentosFiscais(), QStringLiteral("dfc"), DocumentosDoLivro(true, f),
                       colunas("dta_ent_sai_exec_serv dta_docto_fiscal cod_fmodelo num_serie "
                               "num_docto_fiscal cod_fmunicipio_part vlr_docto_fiscal"),
                       colunas("cod_fproduto cod_ftipo_ativ_item cod_fcfop cod_fcst_icms "
                               "cod_fcst_ipi cod_fdocto_fiscal_item vlr_item "
                               "vlr_base_calc_icms alq_icms vlr_icms "
                               "vlr_icms_outros vlr_icms_isentos vlr_base_calc_icms_st "
                               "alq_icms_st vlr_icms_st alq_fcpst vlr_fcpst vlr_fcpstret "
                               "vlr_base_calc_ipi vlr_ipi"));
    const QString outros =
        ItensDoPeriodo(OutrosDocumentos(), QStringLiteral("dxc"), DocumentosDoLivro(false, f),
                       colunas("dta_ent_sai_aquis_serv dta_docto_ex cod_fmodelo num_serie "
                               "num_docto_ex vlr_docto_ex"),
                       colunas("cod_fproduto cod_ftipo_ativ_item cod_fcfop cod_fcst_icms "
                               "vlr_item vlr_base_calc_icms alq_icms vlr_icms "
                               "vlr_icms_outros_dif vlr_icms_isentos_dif "
                               "vlr_base_calc_icms_st alq_icms_st vlr_icms_st "
                               "cod_fcst_ipi_dif vlr_base_calc_ipi_dif vlr_ipi_dif"));
    return QStringLiteral("with dfi as materialized (") +
           ItensComCadastros(QStringLiteral("dfi"), fiscais,
                             QStringLiteral("dfi.cod_fmunicipio_part"),
                             DocumentosDoLivro(true, f)) +
           QStringLiteral("), dxi as materialized (") +
           ItensComCadastros(QStringLiteral("dxi"), outros, QStringLiteral("pa.cod_fmunicipio")) +
           QStringLiteral(") ");
}

// One branch over the book's items (ItensDoLivro): "dfi" or "dxi" holds the item's columns
// and its document's.
QString Ramo(const TRamoLivro& r, const TFiltroLivro& f) {
    const QString i = r.Fiscal ? QStringLiteral("dfi") : QStringLiteral("dxi");
    const QString entSai = r.Fiscal ? QStringLiteral("dfi.dta_ent_sai_exec_serv")
                                    : QStringLiteral("dxi.dta_ent_sai_aquis_serv");
    const QString dtaDocto =
        r.Fiscal ? QStringLiteral("dfi.dta_docto_fiscal") : QStringLiteral("dxi.dta_docto_ex");
    // A fiscal document by the book's date (an exit of goods by its issue date).
    const QString data =
        r.Fiscal ? (r.SoDataEntSai ? DataLivroSQL::DocumentoSoEntradaSaida(i)
                                   : DataLivroSQL::Documento(i))
                 : (r.SoDataEntSai ? entSai
                                   : QStringLiteral("coalesce(") + entSai + QStringLiteral(", ") +
                                         dtaDocto + QLatin1Char(')'));
    const QString numero =
        r.Fiscal ? QStringLiteral("dfi.num_docto_fiscal") : QStringLiteral("dxi.num_docto_ex");
    // The accounting value: for a service CFOP, that of the item (an other document's: its
    // value).
    const QString vlrContabil = QStringLiteral("case when %1 = '0' then %2 else %3 end")
                                    .arg(PrimeiroCfop(i + QStringLiteral(".cod_fcfop")),
                                         N(r.Fiscal ? QStringLiteral("dfi.vlr_contabil_item")
                                                    : QStringLiteral("dxi.vlr_item")),
                                         r.VlrContabil);
    QString s = QStringLiteral(
                    "select '%1' as tipoimposto, %2 as dta_ent, %3.cod_fmodelo as esp, "
                    "%3.num_serie as ser, %3.cod_fcontribuinte, "
                    "%3.cod_festabelecimento, %4 as numero, %4 as numero_fim, ")
                    .arg(r.Tipo, data, i, numero);
    s += r.Contabil + QStringLiteral(" as contabil, ") + dtaDocto +
         QStringLiteral(" as dta_docto, ") + i +
         QStringLiteral(".cod_fparticipante as cod_emitente, ") + i +
         QStringLiteral(".cod_fuf as uf, ") + vlrContabil + QStringLiteral(" as vlr_contabil, ");
    if (f.Entrada)
        s += N(r.Fiscal ? QStringLiteral("dfi.vlr_docto_fiscal")
                        : QStringLiteral("dxi.vlr_docto_ex")) +
             QStringLiteral(" as vlr_docto, ");
    s += i + QStringLiteral(".cod_fcfop as cfop, ") + r.VlrOper + QStringLiteral(" as vlr_oper, ") +
         r.Alq + QStringLiteral(" as alq_icms, ") + r.Icms + QStringLiteral(" as vlr_icms, ") +
         r.Ipi + QStringLiteral(" as vlr_ipi, ") + r.Outras + QStringLiteral(" as outras, ") +
         r.Isentas + QStringLiteral(" as isentas, coalesce(") + i +
         QStringLiteral(".num_ie_participante, '0') as ie, ") + r.Bc +
         QStringLiteral(" as bc_icms_st, ") + r.St + QStringLiteral(" as vlr_icms_st, ");
    s += f.Entrada ? r.Cod + QStringLiteral(" as cod, ") : QString();
    s += i + QStringLiteral(".nom_participante as participante");
    if (!f.Entrada)
        s += QStringLiteral(", '00' as cod_fsituacao");
    s += QStringLiteral(" from ") + i;
    // The IPI lines take the entry/exit date alone, an exit of goods its issue date (the items
    // hold the period by either date).
    s += QStringLiteral(" where ") + data + QStringLiteral(" between ") + DataTexto(f.D1) +
         QStringLiteral(" and ") + DataTexto(f.D2);
    if (r.Fiscal)
        s += QStringLiteral(" and coalesce(dfi.cod_fcfop, 0) <> 5929");
    if (r.Produto)
        s += QStringLiteral(" and ") + i + QStringLiteral(".produto_cadastrado is not null and ") +
             PrimeiroCfop(i + QStringLiteral(".cod_fcfop")) + QStringLiteral(" <> '0'");
    if (!f.UF.isEmpty())
        s += QStringLiteral(" and ") + i + QStringLiteral(".cod_fuf = ") + Lit(f.UF);
    if (!f.CFOP.isEmpty())
        s += QStringLiteral(" and cast(") + i + QStringLiteral(".cod_fcfop as varchar) = ") +
             Lit(f.CFOP);
    return s + QStringLiteral(" and (") + r.Condicao + QLatin1Char(')');
}

// The accounting value of a fiscal-document item.
QString ContabilFiscal() {
    return N(QStringLiteral("dfi.vlr_contabil_item"));
}

// The part of an other document's item outside the ICMS base, in the column its situation
// gives (OutrasIcmsItem): exempt or not taxed (a reduced base, CST x20, x30, x40, x41, x70) or
// other (x90, ST, deferral, suspension and the rest). An amount stored for the column is taken as
// it is; otherwise the item's value less its base, and for the other column less the exempt too.
QString ForaDaBaseEx(bool Isentas) {
    return OutrasIcmsItem::OutroDocumento(QStringLiteral("dxi"), Isentas);
}

QString ContabilEx() {
    return OutrasIcmsItem::ContabilOutroDocumento(QStringLiteral("dxi"));
}

QString AlqSeBase(const QString& i, const QString& Base, const QString& Aliquota) {
    return QStringLiteral("case when %1 > 0 then %2.%3 else 0 end")
        .arg(N(i + QLatin1Char('.') + Base), i, Aliquota);
}

// The ICMS, ICMS ST, FCP ST and IPI branches shared by both books; the ICMS branches differ.
// Their goods lines carry no accounting value: the item's ST, FCP-ST and IPI are in that of its
// ICMS line, which every item with any of them has (their amounts are under its "Outras"). Each
// tax is on its own line only: the ST base and tax on the ST line (never repeated on the ICMS or
// FCP-ST line), the FCP-ST on its line when the item has any.
QVector<TRamoLivro> RamosSubstituicaoIpi(const TFiltroLivro& f) {
    const QString zero = QStringLiteral("0");
    const QString codSt = QStringLiteral("case when dfi.cod_fcst_icms = '060' then 4 else 1 end");
    QVector<TRamoLivro> r;
    r.append({QStringLiteral("ICMS ST"), true, true, false, codSt,
              N(QStringLiteral("dfi.vlr_item")), zero,
              N(QStringLiteral("dfi.vlr_base_calc_icms_st")),
              AlqSeBase(QStringLiteral("dfi"), QStringLiteral("vlr_base_calc_icms_st"),
                        QStringLiteral("alq_icms_st")),
              N(QStringLiteral("dfi.vlr_icms_st")), zero,
              N(QStringLiteral("dfi.vlr_base_calc_icms_st")), N(QStringLiteral("dfi.vlr_icms_st")),
              zero, zero, N(QStringLiteral("dfi.vlr_icms_st")) + QStringLiteral(" > 0")});
    r.append(
        {QStringLiteral("ICMS ST"), false, true, false, QStringLiteral("1"),
         N(QStringLiteral("dxi.vlr_item")), zero, N(QStringLiteral("dxi.vlr_base_calc_icms_st")),
         AlqSeBase(QStringLiteral("dxi"), QStringLiteral("vlr_base_calc_icms_st"),
                   QStringLiteral("alq_icms_st")),
         N(QStringLiteral("dxi.vlr_icms_st")), zero, N(QStringLiteral("dxi.vlr_base_calc_icms_st")),
         N(QStringLiteral("dxi.vlr_icms_st")), QStringLiteral("0.00"), QStringLiteral("0.00"),
         N(QStringLiteral("dxi.vlr_icms_st")) + QStringLiteral(" > 0")});
    if (f.Entrada)
        r.append({QStringLiteral("FCP ST"), true, true, false, codSt,
                  N(QStringLiteral("dfi.vlr_item")), zero,
                  N(QStringLiteral("dfi.vlr_base_calc_icms_st")),
                  AlqSeBase(QStringLiteral("dfi"), QStringLiteral("vlr_base_calc_icms_st"),
                            QStringLiteral("alq_fcpst")),
                  N(QStringLiteral("dfi.vlr_fcpst")), zero, zero, zero, zero, zero,
                  N(QStringLiteral("dfi.vlr_fcpst")) + QStringLiteral(" > 0")});
    r.append({QStringLiteral("IPI"), true, false, true,
              QStringLiteral("case when dfi.cod_fcst_ipi = '49' then 4 else 1 end"), zero, zero,
              N(QStringLiteral("dfi.vlr_base_calc_ipi")), zero, zero,
              N(QStringLiteral("dfi.vlr_ipi")), zero, zero, zero, zero,
              N(QStringLiteral("dfi.vlr_ipi")) + QStringLiteral(" > 0")});
    r.append({QStringLiteral("IPI"), false, false, true,
              QStringLiteral("case when dxi.cod_fcst_ipi_dif = '49' then 4 else 1 end"), zero, zero,
              N(QStringLiteral("dxi.vlr_base_calc_ipi_dif")), zero, zero,
              N(QStringLiteral("dxi.vlr_ipi_dif")), zero, zero, zero, zero,
              N(QStringLiteral("dxi.vlr_ipi_dif")) + QStringLiteral(" > 0")});
    return r;
}

QString Uniao(const QVector<TRamoLivro>& Ramos, const TFiltroLivro& f) {
    QStringList partes;
    for (const TRamoLivro& r : Ramos)
        partes << Ramo(r, f);
    return partes.join(QStringLiteral(" union all "));
}

// The coupon items of the exit book: the ECF items within a Z reduction and the CF-e SAT
// items, those that count by the coupons' one rule, each by its value net of its cancelled part,
// of an equipment in use on their day as the ICMS coupon record and the ICMS ledger take them.
// Neither takes the participant filter; the ECF items take no optional filter.
QString RamosCupons(const TFiltroLivro& f) {
    const QString comum = QStringLiteral(
        " join tab_festabelecimento E on E.cod_fcontribuinte = ecf.cod_fcontribuinte and "
        "E.cod_festabelecimento = ecf.cod_festabelecimento join tab_fproduto pd on "
        "pd.cod_fcontribuinte = ecf.cod_fcontribuinte and pd.cod_fproduto = ecf.cod_fproduto "
        "and pd.cod_ftipo_ativ_item = ecf.cod_ftipo_ativ_item join tab_fuf up on "
        "cast(up.cod_uf_ibge as varchar) = substr(cast(E.cod_fmunicipio as varchar), 1, 2)");
    const QString filtro =
        QStringLiteral(
            " where ecf.dta_movto_ecf between %1 and %2 and ecf.cod_fcontribuinte = "
            "%3 and ecf.cod_festabelecimento = %4")
            .arg(DataTexto(f.D1), DataTexto(f.D2), Lit(f.Contribuinte), Lit(f.Estabelecimento)) +
        SituacaoCupomSQL::Conta(QStringLiteral("ecf")) +
        SituacaoCupomSQL::EquipamentoEmUso(QStringLiteral("ecf"), true, true);
    const QString valores = QStringLiteral(
        "coalesce(ecf.vlr_item, 0) - coalesce(ecf.vlr_cancelado, 0) as contabil, "
        "ecf.dta_movto_ecf as dta_docto, %1 as cod_emitente, up.cod_fuf as uf, "
        "coalesce(ecf.vlr_item, 0) - coalesce(ecf.vlr_cancelado, 0) + coalesce(ecf.vlr_icms_st, "
        "0) as vlr_contabil, ecf.cod_fcfop as cfop, coalesce(ecf.vlr_item, 0) - "
        "coalesce(ecf.vlr_cancelado, 0) as vlr_oper, "
        "ecf.alq_icms as alq_icms, coalesce(ecf.vlr_icms, 0) as vlr_icms, 0 as vlr_ipi, 0.00 as "
        "outras, 0.00 as isentas, cast(ecf.num_ecf as varchar) as ie, 0.00 as bc_icms_st, "
        "coalesce(ecf.vlr_icms_st, 0) as vlr_icms_st, %2 as participante, "
        "coalesce(ecf.cod_fsituacao, '00') as cod_fsituacao from tab_fmovto_ecf ecf");
    QString ecf =
        QStringLiteral(
            "select 'ICMS ECF' as tipoimposto, ecf.dta_movto_ecf as dta_ent, "
            "coalesce(pdv.cod_fmodelo, '2D') as esp, cast('' as varchar) as ser, "
            "ecf.cod_fcontribuinte, ecf.cod_festabelecimento, rz.num_coo_ini as numero, "
            "rz.num_coo_fin as numero_fim, ") +
        valores.arg(QStringLiteral("cast(rz.mapa_id as varchar)"),
                    QStringLiteral("pdv.num_fab_ecf")) +
        comum +
        QStringLiteral(
            " join tab_freducaoz rz on rz.cod_fcontribuinte = ecf.cod_fcontribuinte and "
            "rz.cod_festabelecimento = ecf.cod_festabelecimento and rz.num_ecf = ecf.num_ecf and "
            "rz.dta_reducaoz = ecf.dta_movto_ecf and (case when ecf.nr_seq_oper ~ "
            "'^[0-9]{1,18}$' then cast(ecf.nr_seq_oper as numeric) end) between rz.num_coo_ini "
            "and rz.num_coo_fin left join lateral (select u.cod_fmodelo, u.num_fab_ecf from "
            "tab_fecf u where u.cod_fcontribuinte = ecf.cod_fcontribuinte and "
            "u.cod_festabelecimento = ecf.cod_festabelecimento and u.cod_fecf = ecf.num_ecf and "
            "u.dta_registro <= rz.dta_reducaoz order by u.dta_registro desc limit 1) pdv on true") +
        filtro + QStringLiteral(" and ") + PrimeiroCfop(QStringLiteral("ecf.cod_fcfop")) +
        QStringLiteral(" <> '0'");
    // The CF-e number: the coupon number the XML import keeps (nr_seq_oper, as the EFD and
    // SINTEGRA read it), else the one an integration file gave.
    const QString cfe =
        QStringLiteral("coalesce(nullif(trim(ecf.nr_seq_oper), ''), trim(ecf.num_cupom))");
    QString sat =
        QStringLiteral(
            "select 'ICMS SAT' as tipoimposto, ecf.dta_movto_ecf as dta_ent, "
            "cast('59' as varchar) as esp, cast('' as varchar) as ser, "
            "ecf.cod_fcontribuinte, ecf.cod_festabelecimento, case when %1 ~ '^[0-9]{1,18}$' "
            "then cast(%1 as numeric) else 0 end as numero, case when %1 ~ '^[0-9]{1,18}$' "
            "then cast(%1 as numeric) else 0 end as numero_fim, ")
            .arg(cfe) +
        valores.arg(QStringLiteral("cast('' as varchar)"), QStringLiteral("cast('' as varchar)")) +
        comum + filtro + QStringLiteral(" and length(ecf.chv_cfe) > 0");
    if (!f.UF.isEmpty())
        sat += QStringLiteral(" and up.COD_FUF = ") + Lit(f.UF);
    if (!f.CFOP.isEmpty())
        sat += QStringLiteral(" and cast(ecf.cod_fcfop as varchar) = ") + Lit(f.CFOP);
    return ecf + QStringLiteral(" union all ") + sat;
}

// The book lines: the union grouped, each line with its own part of its document's
// accounting value. A line of the ST, FCP-ST or IPI of a document's CFOP and rate whose value
// repeats that of the document's own line of the same CFOP and rate (an item whose value every
// tax kind carries, as a service's) shows none, so that the value counts once. Two documents
// are told apart by their participant and dates as well as by their number.
QString Linhas(const QString& Uniao, const TFiltroLivro& f) {
    const QString cod = f.Entrada ? QStringLiteral("cod, ") : QString();
    const QString outroTributo = QStringLiteral("tipoimposto in ('ICMS ST', 'FCP ST', 'IPI')");
    const auto propria = [&](const QString& Coluna) {
        return QStringLiteral(
                   "case when %2 and sum(%1) = max(case when not (%2) then sum(%1) end) over "
                   "(partition by dta_ent, esp, ser, cod_fcontribuinte, cod_festabelecimento, "
                   "numero, numero_fim, dta_docto, cod_emitente, cfop, alq_icms) then 0 else "
                   "sum(%1) end")
            .arg(Coluna, outroTributo);
    };
    QString vlrContabil = propria(QStringLiteral("vlr_contabil"));
    // By state the accounting value is the documents' and coupons' alone: the ST, FCP-ST and
    // IPI lines, whose own value is already in it, carry none.
    if (f.TipoAgrup == 2 || f.TipoAgrup == 3)
        vlrContabil = QStringLiteral("case when not (") + outroTributo + QStringLiteral(") then ") +
                      vlrContabil + QStringLiteral(" else 0 end");
    QString s = QStringLiteral(
                    "select tipoimposto, dta_ent, esp, ser, cod_fcontribuinte, "
                    "cod_festabelecimento, numero, numero_fim, ") +
                propria(QStringLiteral("contabil")) +
                QStringLiteral(" as contabil, dta_docto, cod_emitente, uf, ") + vlrContabil +
                QStringLiteral(" as vlr_contabil, ");
    if (f.Entrada)
        s += QStringLiteral("max(vlr_docto) as VLR_DOCTO_FISCAL, ");
    s += QStringLiteral(
        "cfop, sum(vlr_oper) as vlr_oper, alq_icms as alq_imposto, sum(coalesce(vlr_icms, 0)) as "
        "imposto, sum(coalesce(vlr_ipi, 0)) as imposto_ipi, sum(coalesce(outras, 0)) as outras, "
        "sum(coalesce(isentas, 0)) as isentos, ie, sum(coalesce(bc_icms_st, 0)) as bc_icms_st, "
        "sum(coalesce(vlr_icms_st, 0)) as icms_st, ");
    s += f.Entrada ? QStringLiteral("cod, participante")
                   : QStringLiteral("participante, cod_fsituacao");
    s += QStringLiteral(" from (") + Uniao +
         QStringLiteral(
             ") l group by tipoimposto, dta_ent, esp, ser, cod_fcontribuinte, "
             "cod_festabelecimento, numero, numero_fim, dta_docto, cod_emitente, uf, "
             "cfop, alq_icms, ie, participante, ") +
         (f.Entrada ? QStringLiteral("cod") : QStringLiteral("cod_fsituacao")) +
         QStringLiteral(" order by dta_ent, numero, cod_emitente, cfop, tipoimposto, ") + cod +
         QStringLiteral("alq_icms");
    return s;
}

// The lines of each tax among the book lines (alias x): the ICMS (invoices, other documents,
// coupons), the FCP ST and the IPI. The ST is read from its own columns (bc_icms_st,
// icms_st), which the ST lines and the coupons' lines fill, each ST once.
const char* const kLinhaIcms = "x.tipoimposto in ('ICMS', 'ICMS ECF', 'ICMS SAT')";
const char* const kLinhaFcpSt = "x.tipoimposto = 'FCP ST'";
const char* const kLinhaIpi = "x.tipoimposto = 'IPI'";

// The base and the tax of each tax apart, summed over the lines of a group, so that a summary's
// totals never add one tax's base or tax to another's.
QString PorImposto() {
    const auto soma = [](const char* Linha, const char* Coluna, const char* Nome) {
        return QStringLiteral("sum(case when %1 then x.%2 else 0 end) as %3")
            .arg(QLatin1String(Linha), QLatin1String(Coluna), QLatin1String(Nome));
    };
    return QStringList{
        soma(kLinhaIcms, "vlr_oper", "BASE_ICMS"),      soma(kLinhaIcms, "imposto", "VLR_ICMS"),
        QStringLiteral("sum(x.bc_icms_st) as BASE_ST"), QStringLiteral("sum(x.icms_st) as VLR_ST"),
        soma(kLinhaFcpSt, "vlr_oper", "BASE_FCPST"),    soma(kLinhaFcpSt, "imposto", "VLR_FCPST"),
        soma(kLinhaIpi, "vlr_oper", "BASE_IPI")}
        .join(QStringLiteral(", "));
}

// The wrapper of a grouping around the book lines.
QString Agrupar(const QString& Linhas, const TFiltroLivro& f) {
    const QString cod = f.Entrada ? QStringLiteral("x.cod, ") : QString();
    // Both books sum the lines' accounting values (the exit book's "contabil" is the goods'
    // gross value).
    const QString contabil = QStringLiteral("x.vlr_contabil");
    const QString de = QStringLiteral(" from (") + Linhas + QStringLiteral(") x");
    switch (f.TipoAgrup) {
        case 0: {
            const QString ordem =
                QStringLiteral("x.dta_ent, x.numero, x.cod_emitente, x.cfop, x.tipoimposto, ") +
                cod + QStringLiteral("x.alq_imposto");
            return QStringLiteral(
                       "select x.*, lag(x.dta_ent, 1, to_date('30/12/1899', 'DD/MM/YYYY')) over "
                       "w as dta_ent_anterior, lag(x.numero, 1, -1) over w as numero_anterior, "
                       "lag(x.cfop, 1, -1) over w as cfop_anterior, lead(x.dta_ent, 1, "
                       "to_date('30/12/1899', 'DD/MM/YYYY')) over w as proxima_dta_ent, "
                       "lead(x.numero, 1, -1) over w as proximo_numero, lead(x.cfop, 1, -1) "
                       "over w as proximo_cfop") +
                   de + QStringLiteral(" window w as (order by ") + ordem +
                   QStringLiteral(") order by ") + ordem;
        }
        case 1:
            return QStringLiteral("select sum(") + contabil +
                   QStringLiteral(") as vlr_contabil, x.cfop, ") + cod +
                   QStringLiteral(
                       "x.tipoimposto, sum(x.vlr_oper) as vlr_oper, x.alq_imposto, "
                       "sum(x.imposto) as imposto, sum(x.imposto_ipi) as imposto_ipi, "
                       "sum(x.isentos) as isentos, sum(x.outras) as outras, ") +
                   PorImposto() + de + QStringLiteral(" group by x.cfop, x.tipoimposto, ") + cod +
                   QStringLiteral("x.alq_imposto order by x.cfop, x.tipoimposto, ") + cod +
                   QStringLiteral("x.alq_imposto");
        case 2:
        case 3:
            // Each tax in its own columns: "Base de Cálculo" and "Imposto" the ICMS alone.
            return QStringLiteral("select x.uf as UF, sum(") + contabil +
                   QStringLiteral(
                       ") as VLR_CONTABIL, sum(case when %1 then x.vlr_oper else 0 end) as "
                       "VLR_OPER, sum(x.outras) as OUTRAS, sum(case when %1 then x.imposto else 0 "
                       "end) as IMPOSTO, sum(x.imposto_ipi) as IMPOSTO_IPI, sum(x.icms_st) as "
                       "IMPOSTO_ST, ")
                       .arg(QLatin1String(kLinhaIcms)) +
                   PorImposto() + de + QStringLiteral(" group by x.uf order by x.uf");
        case 4:
            return QStringLiteral("select sum(x.vlr_oper) as vlr_oper, x.tipoimposto, ") + cod +
                   QStringLiteral(
                       "x.alq_imposto, sum(x.imposto) as imposto, sum(x.imposto_ipi) "
                       "as imposto_ipi, ") +
                   PorImposto() + de +
                   QStringLiteral(
                       " where x.vlr_oper > 0 or x.alq_imposto > 0 or x.imposto > 0 "
                       "or x.imposto_ipi > 0 group by x.tipoimposto, ") +
                   cod + QStringLiteral("x.alq_imposto order by x.tipoimposto, x.alq_imposto");
        default:
            return QString();
    }
}

TFiltroLivro Filtro(bool Entrada, const QString& CodContribuinte, const QString& CodEstabelecimento,
                    const QString& UF, const QString& CFOP, const QString& Fornecedor,
                    const QString& D1, const QString& D2, int TipoOperacao, int TipoAgrup) {
    TFiltroLivro f;
    f.Entrada = Entrada;
    f.Contribuinte = CodContribuinte;
    f.Estabelecimento = CodEstabelecimento;
    f.UF = UF;
    f.CFOP = CFOP;
    f.Fornecedor = Fornecedor;
    f.D1 = D1;
    f.D2 = D2;
    f.TipoOperacao = TipoOperacao;
    f.TipoAgrup = TipoAgrup;
    return f;
}

}  // namespace

QString TResumoImpostos::PegarSQLPrincipalEntrada(const QString& CodContribuinte,
                                                  const QString& CodEstabelecimento,
                                                  const QString& UF, const QString& CFOP,
                                                  const QString& Fornecedor, const QString& D1,
                                                  const QString& D2, int TipoOperacao,
                                                  int TipoAgrup, int /*TipoAtiv*/) const {
    const TFiltroLivro f = Filtro(true, CodContribuinte, CodEstabelecimento, UF, CFOP, Fornecedor,
                                  D1, D2, TipoOperacao, TipoAgrup);
    const QString zero = QStringLiteral("0");
    const QString item = N(QStringLiteral("dfi.vlr_item"));
    const QString base = N(QStringLiteral("dfi.vlr_base_calc_icms"));
    const QString alq = AlqSeBase(QStringLiteral("dfi"), QStringLiteral("vlr_base_calc_icms"),
                                  QStringLiteral("alq_icms"));
    const QString alqEx = AlqSeBase(QStringLiteral("dxi"), QStringLiteral("vlr_base_calc_icms"),
                                    QStringLiteral("alq_icms"));
    // An item's accounting value is on the first of its lines with credit, exempt and other
    // (codes 1, 2, 3): the others carry none, so that each item counts once in the sums.
    const auto soSem = [](const QString& Contabil, const QStringList& Anteriores) {
        return QStringLiteral("case when ") + Anteriores.join(QStringLiteral(" > 0 or ")) +
               QStringLiteral(" > 0 then 0 else ") + Contabil + QStringLiteral(" end");
    };
    const QString icms = N(QStringLiteral("dfi.vlr_icms"));
    const QString isentos = N(QStringLiteral("dfi.vlr_icms_isentos"));
    const QString icmsEx = N(QStringLiteral("dxi.vlr_icms"));
    const QString outras =
        OutrasIcmsItem::DoLivro(QStringLiteral("dfi"), QStringLiteral("dfi.vlr_contabil_item"));
    QVector<TRamoLivro> ramos;
    // The credit line: an item with ICMS, or with a base at a rate of 0 %.
    const QString comBase =
        QLatin1Char('(') + icms + QStringLiteral(" + ") + base + QLatin1Char(')');
    ramos.append({QStringLiteral("ICMS"), true, true, false, QStringLiteral("1"), item,
                  ContabilFiscal(), base, alq, icms, zero, zero, zero, zero, zero,
                  comBase + QStringLiteral(" > 0")});
    ramos.append({QStringLiteral("ICMS"), true, true, false, QStringLiteral("2"), isentos,
                  soSem(ContabilFiscal(), {comBase}), zero, zero, zero, zero, zero, zero, zero,
                  isentos, isentos + QStringLiteral(" > 0")});
    ramos.append({QStringLiteral("ICMS"), true, true, false, QStringLiteral("3"), item,
                  soSem(ContabilFiscal(), {comBase, isentos}), zero, alq, zero, zero, zero, zero,
                  outras, zero, outras + QStringLiteral(" > 0")});
    ramos.append({QStringLiteral("ICMS"), false, true, false, QStringLiteral("1"),
                  N(QStringLiteral("dxi.vlr_item")), ContabilEx(),
                  N(QStringLiteral("dxi.vlr_base_calc_icms")), alqEx, icmsEx, zero, zero, zero,
                  QStringLiteral("0.00"), QStringLiteral("0.00"), icmsEx + QStringLiteral(" > 0")});
    ramos.append({QStringLiteral("ICMS"), false, true, false, QStringLiteral("2"),
                  ForaDaBaseEx(true), soSem(ContabilEx(), {icmsEx}), zero, zero, zero, zero, zero,
                  zero, QStringLiteral("0.00"), ForaDaBaseEx(true),
                  ForaDaBaseEx(true) + QStringLiteral(" > 0")});
    ramos.append({QStringLiteral("ICMS"), false, true, false, QStringLiteral("3"),
                  N(QStringLiteral("dxi.vlr_item")),
                  soSem(ContabilEx(), {icmsEx, ForaDaBaseEx(true)}), zero, zero, zero, zero, zero,
                  zero, ForaDaBaseEx(false), QStringLiteral("0.00"),
                  ForaDaBaseEx(false) + QStringLiteral(" > 0")});
    ramos += RamosSubstituicaoIpi(f);
    return Linhas(ItensDoLivro(f) + Uniao(ramos, f), f);
}

QString TResumoImpostos::PegarSQLPrincipalSaida(const QString& CodContribuinte,
                                                const QString& CodEstabelecimento,
                                                const QString& UF, const QString& CFOP,
                                                const QString& Fornecedor, const QString& D1,
                                                const QString& D2, int TipoOperacao, int TipoAgrup,
                                                int /*TipoAtiv*/) const {
    const TFiltroLivro f = Filtro(false, CodContribuinte, CodEstabelecimento, UF, CFOP, Fornecedor,
                                  D1, D2, TipoOperacao, TipoAgrup);
    const QString zero = QStringLiteral("0");
    const QString outras =
        OutrasIcmsItem::DoLivro(QStringLiteral("dfi"), QStringLiteral("dfi.vlr_contabil_item"));
    QVector<TRamoLivro> ramos;
    ramos.append({QStringLiteral("ICMS"), true, true, false, QString(),
                  N(QStringLiteral("dfi.vlr_item")), ContabilFiscal(),
                  N(QStringLiteral("dfi.vlr_base_calc_icms")),
                  AlqSeBase(QStringLiteral("dfi"), QStringLiteral("vlr_base_calc_icms"),
                            QStringLiteral("alq_icms")),
                  N(QStringLiteral("dfi.vlr_icms")), zero, zero, zero, outras,
                  N(QStringLiteral("dfi.vlr_icms_isentos")),
                  N(QStringLiteral("dfi.vlr_icms")) + QStringLiteral(" > 0 or ") +
                      N(QStringLiteral("dfi.vlr_base_calc_icms")) + QStringLiteral(" > 0 or ") +
                      outras + QStringLiteral(" > 0 or ") +
                      N(QStringLiteral("dfi.vlr_icms_isentos")) + QStringLiteral(" > 0")});
    ramos.append(
        {QStringLiteral("ICMS"), false, true, false, QString(), N(QStringLiteral("dxi.vlr_item")),
         ContabilEx(), N(QStringLiteral("dxi.vlr_base_calc_icms")),
         AlqSeBase(QStringLiteral("dxi"), QStringLiteral("vlr_base_calc_icms"),
                   QStringLiteral("alq_icms")),
         N(QStringLiteral("dxi.vlr_icms")), zero, zero, zero, ForaDaBaseEx(false),
         ForaDaBaseEx(true),
         N(QStringLiteral("dxi.vlr_icms")) + QStringLiteral(" > 0 or ") + ForaDaBaseEx(false) +
             QStringLiteral(" > 0 or ") + ForaDaBaseEx(true) + QStringLiteral(" > 0")});
    QVector<TRamoLivro> outros = RamosSubstituicaoIpi(f);
    // Union order: ICMS, ICMS ST, the coupons, then IPI.
    QString uniao = ItensDoLivro(f) + Uniao(ramos, f) + QStringLiteral(" union all ") +
                    Uniao(outros.mid(0, 2), f) + QStringLiteral(" union all ") + RamosCupons(f) +
                    QStringLiteral(" union all ") + Uniao(outros.mid(2), f);
    return Linhas(uniao, f);
}

#define LEDRAVON_LIVRO(Nome, Principal)                                                          \
    QString TResumoImpostos::SQL##Nome(                                                          \
        const QString& CodContribuinte, const QString& CodEstabelecimento, const QDate&,         \
        const QDate&, int TipoOperacao, bool, int TipoAgrup, const QString& UF,                  \
        const QString& CFOP, const QString& Fornecedor, const QString& D1, const QString& D2,    \
        int TipoAtiv, int, int, bool) const {                                                    \
        const QString linhas = Principal(CodContribuinte, CodEstabelecimento, UF, CFOP,          \
                                         Fornecedor, D1, D2, TipoOperacao, TipoAgrup, TipoAtiv); \
        TFiltroLivro f;                                                                          \
        f.Entrada = QLatin1String(#Principal) == QLatin1String("PegarSQLPrincipalEntrada");      \
        f.TipoAgrup = TipoAgrup;                                                                 \
        return Agrupar(linhas, f);                                                               \
    }                                                                                            \
    void TResumoImpostos::Carregar##Nome(                                                        \
        TClientDataSet* DataSet, const QString& CodContribuinte,                                 \
        const QString& CodEstabelecimento, const QDate& DtaInicial, const QDate& DtaFinal,       \
        int TipoOperacao, bool FlgListarServicos, int TipoAgrup, const QString& UF,              \
        const QString& CFOP, const QString& Fornecedor, const QString& D1, const QString& D2,    \
        int TipoAtiv, int FolhaIni, int TipoImposto, bool Cab) {                                 \
        Abrir(SQL##Nome(CodContribuinte, CodEstabelecimento, DtaInicial, DtaFinal, TipoOperacao, \
                        FlgListarServicos, TipoAgrup, UF, CFOP, Fornecedor, D1, D2, TipoAtiv,    \
                        FolhaIni, TipoImposto, Cab),                                             \
              DataSet);                                                                          \
    }

LEDRAVON_LIVRO(LivroRegEnt, PegarSQLPrincipalEntrada)
LEDRAVON_LIVRO(LivroRegSai, PegarSQLPrincipalSaida)
