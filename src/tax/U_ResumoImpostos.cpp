/*
 * Builds the analytic base of the tax summaries, a row per item with its ICMS, IPI, PIS and COFINS
 * figures, by joining branches for fiscal documents, other documents and coupons with union all.
 * The branches are matched by column position, so a column added, moved or dropped in one must
 * change likewise in the others. The public methods turn the dates into literals of the connected
 * database and join the branches' text. Opening a query is a separate step, done by Abrir, which
 * fills the caller's dataset.
 */
#include "U_ResumoImpostos.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DataLivroSQL.h"
#include "U_ResumoImpostosSQL.h"
#include "U_SemJit.h"
#include "U_SituacaoCupomSQL.h"
#include "U_ValorContabilItem.h"

using namespace ResumoImpostosSQL;

namespace {

// Which source a branch of the analytic base reads.
enum class TFonteBase { DocFiscal, DocEx };

// An empty establishment adds no condition, so the query covers all of the taxpayer's
// establishments. Otherwise the text opens with "and", so it has to follow an existing condition.
QString FiltroEstabelecimentoBase(const QString& Alias, const QString& CodEstabelecimento) {
    if (CodEstabelecimento.isEmpty())
        return QString();
    return QStringLiteral(" and ") + Alias + QStringLiteral(".cod_festabelecimento = ") +
           Lit(CodEstabelecimento);
}

// One document branch of the analytic base; `Exercicio` > 0 (with `ComParametro`) adds the
// join with the CFOP's accounting parameters and drops the FCP columns.
QString RamoDocumentoBase(TFonteBase Fonte, const QString& CodContribuinte,
                          const QString& CodEstabelecimento, const QString& Inicio,
                          const QString& Fim, bool FlgListarServicos, bool ComParametro,
                          int Exercicio) {
    // Everything that differs between the two sources hangs on this flag. The items take the alias
    // dfi or dxi and the documents dfc or dxc, and the fragments below are written for either.
    const bool fiscal = Fonte == TFonteBase::DocFiscal;
    const QString i = fiscal ? QStringLiteral("dfi") : QStringLiteral("dxi");
    const QString d = fiscal ? QStringLiteral("dfc") : QStringLiteral("dxc");
    // The documents' date as the books take it, under the documents' alias (d) and under the
    // items' (i).
    const auto dataDe = [fiscal](const QString& Alias) {
        return fiscal ? DataLivroSQL::Documento(Alias)
                      : QStringLiteral("coalesce(%1.dta_ent_sai_aquis_serv, %1.dta_docto_ex)")
                            .arg(Alias);
    };
    // The outer select sees the documents' columns through the items' sub-select, hence the item
    // alias here; the period filter, applied to the documents themselves, uses d instead.
    const QString data = dataDe(i);
    // '0' marks an entry and '1' an exit. A fiscal document needs both signs of an entry, a CFOP
    // starting with 0 to 3 and kind 0 or 2: CFOP 1102 under kind 2 gives '0', but under kind 1 it
    // gives '1'. Other documents are judged by the CFOP alone.
    const QString entrada =
        fiscal ? QStringLiteral(
                     "case when %1 in ('0', '1', '2', '3') and dfi.flg_docto_fiscal "
                     "in ('0', '2') then '0' else '1' end")
                     .arg(PrimeiroCfop(QStringLiteral("dfi.cod_fcfop")))
               : QStringLiteral("case when %1 in ('0', '1', '2', '3') then '0' else '1' end")
                     .arg(PrimeiroCfop(QStringLiteral("dxi.cod_fcfop")));
    QString s = QStringLiteral("select '%1' as Origem, %2 as TipoOperacao, ")
                    .arg(fiscal ? QStringLiteral("DocFiscal") : QStringLiteral("DocEx"), entrada);
    // Columns that both sources hold under the same name. They keep the order used by RamoECFBase,
    // as the union pairs them by position.
    s += QStringLiteral(
             "%1.COD_FCONTRIBUINTE, %1.COD_FESTABELECIMENTO, up.COD_FUF, %1.COD_FPRODUTO, "
             "%1.COD_FTIPO_ATIV_ITEM, pd.COD_FNCM, %1.DES_COMPLEMENTAR, %1.VLR_ITEM, "
             "%1.COD_FCST_ICMS, %1.COD_FCFOP, %1.VLR_BASE_CALC_ICMS, %1.ALQ_ICMS, %1.VLR_ICMS, "
             "%1.VLR_BASE_CALC_ICMS_ST, %1.ALQ_ICMS_ST, %1.VLR_ICMS_ST, ")
             .arg(i);
    // Where the other documents have no such figure, a constant holds the column's place. The
    // nulls are cast so that the columns have a definite type, and a missing situation is read as
    // '00'. VLR_CONTABIL stays NULL for them, since the accounting value is joined for fiscal
    // documents only.
    if (fiscal)
        s += QStringLiteral(
            "dfi.FLG_APUR_IPI, dfi.COD_FCST_IPI, dfi.VLR_BASE_CALC_IPI, dfi.ALQ_IPI, dfi.VLR_IPI, "
            "dfi.COD_FCST_PIS, dfi.VLR_BASE_CALC_PIS, dfi.ALQ_PIS, dfi.QTD_BASE_CALC_PIS, "
            "dfi.ALQ_PIS_QTD, dfi.VLR_PIS, dfi.COD_FCST_COFINS, dfi.VLR_BASE_CALC_COFINS, "
            "dfi.ALQ_COFINS, dfi.QTD_BASE_CALC_COFINS, dfi.ALQ_COFINS_QTD, dfi.VLR_COFINS, "
            "dfi.VLR_ICMS_OUTROS, dfi.cod_fsituacao, dfi.VLR_ICMS_ISENTOS, vc.vlr_contabil as "
            "VLR_CONTABIL, ");
    else
        s += QStringLiteral(
            "cast(null as varchar) as FLG_APUR_IPI, cast(null as varchar) as COD_FCST_IPI, "
            "0.00 as VLR_BASE_CALC_IPI, 0.00 as ALQ_IPI, 0.00 as VLR_IPI, dxi.COD_FCST_PIS, "
            "dxi.VLR_BASE_CALC_PIS, dxi.ALQ_PIS, 0.00 as QTD_BASE_CALC_PIS, 0.00 as ALQ_PIS_QTD, "
            "dxi.VLR_PIS, dxi.COD_FCST_COFINS, dxi.VLR_BASE_CALC_COFINS, dxi.ALQ_COFINS, "
            "0.00 as QTD_BASE_CALC_COFINS, 0.00 as ALQ_COFINS_QTD, dxi.VLR_COFINS, "
            "0.00 as VLR_ICMS_OUTROS, coalesce(dxi.cod_fsituacao, '00') as cod_fsituacao, "
            "0.00 as VLR_ICMS_ISENTOS, cast(null as numeric) as VLR_CONTABIL, ");
    s += data + QStringLiteral(" as DATA_DOCTO, ") +
         (fiscal ? QStringLiteral("dfi.num_docto_fiscal") : QStringLiteral("dxi.num_docto_ex")) +
         QStringLiteral(" as DOCTO");
    // The FCP columns close the list, in the same place as in RamoECFBase. With the accounting
    // parameters they are left out of both document branches alike, which keeps that union's
    // column counts equal.
    if (!ComParametro)
        s += fiscal ? QStringLiteral(", dfi.vlr_fcp, dfi.vlr_fcpst, dfi.vlr_fcpstret")
                    : QStringLiteral(", 0.00 as vlr_fcp, 0.00 as vlr_fcpst, 0.00 as vlr_fcpstret");
    // The documents of the period, read once with their items.
    const QString documentos = dataDe(d) + QStringLiteral(" between ") + Inicio +
                               QStringLiteral(" and ") + Fim + QStringLiteral(" and ") + d +
                               QStringLiteral(".cod_fcontribuinte = ") + Lit(CodContribuinte) +
                               FiltroEstabelecimentoBase(d, CodEstabelecimento);
    // The document columns to be carried along with the items. Whatever the outer select or a join
    // reads from the document under the item alias must be named here, such as the number, the
    // situation and the participant's municipality.
    const QStringList colunasDocumento =
        fiscal
            ? QStringList{QStringLiteral("dta_ent_sai_exec_serv"),
                          QStringLiteral("dta_docto_fiscal"), QStringLiteral("num_docto_fiscal"),
                          QStringLiteral("cod_fsituacao"), QStringLiteral("cod_fmunicipio_part")}
            : QStringList{QStringLiteral("dta_ent_sai_aquis_serv"), QStringLiteral("dta_docto_ex"),
                          QStringLiteral("num_docto_ex"), QStringLiteral("cod_fsituacao")};
    // The same condition text also goes to the accounting value's join below, so that both work on
    // the same set of documents; a change to the period or establishment filter reaches both
    // through documentos.
    s += QStringLiteral(" from (") +
         ItensDoPeriodo(fiscal ? DocumentosFiscais() : OutrosDocumentos(), d, documentos,
                        colunasDocumento) +
         QStringLiteral(") ") + i;
    // A fiscal document's item with its accounting value.
    if (fiscal)
        s += ValorContabilItem::Juncao(documentos, d, i, QStringLiteral("vc"));
    // The list of columns taken from these documents has no municipality, so it comes from the
    // participant's record, joined before the state lookup that reads pa. As an inner join it
    // leaves out items whose participant is not on file.
    if (!fiscal)
        s += QStringLiteral(
            " join tab_fparticipante pa on pa.cod_fcontribuinte = "
            "dxi.cod_fcontribuinte and pa.cod_fparticipante = dxi.cod_fparticipante");
    // Supplies the NCM. The product key includes the item's activity type, and an item without a
    // matching product drops out of the base.
    s += QStringLiteral(
             " join tab_fproduto pd on pd.cod_fcontribuinte = %1.cod_fcontribuinte "
             "and pd.cod_fproduto = %1.cod_fproduto and pd.cod_ftipo_ativ_item = "
             "%1.cod_ftipo_ativ_item")
             .arg(i);
    // The first two digits of an IBGE municipality code are its state's code: 3550308 gives 35.
    // The left join keeps an item whose municipality is empty or matches no state, with COD_FUF
    // NULL.
    s += QStringLiteral(
             " left join tab_fuf up on cast(up.cod_uf_ibge as varchar) = substr(cast(%1 as "
             "varchar), 1, 2)")
             .arg(fiscal ? QStringLiteral("dfi.cod_fmunicipio_part")
                         : QStringLiteral("pa.cod_fmunicipio"));
    // An inner join: an item whose CFOP has no parameters for the year Exercicio is not returned.
    // ComParametro alone decides it, so Exercicio is not read when that is false.
    if (ComParametro)
        s += QStringLiteral(
                 " join tab_parametro_cfop pc on pc.cod_fcontribuinte = "
                 "%1.cod_fcontribuinte and pc.cod_fcfop = %1.cod_fcfop and "
                 "pc.cod_exercicio = %2")
                 .arg(i)
                 .arg(Exercicio);
    if (fiscal) {
        // The coalesce keeps items without a CFOP: NULL <> 5929 would be unknown and drop them,
        // whereas 0 <> 5929 is true.
        s += QStringLiteral(" where coalesce(dfi.COD_FCFOP, 0) <> 5929");
        // Items whose CFOP begins with 0 count as services and go only when services are not
        // wanted.
        if (!FlgListarServicos)
            s += QStringLiteral(" and ") + PrimeiroCfop(QStringLiteral("dfi.cod_fcfop")) +
                 QStringLiteral(" <> '0'");
    } else if (!FlgListarServicos) {
        // Leaves out both a zero and a NULL CFOP. When services are listed this branch has no
        // WHERE at all, so nothing may be appended to the returned text that relies on one.
        s += QStringLiteral(" where dxi.COD_FCFOP > 0");
    }
    return s;
}

// The ECF branch of the analytic base: the coupon rows that count by the coupons' one rule, each
// by its value net of its cancelled part, as the EFD's coupon records take it. The coupon table
// keeps no FCP values.
QString RamoECFBase(const QString& CodContribuinte, const QString& CodEstabelecimento,
                    const QString& Inicio, const QString& Fim) {
    // Characters 2 and 3 of the ICMS CST choose where the net value goes. An item of 100 with 30
    // cancelled counts 70: under CST 000 as ICMS base, under 040 as exempt, under 060 as other.
    // The state is that of the selling establishment's municipality. The test vlr_item > 0 looks
    // at the value before the cancelled part is taken off. All five markers are filled in one
    // pass, and the conditions of SituacaoCupomSQL are concatenated after it, continuing the
    // WHERE.
    return QStringLiteral(
               "select 'ECF/PDV' as Origem, case when %1 in ('1', '2', '3') then '0' else '1' "
               "end as TipoOperacao, ecf.COD_FCONTRIBUINTE, ecf.COD_FESTABELECIMENTO, "
               "up.COD_FUF, ecf.COD_FPRODUTO, ecf.COD_FTIPO_ATIV_ITEM, pd.COD_FNCM, '' as "
               "DES_COMPLEMENTAR, coalesce(ecf.vlr_item, 0) - coalesce(ecf.vlr_cancelado, 0) as "
               "VLR_ITEM, ecf.COD_FCST_ICMS, ecf.COD_FCFOP, case when "
               "substr(ecf.cod_fcst_icms, 2, 2) = '00' then coalesce(ecf.vlr_item, 0) - "
               "coalesce(ecf.vlr_cancelado, 0) else 0 end as "
               "VLR_BASE_CALC_ICMS, ecf.ALQ_ICMS, ecf.VLR_ICMS, 0.00 as VLR_BASE_CALC_ICMS_ST, "
               "0.00 as ALQ_ICMS_ST, ecf.VLR_ICMS_ST, null as FLG_APUR_IPI, null as "
               "COD_FCST_IPI, 0.00 as VLR_BASE_CALC_IPI, 0.00 as ALQ_IPI, 0.00 as VLR_IPI, "
               "ecf.COD_FCST_PIS, coalesce(ecf.vlr_item, 0) - coalesce(ecf.vlr_cancelado, 0) as "
               "VLR_BASE_CALC_PIS, ecf.ALQ_PIS, 0.00 as "
               "QTD_BASE_CALC_PIS, 0.00 as ALQ_PIS_QTD, ecf.VLR_PIS, ecf.COD_FCST_COFINS, "
               "coalesce(ecf.vlr_item, 0) - coalesce(ecf.vlr_cancelado, 0) as "
               "VLR_BASE_CALC_COFINS, ecf.ALQ_COFINS, 0.00 as "
               "QTD_BASE_CALC_COFINS, 0.00 as ALQ_COFINS_QTD, ecf.VLR_COFINS, case when "
               "substr(ecf.cod_fcst_icms, 2, 2) in ('30', '41', '50', '60') then "
               "coalesce(ecf.vlr_item, 0) - coalesce(ecf.vlr_cancelado, 0) "
               "else 0 end as VLR_ICMS_OUTROS, '00' as cod_fsituacao, case when "
               "substr(ecf.cod_fcst_icms, 2, 2) = '40' then coalesce(ecf.vlr_item, 0) - "
               "coalesce(ecf.vlr_cancelado, 0) else 0 end as "
               "VLR_ICMS_ISENTOS, cast(null as numeric) as VLR_CONTABIL, ecf.dta_movto_ecf as "
               "DATA_DOCTO, ecf.num_ecf as DOCTO, 0.00 as "
               "vlr_fcp, 0.00 as vlr_fcpst, 0.00 as vlr_fcpstret from tab_fmovto_ecf ecf join "
               "tab_festabelecimento E on E.cod_fcontribuinte = ecf.cod_fcontribuinte and "
               "E.cod_festabelecimento = ecf.cod_festabelecimento join tab_fproduto pd on "
               "pd.cod_fcontribuinte = ecf.cod_fcontribuinte and pd.cod_fproduto = "
               "ecf.cod_fproduto and pd.cod_ftipo_ativ_item = ecf.cod_ftipo_ativ_item join "
               "tab_fuf up on cast(up.cod_uf_ibge as varchar) = substr(cast(E.cod_fmunicipio as "
               "varchar), 1, 2) where ecf.dta_movto_ecf between %2 and %3 and "
               "ecf.cod_fcontribuinte = %4%5 and ecf.vlr_item > 0")
               .arg(PrimeiroCfop(QStringLiteral("ecf.cod_fcfop")), Inicio, Fim,
                    Lit(CodContribuinte),
                    FiltroEstabelecimentoBase(QStringLiteral("ecf"), CodEstabelecimento)) +
           SituacaoCupomSQL::Conta(QStringLiteral("ecf")) +
           SituacaoCupomSQL::EquipamentoEmUso(QStringLiteral("ecf"), true, true);
}

}  // namespace

TResumoImpostos::TResumoImpostos(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent) {}

TResumoImpostos::~TResumoImpostos() = default;

// Without a connection the PostgreSQL dialect is assumed, so the SQL methods can still produce
// text. Abrir, by contrast, needs a real connection.
TTipoBD TResumoImpostos::TipoBD() const {
    return FConexaoServidor ? FConexaoServidor->TipoBD() : bdPostgreSQL;
}

// Runs Sql into DataSet, which must not be null. The dataset is closed first, so an empty Sql
// leaves it closed instead of still showing the previous result.
void TResumoImpostos::Abrir(const QString& Sql, TClientDataSet* DataSet) {
    DataSet->Close();
    if (Sql.isEmpty())
        return;
    // The just-in-time setting belongs to PostgreSQL, so other databases open the query directly.
    if (TipoBD() != bdPostgreSQL) {
        FConexaoServidor->AbrirSQL(Sql, DataSet);
        return;
    }
    // The books and summaries are long unions of many expressions over a period's items: the
    // server's just-in-time compilation of such a statement costs more than running it, so
    // they run without it.
    TSemJit semJit(FConexaoServidor);
    FConexaoServidor->AbrirSQL(Sql, DataSet);
    // Restored only once the rows have been fetched by the call above, since the setting has to
    // cover the whole statement. An exception from AbrirSQL skips this line.
    semJit.Restaurar();
}

// The base without accounting parameters: all three sources, with the FCP columns. The false and 0
// passed to the document branches switch the parameter join off.
QString TResumoImpostos::SQLBaseAnaliticaResumo(const QString& CodContribuinte,
                                                const QString& CodEstabelecimento,
                                                const QDate& DtaInicial, const QDate& DtaFinal,
                                                bool FlgListarServicos) const {
    const QString ini = TDialetoSQL::DataToSQL(TipoBD(), DtaInicial);
    const QString fim = TDialetoSQL::DataToSQL(TipoBD(), DtaFinal);
    // union all keeps every item; a plain union would merge two equal lines of one document and
    // lower the totals.
    return RamoDocumentoBase(TFonteBase::DocFiscal, CodContribuinte, CodEstabelecimento, ini, fim,
                             FlgListarServicos, false, 0) +
           QStringLiteral(" union all ") +
           RamoDocumentoBase(TFonteBase::DocEx, CodContribuinte, CodEstabelecimento, ini, fim,
                             FlgListarServicos, false, 0) +
           QStringLiteral(" union all ") +
           RamoECFBase(CodContribuinte, CodEstabelecimento, ini, fim);
}

// The base for one accounting year, told apart from the other overload by the int before the
// dates. It has no coupon branch and no FCP columns, so its rows cannot be united with those of
// the other overload as they stand.
QString TResumoImpostos::SQLBaseAnaliticaResumo(const QString& CodContribuinte,
                                                const QString& CodEstabelecimento, int Exercicio,
                                                const QDate& DtaInicial, const QDate& DtaFinal,
                                                bool FlgListarServicos) const {
    const QString ini = TDialetoSQL::DataToSQL(TipoBD(), DtaInicial);
    const QString fim = TDialetoSQL::DataToSQL(TipoBD(), DtaFinal);
    return RamoDocumentoBase(TFonteBase::DocFiscal, CodContribuinte, CodEstabelecimento, ini, fim,
                             FlgListarServicos, true, Exercicio) +
           QStringLiteral(" union all ") +
           RamoDocumentoBase(TFonteBase::DocEx, CodContribuinte, CodEstabelecimento, ini, fim,
                             FlgListarServicos, true, Exercicio);
}

QString TResumoImpostos::SQLDadosContribuinte(const QString& CodContribuinte,
                                              const QString& CodEstabelecimento) const {
    // Returns a row per establishment in code order, each repeating the taxpayer's name, or a
    // single establishment's row when its code is given.
    return QStringLiteral(
               "select E.COD_FCONTRIBUINTE, E.Cod_Festabelecimento, E.Nom_Estabelecimento, "
               "E.Num_Ie_Estabelecimento, C.Nom_Contribuinte from tab_festabelecimento E join "
               "tab_fcontribuinte C on C.cod_fcontribuinte = E.cod_fcontribuinte where "
               "E.cod_fcontribuinte = ") +
           Lit(CodContribuinte) +
           FiltroEstabelecimentoBase(QStringLiteral("E"), CodEstabelecimento) +
           QStringLiteral(" order by E.cod_festabelecimento");
}

// Replaces whatever DataSet held, since Abrir closes it before opening the new query.
void TResumoImpostos::CarregarDadosContribuinte(TClientDataSet* DataSet,
                                                const QString& CodContribuinte,
                                                const QString& CodEstabelecimento) {
    Abrir(SQLDadosContribuinte(CodContribuinte, CodEstabelecimento), DataSet);
}
