/*
 * Maps goods sold in a period, grouped by CST, NCM and TIPI exception, to a nature of revenue
 * code, and copies that code to the document items and ECF movements. MontarDataSetCab totals the
 * contribution base by CST and MontarDataSetDet details the CST in CSTContrib.
 * AtualizaBaseNaturezaReceita stores the codes entered in the detail rows, and the two methods
 * that update items and movements then apply what they find in tab_fnat_rec, so the codes must be
 * stored before those run. All of them share the taxpayer, period and criterion held in the
 * object, while the SQL builders at the end work from their parameters alone.
 */
#include "U_NaturezaReceita.h"

#include "U_ApuracaoComum.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ErroServidor.h"
#include "U_Field.h"
#include "U_MapaContribuicoes.h"
#include "U_SituacaoCupomSQL.h"
#include "U_ValorContabilItem.h"
#include "U_VorstalException.h"

namespace {

QString TextoNat(const QString& v) {
    return TConexaoServidor::Texto(v);
}

// The date literal depends on the database type, which the builders receive as a parameter because
// they do not use the connection.
QString DataNat(TTipoBD Tipo, const QDate& d) {
    return TDialetoSQL::DataToSQL(Tipo, d);
}

// Only items still without a nature, under criterion 1.
QString SemNatureza(qint64 FlgCMNatRec, const QString& Coluna) {
    // With any other criterion nothing is added, so items that already have a code are listed too
    // and can be overwritten. Coluna must carry the alias used in the statement that receives it.
    return FlgCMNatRec == 1 ? QStringLiteral(" and ") + Coluna + QStringLiteral(" is null")
                            : QString();
}

}  // namespace

// Both datasets take this object as their parent, which is why the destructor has nothing to
// delete.
TNaturezaReceita::TNaturezaReceita(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent),
      FDataSetCab(new TClientDataSet(this)),
      FDataSetDet(new TClientDataSet(this)) {}

TNaturezaReceita::~TNaturezaReceita() = default;

void TNaturezaReceita::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    ApuracaoComum::CopiarColunas(*this, DataSet);
}

QString TNaturezaReceita::RetornarDescCampo(const QString& /*NomeCampo*/) {
    return QString();
}

// There is no return statement, so this relies on InclusaoIntegracaoNaoImplementada not returning
// normally.
QString TNaturezaReceita::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    ApuracaoComum::InclusaoIntegracaoNaoImplementada("TNaturezaReceita");
}

void TNaturezaReceita::FormatarDataSetCab() {
    // The field is looked up with FindField and tested, so a dataset without this column is left
    // as it is.
    if (TField* f = FDataSetCab->FindField(QStringLiteral("vlr_bc_contrib")))
        f->SetDisplayFormat(QStringLiteral("#,##0.00"));
}

void TNaturezaReceita::FormatarDataSetDet() {
    if (TField* f = FDataSetDet->FindField(QStringLiteral("vlr_bc_contrib")))
        f->SetDisplayFormat(QStringLiteral("#,##0.00"));
}

// Reads the lowest and highest chv_escrita of the period's documents, which SQLNatRecAnalitico
// uses to narrow the item table.
TFaixaChvEscrita TNaturezaReceita::LerFaixaChvEscrita() {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        SQLFaixaChvEscrita(codcontribuinte, dtaini, dtafin, FConexaoServidor->TipoBD()), ds);
    // An inverted range stands for "no documents": between 1 and 0 matches nothing, so the
    // document half of the map comes out empty while the ECF half, which has no key filter, still
    // returns its rows.
    TFaixaChvEscrita faixa{1, 0};
    ds.First();
    // An aggregate without GROUP BY returns one row even when no document matches, with nulls in
    // it, so the null test is needed besides IsEmpty.
    if (!ds.IsEmpty() && !ds.FieldByName(QStringLiteral("chv_inicio"))->IsNull()) {
        faixa.Inicio = ds.FieldByName(QStringLiteral("chv_inicio"))->AsString().toLongLong();
        faixa.Fim = ds.FieldByName(QStringLiteral("chv_fim"))->AsString().toLongLong();
    }
    return faixa;
}

// Sql receives the key range and returns the statement. The range is read inside the callback,
// when the helper asks for the text, and not before. Metodo completes the name handed to the
// helper, such as "TNaturezaReceita.MontarDataSetCab".
void TNaturezaReceita::AbrirMapa(const std::function<QString(const TFaixaChvEscrita&)>& Sql,
                                 TClientDataSet* DataSet, const char* Metodo) {
    MapaContribuicoes::AbrirMapa(
        *this, *FConexaoServidor, [&] { return Sql(LerFaixaChvEscrita()); }, *DataSet,
        QStringLiteral("TNaturezaReceita.") + QString::fromLatin1(Metodo),
        QStringLiteral("Não foi possível montar o mapeamento de Natureza de Receita."));
}

void TNaturezaReceita::MontarDataSetCab() {
    // Without a connection the method leaves at once and the dataset keeps whatever it held.
    if (!FConexaoServidor->Conectado())
        return;
    const TTipoBD tipo = FConexaoServidor->TipoBD();
    AbrirMapa(
        [&](const TFaixaChvEscrita& faixa) {
            // The pointer to faixa is good only during this call; the builder uses it to compose
            // the text and does not keep it.
            return SQLNatRecMapCab(codcontribuinte, dtaini, dtafin, flgCM, tipo, &faixa);
        },
        FDataSetCab, "MontarDataSetCab");
    FormatarDataSetCab();
}

void TNaturezaReceita::MontarDataSetDet() {
    if (!FConexaoServidor->Conectado())
        return;
    const TTipoBD tipo = FConexaoServidor->TipoBD();
    AbrirMapa(
        [&](const TFaixaChvEscrita& faixa) {
            // CSTContrib has to be set before the call, since the detail covers a single CST,
            // unlike the summary.
            return SQLNatRecMapDet(codcontribuinte, dtaini, dtafin, CSTContrib, flgCM, tipo,
                                   &faixa);
        },
        FDataSetDet, "MontarDataSetDet");
    FormatarDataSetDet();
}

// Goes through the detail rows and inserts or changes one mapping for each row with a code in
// cod_fnat_rec_input. The key is taxpayer, CST, NCM and TIPI exception, all taken from the row
// itself and not from the object's filter fields.
void TNaturezaReceita::AtualizaBaseNaturezaReceita(TClientDataSet* DataSet) {
    if (DataSet == nullptr)
        return;
    // Each Incluir or Alterar below handles its own transaction, so the rows are saved one by one
    // and not as a block.
    FFlgControlaTransacao = true;
    MapaContribuicoes::PercorrerLinhas(*DataSet, [&] {
        const QString digitado =
            DataSet->FieldByName(QStringLiteral("cod_fnat_rec_input"))->AsString().trimmed();
        // This return leaves only the lambda, so the walk goes on with the next row. An empty cell
        // means "no change": it does not remove a stored code.
        if (digitado.isEmpty())
            return;
        cod_fcontribuinte = DataSet->FieldByName(QStringLiteral("cod_fcontribuinte"))->AsString();
        // The detail query delivers the CST as padded text. toLongLong reads it in base 10, so
        // "08" becomes 8.
        cod_fcst_contrib =
            DataSet->FieldByName(QStringLiteral("cod_fcst_contrib"))->AsString().toLongLong();
        cod_fncm = DataSet->FieldByName(QStringLiteral("cod_fncm"))->AsString();
        cod_ftipi = DataSet->FieldByName(QStringLiteral("cod_ftipi"))->AsString().toLongLong();
        // Cleared so that the code and date of the previous row cannot pass for those of this one
        // when Ler finds nothing.
        cod_fnat_rec.clear();
        dta_ult_aplicacao = QDateTime();
        Ler();
        const bool existe = !DataSetLido()->IsEmpty();
        // An unchanged code is not written, so its dta_ult_aplicacao stays as it was. The typed
        // text was trimmed before, so "101 " equals a stored "101".
        if (existe && cod_fnat_rec == digitado)
            return;
        // Set only after Ler, which loads the stored code into the same field; setting it earlier
        // would lose the typed value. The date comes from the database server, not from the local
        // clock.
        cod_fnat_rec = digitado;
        dta_ult_aplicacao = DataHoraParede(FConexaoServidor->PegarDataServidorBD());
        if (existe)
            Alterar();
        else
            Incluir();
    });
}

// Lists the combinations of document key, NCM, exception and mapped code, then issues one update
// for each. CSTContrib and flgCM go to both the select and the update, so the two work on the same
// criterion.
void TNaturezaReceita::AtualizaItensDocumentosFiscais() {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(SQLSelectUpdDFI(codcontribuinte, dtaini, dtafin, CSTContrib, flgCM,
                                               FConexaoServidor->TipoBD()),
                               ds);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        FConexaoServidor->ExecutarSQL(
            SQLUpdateDFI(ds.FieldByName(QStringLiteral("cod_fcontribuinte"))->AsString(),
                         ds.FieldByName(QStringLiteral("cod_fnat_rec"))->AsString(),
                         ds.FieldByName(QStringLiteral("cod_fncm"))->AsString(),
                         ds.FieldByName(QStringLiteral("cod_ftipi"))->AsString().toLongLong(),
                         ds.FieldByName(QStringLiteral("chv_escrita"))->AsString().toLongLong(),
                         CSTContrib, flgCM, FConexaoServidor->TipoBD()));
        // Committed per combination: a failure halfway leaves the earlier ones applied. Under
        // criterion 1 a new run then picks up only what is left, because the updated items are no
        // longer null.
        FConexaoServidor->CommitTransaction();
    }
}

// Same scheme as for the document items, but the list has no document key, so each update covers
// the whole period for one NCM and exception.
void TNaturezaReceita::AtualizaMovtoECF() {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(SQLSelectUpdECF(codcontribuinte, dtaini, dtafin, CSTContrib, flgCM,
                                               FConexaoServidor->TipoBD()),
                               ds);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        // SQLUpdateECF takes the NCM before the nature, while SQLUpdateDFI takes the nature before
        // the NCM. Both are QString, so the compiler would accept them swapped.
        FConexaoServidor->ExecutarSQL(
            SQLUpdateECF(ds.FieldByName(QStringLiteral("cod_fcontribuinte"))->AsString(),
                         ds.FieldByName(QStringLiteral("cod_fncm"))->AsString(),
                         ds.FieldByName(QStringLiteral("cod_fnat_rec"))->AsString(), dtaini, dtafin,
                         ds.FieldByName(QStringLiteral("cod_ftipi"))->AsString().toLongLong(),
                         CSTContrib, flgCM, FConexaoServidor->TipoBD()));
        FConexaoServidor->CommitTransaction();
    }
}

// Fetches dta_termino for the pair of CST and nature and leaves the decision about Data to
// VigenteEm. The CST is compared as text here, whereas the statements below use it as a number.
bool TNaturezaReceita::VerificaNatRecValido(const QString& CST, const QString& NatRec,
                                            const QDate& Data) {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral(" SELECT dta_termino  FROM tab_fnat_rec_cst  WHERE cod_fcst = ") +
            TextoNat(CST) + QStringLiteral(" AND cod_fnat_rec = ") + TextoNat(NatRec),
        ds);
    return MapaContribuicoes::VigenteEm(ds, QStringLiteral("dta_termino"), Data);
}

// ---------------------------------------------------------------------------------------------
// Statements

QString TNaturezaReceita::SQLNatRecAnalitico(const QString& CodContribuinte,
                                             const QDate& DataInicial, const QDate& DataFinal,
                                             qint64 FlgCMNatRec, TTipoBD TipoBD,
                                             const TFaixaChvEscrita* Faixa) {
    // This query is the inner source of both maps, so a change to its filters moves the summary
    // and the detail together and their totals keep agreeing.
    const QString periodo = QStringLiteral(" between ") + DataNat(TipoBD, DataInicial) +
                            QStringLiteral(" and ") + DataNat(TipoBD, DataFinal);
    // CST 1 and those above 9 stay out of the map. The PIS columns alone supply the CST and the
    // base, under the neutral names that the outer queries read.
    const QString csts = QStringLiteral(" in (2, 3, 4, 5, 6, 7, 8, 9)");
    // The halves joined by UNION ALL must list the same columns in the same order. In the ECF half
    // "sum" is followed directly by the helper's text, so ValorLiquido and BaseContribuicao have
    // to bring their own parentheses. Rows without an NCM are left out, since the mapping is keyed
    // by it. A null Faixa drops the key filter; the result stays the same, because the range is
    // taken from documents under the same conditions.
    return QStringLiteral(
               "select dfi.cod_fcontribuinte, 'DFS' as origem, dfi.cod_fcst_pis as "
               "cod_fcst_contrib, dfi.cod_fnat_rec_pis as cod_fnat_rec, dfi.cod_fncm, "
               "dfi.cod_ftipi, dfi.cod_ftipo_ativ_item, dfi.cod_fproduto, sum(") +
           ValorContabilItem::MercadoriaLiquida(QStringLiteral("dfi"), QStringLiteral("dfc"),
                                                QStringLiteral("vp")) +
           QStringLiteral(
               ") as vlr_item, sum(dfi.vlr_base_calc_pis) as vlr_base_calc_contrib from "
               "tab_fdocto_fiscal_item dfi inner join tab_fdocto_fiscal dfc on "
               "dfc.cod_fcontribuinte = dfi.cod_fcontribuinte and dfc.cod_festabelecimento = "
               "dfi.cod_festabelecimento and dfc.cod_fparticipante = dfi.cod_fparticipante and "
               "dfc.cod_fdocto_fiscal = dfi.cod_fdocto_fiscal and dfc.flg_docto_fiscal = "
               "dfi.flg_docto_fiscal and dfc.chv_escrita = dfi.chv_escrita and dfc.cod_fsistema "
               "= dfi.cod_fsistema") +
           ValorContabilItem::JuncaoPartes(QStringLiteral("dfi"), QStringLiteral("vp")) +
           QStringLiteral(" where dfi.cod_fcontribuinte = ") + TextoNat(CodContribuinte) +
           QStringLiteral(" and dfi.flg_docto_fiscal = '3' and dfi.cod_fcst_pis") + csts +
           QStringLiteral(" and dfc.cod_fsituacao = '00' and dfc.dta_docto_fiscal") + periodo +
           (Faixa == nullptr ? QString()
                             : QStringLiteral(" and dfi.chv_escrita between %1 and %2")
                                   .arg(Faixa->Inicio)
                                   .arg(Faixa->Fim)) +
           QStringLiteral(" and dfi.cod_fncm is not null") +
           SemNatureza(FlgCMNatRec, QStringLiteral("dfi.cod_fnat_rec_pis")) +
           QStringLiteral(
               " group by dfi.cod_fcontribuinte, dfi.cod_fcst_pis, dfi.cod_fnat_rec_pis, "
               "dfi.cod_fncm, dfi.cod_ftipi, dfi.cod_ftipo_ativ_item, dfi.cod_fproduto "
               "union all select ecf.cod_fcontribuinte, 'ECF' as origem, ecf.cod_fcst_pis as "
               "cod_fcst_contrib, ecf.cod_fnat_rec, ecf.cod_fncm, ecf.cod_ftipi, "
               "ecf.cod_ftipo_ativ_item, ecf.cod_fproduto, sum") +
           SituacaoCupomSQL::ValorLiquido(QStringLiteral("ecf")) +
           QStringLiteral(" as vlr_item, sum") +
           SituacaoCupomSQL::BaseContribuicao(QStringLiteral("ecf"), QStringLiteral("pis")) +
           QStringLiteral(
               " as vlr_base_calc_contrib from tab_fmovto_ecf ecf where ecf.cod_fcontribuinte "
               "= ") +
           TextoNat(CodContribuinte) + QStringLiteral(" and ecf.cod_fcst_pis") + csts +
           QStringLiteral(" and ecf.dta_movto_ecf") + periodo +
           QStringLiteral(" and ecf.cod_fncm is not null") +
           SemNatureza(FlgCMNatRec, QStringLiteral("ecf.cod_fnat_rec")) +
           SituacaoCupomSQL::Conta(QStringLiteral("ecf")) +
           SituacaoCupomSQL::EquipamentoEmUso(QStringLiteral("ecf"), false) +
           QStringLiteral(
               " group by ecf.cod_fcontribuinte, ecf.cod_fcst_pis, ecf.cod_fnat_rec, "
               "ecf.cod_fncm, ecf.cod_ftipi, ecf.cod_ftipo_ativ_item, ecf.cod_fproduto");
}

QString TNaturezaReceita::SQLNatRecMapCab(const QString& CodContribuinte, const QDate& DataInicial,
                                          const QDate& DataFinal, qint64 FlgCMNatRec,
                                          TTipoBD TipoBD, const TFaixaChvEscrita* Faixa) {
    // Adds up documents and ECF per CST, so origem does not appear. The left join keeps a CST that
    // has no description. CST 4 is returned as '04'.
    return QStringLiteral(
               "select nra.cod_fcontribuinte as cnpj_contribuinte, "
               "lpad(nra.cod_fcst_contrib::text, 2, '0') as cst_contrib, cst.des_cst_pis as "
               "des_cst_contrib, sum(nra.vlr_base_calc_contrib) as vlr_bc_contrib from (") +
           SQLNatRecAnalitico(CodContribuinte, DataInicial, DataFinal, FlgCMNatRec, TipoBD, Faixa) +
           QStringLiteral(
               ") nra left join tab_fcst_pis cst on cst.cod_fcst_pis = nra.cod_fcst_contrib "
               "group by nra.cod_fcontribuinte, nra.cod_fcst_contrib, cst.des_cst_pis "
               "order by nra.cod_fcontribuinte, nra.cod_fcst_contrib");
}

QString TNaturezaReceita::SQLNatRecMapDet(const QString& CodContribuinte, const QDate& DataInicial,
                                          const QDate& DataFinal, qint64 cst_contrib,
                                          qint64 FlgCMNatRec, TTipoBD TipoBD,
                                          const TFaixaChvEscrita* Faixa) {
    // The output column shows the mapped code, or the items' own when there is no mapping; the
    // input column, read by AtualizaBaseNaturezaReceita, has the items' code only when a mapping
    // exists. With mapping 101, items at 202 give output 101 and input 202; without it, output 202
    // and input null. Items of one NCM with different codes form separate rows. concat skips
    // nulls, so an NCM without a description still shows its code.
    return QStringLiteral(
               "select nra.cod_fcontribuinte, lpad(nra.cod_fcst_contrib::text, 2, '0') as "
               "cod_fcst_contrib, concat(nra.cod_fncm, '-', lpad(nra.cod_ftipi::text, 3, '0')) "
               "as cod_fncm_ex, nra.cod_fncm, nra.cod_ftipi, concat(nra.cod_fncm, '-', "
               "lpad(nra.cod_ftipi::text, 3, '0'), '  - ', ncm.des_ncm) as des_ncm_ex, "
               "sum(nra.vlr_base_calc_contrib) as vlr_bc_contrib, coalesce(nrc.cod_fnat_rec, "
               "nra.cod_fnat_rec) as cod_fnat_rec_output, case when nrc.cod_fnat_rec is null "
               "then null else nra.cod_fnat_rec end as cod_fnat_rec_input from (") +
           SQLNatRecAnalitico(CodContribuinte, DataInicial, DataFinal, FlgCMNatRec, TipoBD, Faixa) +
           QStringLiteral(
               ") nra left join tab_fnat_rec nrc on nrc.cod_fcontribuinte = "
               "nra.cod_fcontribuinte and nrc.cod_fcst_contrib = nra.cod_fcst_contrib and "
               "nrc.cod_fncm = nra.cod_fncm and nrc.cod_ftipi = nra.cod_ftipi left join "
               "tab_ftipi ncm on ncm.cod_fncm = nra.cod_fncm and ncm.cod_ftipi = nra.cod_ftipi "
               "where nra.cod_fcst_contrib = ") +
           QString::number(cst_contrib) +
           QStringLiteral(
               " group by nra.cod_fcontribuinte, nra.cod_fcst_contrib, nra.cod_fncm, "
               "nra.cod_ftipi, ncm.des_ncm, nrc.cod_fnat_rec, nra.cod_fnat_rec order by "
               "nra.cod_fcontribuinte, nra.cod_fcst_contrib, nra.cod_fncm, nra.cod_ftipi, "
               "ncm.des_ncm, nrc.cod_fnat_rec, nra.cod_fnat_rec");
}

// The conditions must not become narrower than those on dfc in SQLNatRecAnalitico: a document
// accepted there but outside this range would disappear from the map.
QString TNaturezaReceita::SQLFaixaChvEscrita(const QString& CodContribuinte,
                                             const QDate& DataInicial, const QDate& DataFinal,
                                             TTipoBD TipoBD) {
    return QStringLiteral(
               "select min(dfc.chv_escrita) as chv_inicio, max(dfc.chv_escrita) as chv_fim from "
               "tab_fdocto_fiscal dfc where dfc.cod_fcontribuinte = ") +
           TextoNat(CodContribuinte) +
           QStringLiteral(
               " and dfc.flg_docto_fiscal = '3' and dfc.cod_fsituacao = '00' and "
               "dfc.dta_docto_fiscal between ") +
           DataNat(TipoBD, DataInicial) + QStringLiteral(" and ") + DataNat(TipoBD, DataFinal);
}

QString TNaturezaReceita::SQLSelectUpdDFI(const QString& CodContribuinte, const QDate& DataInicial,
                                          const QDate& DataFinal, qint64 cst_contrib,
                                          qint64 FlgCMNatRec, TTipoBD TipoBD) {
    // The inner join with tab_fnat_rec limits the list to items that have a mapping for their CST,
    // NCM and exception. DISTINCT folds equal items of a document into one row: three items with
    // the same NCM cause one update, which reaches all three.
    return QStringLiteral(
               "select distinct dfi.cod_fcontribuinte, dfi.chv_escrita, dfi.cod_fncm, "
               "dfi.cod_ftipi, nrc.cod_fnat_rec from tab_fdocto_fiscal_item dfi inner join "
               "tab_fdocto_fiscal dfc on dfc.cod_fcontribuinte = dfi.cod_fcontribuinte and "
               "dfc.cod_festabelecimento = dfi.cod_festabelecimento and dfc.cod_fparticipante = "
               "dfi.cod_fparticipante and dfc.cod_fdocto_fiscal = dfi.cod_fdocto_fiscal and "
               "dfc.flg_docto_fiscal = dfi.flg_docto_fiscal and dfc.chv_escrita = "
               "dfi.chv_escrita and dfc.cod_fsistema = dfi.cod_fsistema inner join tab_fnat_rec "
               "nrc on nrc.cod_fcontribuinte = dfi.cod_fcontribuinte and nrc.cod_fcst_contrib = "
               "dfi.cod_fcst_pis and nrc.cod_fncm = dfi.cod_fncm and nrc.cod_ftipi = "
               "dfi.cod_ftipi where dfi.cod_fcontribuinte = ") +
           TextoNat(CodContribuinte) +
           QStringLiteral(
               " and dfi.flg_docto_fiscal = '3' and dfc.cod_fsituacao = '00' and "
               "dfc.dta_docto_fiscal between ") +
           DataNat(TipoBD, DataInicial) + QStringLiteral(" and ") + DataNat(TipoBD, DataFinal) +
           QStringLiteral(" and dfi.cod_fcst_pis = ") + QString::number(cst_contrib) +
           SemNatureza(FlgCMNatRec, QStringLiteral("dfi.cod_fnat_rec_pis"));
}

QString TNaturezaReceita::SQLSelectUpdECF(const QString& CodContribuinte, const QDate& DataInicial,
                                          const QDate& DataFinal, qint64 cst_contrib,
                                          qint64 FlgCMNatRec, TTipoBD TipoBD) {
    // The code to apply again comes from an inner join with tab_fnat_rec, so movements without a
    // mapping are left alone. Dates and keys are not returned, so a product sold on 20 days still
    // gives one row.
    return QStringLiteral(
               "select distinct ecf.cod_fcontribuinte, ecf.cod_fncm, ecf.cod_ftipi, "
               "nrc.cod_fnat_rec from tab_fmovto_ecf ecf inner join tab_fnat_rec nrc on "
               "nrc.cod_fcontribuinte = ecf.cod_fcontribuinte and nrc.cod_fcst_contrib = "
               "ecf.cod_fcst_pis and nrc.cod_fncm = ecf.cod_fncm and nrc.cod_ftipi = "
               "ecf.cod_ftipi where ecf.cod_fcontribuinte = ") +
           TextoNat(CodContribuinte) + QStringLiteral(" and ecf.cod_fcst_pis = ") +
           QString::number(cst_contrib) + QStringLiteral(" and ecf.dta_movto_ecf between ") +
           DataNat(TipoBD, DataInicial) + QStringLiteral(" and ") + DataNat(TipoBD, DataFinal) +
           SemNatureza(FlgCMNatRec, QStringLiteral("ecf.cod_fnat_rec"));
}

QString TNaturezaReceita::SQLUpdateDFI(const QString& CodContribuinte, const QString& CodNatRec,
                                       const QString& codNCM, qint64 codEx, qint64 chv_Escrita,
                                       qint64 cst_contrib, qint64 FlgCMNatRec, TTipoBD /*TipoBD*/) {
    // One code fills both the PIS and the COFINS column, although the CST and the null test look
    // only at PIS. The period is not repeated, because chv_escrita already comes from a select
    // limited to it. The null test is repeated, so under criterion 1 items already coded in the
    // same document keep their code.
    return QStringLiteral("Update tab_fdocto_fiscal_item dfi set cod_fnat_rec_pis = ") +
           TextoNat(CodNatRec) + QStringLiteral(", cod_fnat_rec_cofins = ") + TextoNat(CodNatRec) +
           QStringLiteral(" where dfi.cod_fcontribuinte = ") + TextoNat(CodContribuinte) +
           QStringLiteral(" and dfi.chv_escrita = ") + QString::number(chv_Escrita) +
           QStringLiteral(" and dfi.cod_fncm = ") + TextoNat(codNCM) +
           QStringLiteral(" and dfi.cod_ftipi = ") + QString::number(codEx) +
           QStringLiteral(" and dfi.cod_fcst_pis = ") + QString::number(cst_contrib) +
           SemNatureza(FlgCMNatRec, QStringLiteral("dfi.cod_fnat_rec_pis"));
}

QString TNaturezaReceita::SQLUpdateECF(const QString& CodContribuinte, const QString& CodNCM,
                                       const QString& CodNatRec, const QDate& DataInicial,
                                       const QDate& DataFinal, qint64 CodEx, qint64 cst_contrib,
                                       qint64 FlgCMNatRec, TTipoBD TipoBD) {
    // With no document key to hold on to, the period itself is the limit here: without the date
    // condition the update would reach the taxpayer's movements of other periods. The dates must
    // be the ones used in SQLSelectUpdECF.
    return QStringLiteral("Update tab_fmovto_ecf ecf set cod_fnat_rec = ") + TextoNat(CodNatRec) +
           QStringLiteral(" where ecf.cod_fcontribuinte = ") + TextoNat(CodContribuinte) +
           QStringLiteral(" and ecf.dta_movto_ecf between ") + DataNat(TipoBD, DataInicial) +
           QStringLiteral(" and ") + DataNat(TipoBD, DataFinal) +
           QStringLiteral(" and ecf.cod_fncm = ") + TextoNat(CodNCM) +
           QStringLiteral(" and ecf.cod_ftipi = ") + QString::number(CodEx) +
           QStringLiteral(" and ecf.cod_fcst_pis = ") + QString::number(cst_contrib) +
           SemNatureza(FlgCMNatRec, QStringLiteral("ecf.cod_fnat_rec"));
}
