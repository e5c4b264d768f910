/*
 * Checks, lists and stores the items of sales coupons. The pre-validation refuses incomplete or
 * negative items, then settles the two numbers a write depends on: the item number and, for
 * imported coupons, the operation number. The integration insert reuses that item number, and
 * num_item_cupom decides its form: a plain insert when it is 0, or an insert that updates the item
 * already stored at the same place of the coupon. Listing works from the parent's selected coupon
 * rather than from the item's own fields. The accounting-year and NCM look-ups are static and use
 * no item state.
 */
#include "U_MovtoECF.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DiaECF.h"
#include "U_Field.h"
#include "U_Formatacao.h"
#include "U_FuncoesBasicas.h"
#include "U_InclusaoLinhaECF.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

namespace {

// The columns the class writes, in the order of the integration insert.
const QStringList kColunasMovtoECF = {
    QStringLiteral("cod_fcontribuinte"), QStringLiteral("cod_festabelecimento"),
    QStringLiteral("num_ecf"),           QStringLiteral("dta_movto_ecf"),
    QStringLiteral("nr_seq_oper"),       QStringLiteral("num_fmovto_ecf"),
    QStringLiteral("cod_fproduto"),      QStringLiteral("cod_ftipo_ativ_item"),
    QStringLiteral("cod_fbarras"),       QStringLiteral("und_mvto_ecf"),
    QStringLiteral("qtd_item"),          QStringLiteral("vlr_item"),
    QStringLiteral("vlr_desconto"),      QStringLiteral("vlr_acrescimo"),
    QStringLiteral("qtd_cancelado"),     QStringLiteral("vlr_cancelado"),
    QStringLiteral("cod_fcst_pis"),      QStringLiteral("vlr_bc_pis"),
    QStringLiteral("alq_pis"),           QStringLiteral("qtd_base_calc_pis"),
    QStringLiteral("alq_pis_qtd"),       QStringLiteral("vlr_pis"),
    QStringLiteral("cod_fcst_cofins"),   QStringLiteral("vlr_bc_cofins"),
    QStringLiteral("alq_cofins"),        QStringLiteral("qtd_base_calc_cofins"),
    QStringLiteral("alq_cofins_qtd"),    QStringLiteral("vlr_cofins"),
    QStringLiteral("cod_fcst_icms"),     QStringLiteral("vlr_bc_icms"),
    QStringLiteral("alq_icms"),          QStringLiteral("vlr_icms"),
    QStringLiteral("vlr_icms_isento"),   QStringLiteral("vlr_icms_nt_ni"),
    QStringLiteral("vlr_icms_st"),       QStringLiteral("cod_fcfop"),
    QStringLiteral("num_tot_ecf"),       QStringLiteral("flg_ind_trib"),
    QStringLiteral("cod_fnat_rec"),      QStringLiteral("cod_fncm"),
    QStringLiteral("cod_ftipi"),         QStringLiteral("cod_fcontabil"),
    QStringLiteral("cod_fparticipante"), QStringLiteral("nom_participante"),
    QStringLiteral("cod_fmodelo"),       QStringLiteral("chv_cfe"),
    QStringLiteral("lj_associacao"),     QStringLiteral("lj_codig"),
    QStringLiteral("ecf_numero"),        QStringLiteral("pr_codint"),
    QStringLiteral("pr_cbarra"),         QStringLiteral("cod_fsistema"),
    QStringLiteral("flg_status_reg")};

}  // namespace

// MontarSQLInclusaoIntegracao does not consult this list; it writes its own nulls, for cod_fcfop
// as well as for the two situations.
TMovtoECF::TMovtoECF(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    // Codes of the foreign keys left 0 go out as null.
    FCamposSetNULL = QStringLiteral("COD_FCST_PIS;COD_FCST_COFINS;");
}

TMovtoECF::~TMovtoECF() = default;

// The first failed check throws, so the order decides which message the user sees. The sequence
// number is drawn only after every check has passed, so a refused item uses up none, and a number
// already set by the caller is kept.
void TMovtoECF::EfetuarPreValidacao() {
    TClasseNegocioFilho::EfetuarPreValidacao();
    if (cod_festabelecimento.trimmed().isEmpty())
        throw EVorstalDBAlert(QStringLiteral("CNPJ do Estabelecimento não informado!"));
    if (num_ecf == 0)
        throw EVorstalDBAlert(QStringLiteral("Número do ECF não informado!"));
    // 30/12/1899 is day zero of the Delphi date format, so a date that was never filled can arrive
    // as that day instead of as an invalid QDate.
    if (!dta_movto_ecf.isValid() || dta_movto_ecf == QDate(1899, 12, 30))
        throw EVorstalDBAlert(QStringLiteral("Data de Movimento não informada!"));
    if (cod_fproduto.trimmed().isEmpty())
        throw EVorstalDBAlert(QStringLiteral("Código de Produto não informado!"));
    if (cod_fbarras.trimmed().isEmpty())
        throw EVorstalDBAlert(QStringLiteral("Código de Barras não informado!"));
    // A coupon's PIS and COFINS are never negative: such a row would count in no contribution
    // record nor ledger, so it is refused here with its figure rather than stored.
    const struct {
        // Held as double, like the item's fields; the comparison below is made on the rounded
        // Currency.
        double Valor;
        const char* Nome;
    } contribuicoes[] = {{vlr_bc_pis, "Base de Cálculo do PIS"},
                         {vlr_pis, "Valor do PIS"},
                         {vlr_bc_cofins, "Base de Cálculo da COFINS"},
                         {vlr_cofins, "Valor da COFINS"}};
    for (const auto& c : contribuicoes) {
        // Rounding to cents comes before the sign test, so floating-point residue does not refuse
        // an item: -0.004 becomes 0.00 and passes, while -0.01 is refused.
        const Currency valor = Currency::FromDouble(FuncoesBasicas::Arredondar(c.Valor, 2));
        if (valor < Currency())
            throw EVorstalDBAlert(
                QStringLiteral("%1 do item não pode ser negativo (%2)!")
                    .arg(QString::fromUtf8(c.Nome), FormatCurr(QStringLiteral("#,##0.00"), valor)));
    }
    // The situation, quantity, value and activity-type checks are not enforced: a zero
    // activity type is a valid code, and imports store items without PIS situation.
    if (FTipoOperacao == toInclusao && num_fmovto_ecf <= 0)
        num_fmovto_ecf = PegarProximoSequencial();
    // An item of a coupon read from a file is the coupon's operation (its COO), as the
    // integration insert writes it: the class's own write keeps it too.
    if (FlgIntegracao() && num_item_cupom > 0 && !num_cupom.trimmed().isEmpty())
        nr_seq_oper = num_cupom.trimmed();
}

// num_item is counted over the rows that pass the filters, so it restarts at 1 for each coupon:
// items 501, 507 and 512 are shown as 1, 2 and 3. It is a display number, not the stored
// num_item_cupom.
QString TMovtoECF::SQLListarFilhos() {
    // The day and the selected coupon come from the parent, so the parent's key and selection must
    // be set before the list is opened.
    const DiaECF::TDiaECF dia = DiaECF::DoPai(FObjetoNegocioPai);
    return QStringLiteral(
               "select row_number() over (order by ecf.num_fmovto_ecf) as num_item, "
               "ecf.cod_fcontribuinte, ecf.cod_festabelecimento, ecf.num_ecf, ecf.dta_movto_ecf, "
               "ecf.nr_seq_oper, ecf.num_fmovto_ecf, ecf.cod_ftipo_ativ_item, ecf.cod_fproduto, "
               "prd.des_produto, ecf.cod_fbarras, ecf.cod_fcst_pis, ecf.alq_pis, "
               "ecf.cod_fcst_cofins, ecf.alq_cofins, ecf.qtd_item, ecf.und_mvto_ecf, "
               "ecf.vlr_item, ecf.vlr_bc_pis, ecf.vlr_bc_cofins, ecf.vlr_pis, ecf.vlr_cofins, "
               "ecf.lj_associacao, ecf.lj_codig, ecf.ecf_numero, ecf.pr_codint, ecf.pr_cbarra, "
               "ecf.cod_fncm, ecf.cod_ftipi, ecf.cod_fparticipante, ecf.nom_participante, "
               "ecf.vlr_desconto, ecf.vlr_acrescimo, ecf.qtd_cancelado, ecf.vlr_cancelado, "
               "ecf.cod_fcst_icms, ecf.alq_icms, ecf.vlr_bc_icms, ecf.vlr_icms, "
               "ecf.vlr_icms_isento, ecf.vlr_icms_nt_ni, ecf.vlr_icms_st, ecf.cod_fcfop, "
               "ecf.num_tot_ecf, ecf.flg_ind_trib, ecf.cod_fcontabil, ecf.cod_fsistema, "
               "ecf.flg_status_reg, ecf.cod_fnat_rec, ecf.qtd_base_calc_pis, ecf.alq_pis_qtd, "
               "ecf.qtd_base_calc_cofins, ecf.alq_cofins_qtd, ecf.cod_fmodelo, ecf.chv_cfe "
               "from tab_fmovto_ecf ecf inner join tab_fproduto prd on prd.cod_fcontribuinte = "
               "ecf.cod_fcontribuinte and prd.cod_ftipo_ativ_item = ecf.cod_ftipo_ativ_item and "
               "prd.cod_fproduto = ecf.cod_fproduto where") +
           DiaECF::Filtro(QStringLiteral("ecf"), dia, FConexaoServidor) + QStringLiteral(" and ") +
           PesquisaTabelaCodigo::CodigoTextoIgualInteiro(QStringLiteral("ecf.nr_seq_oper"),
                                                         dia.CupomSelecionado);
}

// With no parent, or a parent without a tenant, the item keeps the tenant it already has.
void TMovtoECF::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    // The key is filled by whoever adds the item; only the tenant comes from the parent.
    if (ObjetoPai != nullptr && !ObjetoPai->cnpj_licenca().isEmpty())
        Setcnpj_licenca(ObjetoPai->cnpj_licenca());
}

// Builds two lists that must stay in step: colunas, whose values come from the dataset row, and
// literais, pairs of a column and ready SQL text. A column that moves to literais is first removed
// from colunas, because PostgreSQL refuses an insert that names a column twice.
QString TMovtoECF::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    // Without a place in the coupon there is no key to recognise a stored item by, so the row is
    // simply inserted, and importing it again is not detected here.
    if (num_item_cupom <= 0 || DataSet == nullptr)
        return InclusaoLinhaECF::MontarInsercao(PegarNomeTabelaSQL(), kColunasMovtoECF, DataSet,
                                                FConexaoServidor);
    // PostgreSQL accepts these columns in "on conflict" only if a unique index covers exactly this
    // set, so a change here needs the same change in the table.
    static const QStringList kChave = {
        QStringLiteral("cod_fcontribuinte"), QStringLiteral("cod_festabelecimento"),
        QStringLiteral("num_ecf"),           QStringLiteral("dta_movto_ecf"),
        QStringLiteral("num_cupom"),         QStringLiteral("num_item_cupom")};
    QStringList colunas = kColunasMovtoECF;
    colunas.removeAll(QStringLiteral("num_fmovto_ecf"));
    colunas << QStringLiteral("num_cupom");
    // The second member goes into the statement as it stands, so texts must already be quoted. The
    // sequence is called only when the pre-validation has not drawn a number.
    QList<std::pair<QString, QString>> literais = {
        {QStringLiteral("num_fmovto_ecf"), num_fmovto_ecf > 0
                                               ? QString::number(num_fmovto_ecf)
                                               : QStringLiteral("nextval('seq_fmovto_ecf')")},
        {QStringLiteral("num_item_cupom"), QString::number(num_item_cupom)}};
    // The coupon's number is its COO: the operation number the books and the EFD files read.
    if (const TField* cupom = DataSet->FindField(QStringLiteral("NUM_CUPOM"));
        cupom != nullptr && !cupom->AsString().trimmed().isEmpty()) {
        // With a blank or absent NUM_CUPOM this step is skipped, and nr_seq_oper stays among the
        // columns taken from the dataset.
        colunas.removeAll(QStringLiteral("nr_seq_oper"));
        literais.append(
            {QStringLiteral("nr_seq_oper"), TConexaoServidor::Texto(cupom->AsString().trimmed())});
    }
    // Situations and an operation code left 0 are none (their foreign keys take null).
    for (const char* nome : {"cod_fcst_pis", "cod_fcst_cofins", "cod_fcfop"}) {
        const QString c = QString::fromLatin1(nome);
        const TField* f = DataSet->FindField(c);
        colunas.removeAll(c);
        // An absent field, a null and a 0 all become null, while 5102 is written as 5102.
        literais.append({c, f == nullptr || f->IsNull() || f->AsInteger() == 0
                                ? QStringLiteral("null")
                                : QString::number(f->AsInteger())});
    }
    // When the dataset has its own CNPJ_LICENCA field, no literal is added, and the tenant is then
    // not among the columns updated on a conflict.
    if (DataSet->FindField(QStringLiteral("CNPJ_LICENCA")) == nullptr)
        literais.append({QStringLiteral("cnpj_licenca"), TConexaoServidor::Texto(cnpj_licenca())});
    // "excluded" is the row the insert proposed, so on a conflict each listed column takes the new
    // value, even a null. The key columns are left out because they are equal by definition.
    QStringList atribuicoes;
    for (const QString& c : colunas)
        if (!kChave.contains(c))
            atribuicoes << c + QStringLiteral(" = excluded.") + c;
    // num_fmovto_ecf is skipped so that the stored item keeps its number: if item 900 is imported
    // again and 950 was drawn for it, the row stays 900 and 950 goes unused.
    for (const auto& l : literais)
        if (!kChave.contains(l.first) && l.first != QLatin1String("num_fmovto_ecf"))
            atribuicoes << l.first + QStringLiteral(" = excluded.") + l.first;
    // The conflict clause is joined directly to the insert, so the insert text must not end in a
    // semicolon.
    return InclusaoLinhaECF::MontarInsercao(PegarNomeTabelaSQL(), colunas, DataSet,
                                            FConexaoServidor, literais) +
           QStringLiteral(" on conflict (") + kChave.join(QStringLiteral(", ")) +
           QStringLiteral(") do update set ") + atribuicoes.join(QStringLiteral(", "));
}

// Picks the highest year code among those whose dta_vigencia is not after Data, not the one with
// the latest dta_vigencia. A text that cannot be read as a date makes the query fail.
QString TMovtoECF::RetornaExercicio(const QString& Contribuinte, const QString& Data,
                                    TConexaoServidor* Conexao) {
    // The date text is shown as dd/mm/yyyy; the session's DMY date style reads it so.
    TClientDataSet ds;
    Conexao->AbrirSQL(QStringLiteral(" SELECT MAX(exe.cod_exercicio_contabil) As exercicio FROM "
                                     "tab_exercicio_contabil exe WHERE exe.cod_fcontribuinte = ") +
                          TConexaoServidor::Texto(Contribuinte) +
                          QStringLiteral(" AND exe.dta_vigencia <= CAST(") +
                          TConexaoServidor::Texto(Data) + QStringLiteral(" AS DATE)"),
                      ds);
    if (!ds.Active() || ds.IsEmpty())
        return QString();
    ds.First();
    const TField* f = ds.FieldByName(QStringLiteral("exercicio"));
    // MAX without a group by returns one row even when no year matches, so "none in force" arrives
    // as a null field and not as an empty dataset.
    return f->IsNull() ? QString() : f->AsString();
}

// "22030000" gives 22 and "08011100" gives 8; an empty or non-numeric code gives 77.
int TMovtoECF::NCMToGenero(const QString& Cod_Fncm) {
    bool ok = false;
    // toInt returns 0 on failure, so ok is needed to tell a failed reading from a code that starts
    // with "00".
    const int genero = Cod_Fncm.left(2).toInt(&ok);
    return ok ? genero : 77;
}
