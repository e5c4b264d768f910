// Captions, lists and typed copies of the Z reductions.

#include <utility>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_InclusaoLinhaECF.h"
#include "U_MovtoECF.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_ReducaoZ.h"

namespace {

// Captions by column name, searched from the top by DescricaoCampo, so the first entry for a name
// wins. The last four names (NUM_FAB_ECF, DES_ECF, NOM_FSISTEMA, DES_STATUS_REG) come from the
// joins and expressions of the queries and are not in kColunasReducaoZ. The captions hold accented
// letters and have to be read as UTF-8.
constexpr std::pair<const char*, const char*> kDescricoesReducaoZ[] = {
    {"COD_FCONTRIBUINTE", "Contribuinte"},
    {"COD_FESTABELECIMENTO", "Estabelecimento"},
    {"NUM_ECF", "ECF"},
    {"DTA_REDUCAOZ", "Data"},
    {"NUM_CRO", "CRO"},
    {"NUM_CRZ", "CRZ"},
    {"NUM_COO_INI", "COO Inicial"},
    {"NUM_COO_FIN", "COO Final"},
    {"VLR_GT_INI", "Vlr GT Inicial"},
    {"VLR_GT_FIN", "Vlr GT Final"},
    {"VLR_BRUTO", "Vlr Bruto"},
    {"VLR_CANCELADO", "Vlr Cancelado"},
    {"VLR_CONTABIL", "Vlr Contábil"},
    {"VLR_ICMS_7", "Vlr ICMS 7%"},
    {"VLR_ICMS_12", "Vlr ICMS 12%"},
    {"VLR_ICMS_18", "Vlr ICMS 18%"},
    {"VLR_ICMS_25", "Vlr ICMS 25%"},
    {"VLR_ICMS_ST", "Vlr ICMS ST"},
    {"VLR_ICMS_ISENTO", "Vlr ICMS Isento"},
    {"VLR_IMPOSTO", "Vlr Imposto"},
    {"MAPA_ID", "ReduçãoZ"},
    {"LJ_ASSOCIACAO", "ZQ_Associação"},
    {"LJ_CODIG", "ZQ_Loja"},
    {"COD_FSISTEMA", "Origem"},
    {"FLG_STATUS_REG", "Status"},
    {"NUM_FAB_ECF", "Numero de Fabricação"},
    {"DES_ECF", "Descrição ECF"},
    {"NOM_FSISTEMA", "Sistema Origem"},
    {"DES_STATUS_REG", "Situação Registro"},
};

// The 25 columns an integration insert takes from the incoming row. The statement, the column list
// and the value list are all built from this one list, so its order is the order of the values.
// The tenant column is left out because it may come from the object instead of the row; the
// methods at the end of the file deal with it. A column added here also needs its copy in
// DataSetToAtributoFixo if the object is to carry it.
const QStringList kColunasReducaoZ = {
    QStringLiteral("cod_fcontribuinte"), QStringLiteral("cod_festabelecimento"),
    QStringLiteral("num_ecf"),           QStringLiteral("dta_reducaoz"),
    QStringLiteral("num_cro"),           QStringLiteral("num_crz"),
    QStringLiteral("num_coo_ini"),       QStringLiteral("num_coo_fin"),
    QStringLiteral("vlr_gt_ini"),        QStringLiteral("vlr_gt_fin"),
    QStringLiteral("vlr_bruto"),         QStringLiteral("vlr_cancelado"),
    QStringLiteral("vlr_contabil"),      QStringLiteral("vlr_icms_7"),
    QStringLiteral("vlr_icms_12"),       QStringLiteral("vlr_icms_18"),
    QStringLiteral("vlr_icms_25"),       QStringLiteral("vlr_icms_st"),
    QStringLiteral("vlr_icms_isento"),   QStringLiteral("vlr_imposto"),
    QStringLiteral("mapa_id"),           QStringLiteral("lj_associacao"),
    QStringLiteral("lj_codig"),          QStringLiteral("cod_fsistema"),
    QStringLiteral("flg_status_reg")};

// The reduction columns both lists show (the list adds the unit's serial number).
constexpr const char* kColunasListaReducaoZ =
    "concat(pdv.cod_fmodelo, ' - ', pdv.modelo_ecf, ' - ', pdv.num_fab_ecf) as des_ecf, "
    "rdz.dta_reducaoz, rdz.mapa_id, rdz.num_coo_ini, rdz.num_coo_fin, rdz.num_cro, rdz.num_crz, "
    "rdz.vlr_gt_ini, rdz.vlr_gt_fin, rdz.vlr_bruto, rdz.vlr_contabil, rdz.vlr_icms_7, "
    "rdz.vlr_icms_12, rdz.vlr_icms_18, rdz.vlr_icms_25, rdz.vlr_icms_st, rdz.vlr_icms_isento, "
    "rdz.vlr_imposto, rdz.vlr_cancelado, rdz.cod_fsistema, sis.nom_fsistema, "
    "rdz.flg_status_reg, case rdz.flg_status_reg when 0 then '0. Importado' when 1 then "
    "'1. Inserido' when 2 then '2. Editado' when 9 then '9. Inativo' end as des_status_reg, "
    "rdz.lj_associacao, rdz.lj_codig";

// The coupon items of the search query and the descriptions of their codes.
constexpr const char* kColunasItemReducaoZ =
    "ecf.num_fmovto_ecf, ecf.dta_movto_ecf, ecf.cod_ftipo_ativ_item, tai.des_tipo_ativ_item, "
    "ecf.cod_fproduto, prd.des_produto, ecf.cod_fbarras, ecf.qtd_item, ecf.und_mvto_ecf, "
    "ecf.vlr_desconto, ecf.vlr_acrescimo, ecf.vlr_item, ecf.qtd_cancelado as qtd_cancelado_item, "
    "coalesce(ecf.qtd_item_canc, ecf.vlr_cancelado) as vlr_cancelado_item, ecf.cod_fcst_pis, "
    "cst.des_cst_pis, ecf.vlr_bc_pis, ecf.alq_pis, ecf.qtd_base_calc_pis, ecf.alq_pis_qtd, "
    "ecf.vlr_pis, ecf.cod_fcst_cofins, ecf.vlr_bc_cofins, ecf.alq_cofins, "
    "ecf.qtd_base_calc_cofins, ecf.alq_cofins_qtd, ecf.vlr_cofins, ecf.cod_fcfop, cfo.des_cfop, "
    "ecf.cod_fcst_icms, csi.des_cst_icms, ecf.vlr_bc_icms, ecf.alq_icms, ecf.vlr_icms, "
    "ecf.vlr_icms_st as vlr_icms_st_item, ecf.vlr_icms_isento as vlr_icms_isento_item, "
    "coalesce(ecf.vlr_icms_nt, ecf.vlr_icms_nt_ni) as vlr_icms_nt_item, ecf.cod_fncm, "
    "ecf.cod_ftipi, tip.des_ncm, ecf.cod_fmodelo, mdl.des_modelo, ecf.cod_fsituacao, "
    "sit.des_situacao_docto, ecf.flg_ind_trib, case ecf.flg_ind_trib when 'T' then "
    "'T.Tributado' when 'I' then 'I.Isento' when 'F' then 'F.Substituiçao Tributária' end as "
    "des_ind_trib, ecf.cod_fnat_rec, ecf.cod_fnat_cont_rec, ";

// Opens with the alias of the subselect that SQLPesquisaPadrao writes just before it.
// kColunasItemReducaoZ ends in a comma, then comes the bracketed subselect, then this piece, and
// only that order gives valid SQL. A coupon without num_cupom shows its nr_seq_oper instead.
constexpr const char* kColunasItemReducaoZFim =
    " as des_nat_cont_rec, coalesce(ecf.num_cupom, ecf.nr_seq_oper) as num_cupom, "
    "ecf.num_tot_ecf, ecf.cod_fcontabil, ecf.num_cpf_cnpj, ecf.nom_adquirente, "
    "ecf.cod_fparticipante, ecf.nom_participante, ecf.ecf_numero, ecf.nr_seq_oper, "
    "ecf.pr_codint, ecf.pr_cbarra";

// Lookups for the codes of the item and for the reduction's source system. They are left joins, so
// a code that has no row in its table leaves the description null and keeps the item. The text
// uses the aliases rdz and ecf and must follow the from clause that defines both. Products are
// keyed by taxpayer, activity type and code together; joining on the code alone could repeat an
// item.
constexpr const char* kJuncoesItemReducaoZ =
    " left join tab_fsistema sis on sis.cod_fsistema = rdz.cod_fsistema"
    " left join tab_fmodelo mdl on mdl.cod_fmodelo = ecf.cod_fmodelo"
    " left join tab_fsituacao_docto sit on sit.cod_fsituacao_docto = ecf.cod_fsituacao"
    " left join tab_ftipi tip on tip.cod_fncm = ecf.cod_fncm and tip.cod_ftipi = ecf.cod_ftipi"
    " left join tab_fcst_pis cst on cst.cod_fcst_pis = ecf.cod_fcst_pis"
    " left join tab_ftipo_ativ_item tai on tai.cod_ftipo_ativ_item = ecf.cod_ftipo_ativ_item"
    " left join tab_fproduto prd on prd.cod_fcontribuinte = ecf.cod_fcontribuinte and "
    "prd.cod_ftipo_ativ_item = ecf.cod_ftipo_ativ_item and prd.cod_fproduto = ecf.cod_fproduto"
    " left join tab_fcfop cfo on cfo.cod_fcfop = ecf.cod_fcfop"
    " left join tab_fcst_icms csi on csi.cod_fcst_icms = ecf.cod_fcst_icms";

}  // namespace

// Looks for the caption among the reduction's own columns first and hands other names to
// TMovtoECF, because the search query also returns coupon item columns. "num_ecf" matches NUM_ECF
// whatever its case and gives "ECF"; "cod_fproduto" is not in the table, so TMovtoECF is asked for
// "COD_FPRODUTO".
QString TReducaoZ::DescricaoCampo(const QString& NomeCampo) {
    for (const auto& [nome, descricao] : kDescricoesReducaoZ)
        if (NomeCampo.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(descricao);
    // The table above ignores case by itself; the fallback gets the name in capitals.
    return TMovtoECF::DescricaoCampo(NomeCampo.toUpper());
}

QString TReducaoZ::RetornarDescCampo(const QString& NomeCampo) {
    return DescricaoCampo(NomeCampo);
}

// Chooses the display format by the prefix of the column name, so a new DTA_ or VLR_ column is
// formatted without a change here. Other columns keep what the base class gave them.
void TReducaoZ::FormatarCampoDataSet(TField* Campo) {
    // The base runs before the null check and before the formats below, so for dates and values
    // the formats set here are the ones that stay.
    TClasseNegocioEscrita::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    const QString n = Campo->FieldName().toUpper();
    if (n.startsWith(QLatin1String("DTA_")))
        Campo->SetDisplayFormat(QStringLiteral("DD/MM/YYYY"));
    else if (n.startsWith(QLatin1String("VLR_")))
        Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
}

// Builds the condition that a unit was in service on a date. An inactive unit counts from
// dta_registro to dta_inativacao, both ends included; an active one counts from dta_registro on. A
// unit registered on 1 January and inactivated on 30 June matches a reduction of 30 June but not
// one of 1 July. Data goes into the SQL as it stands, so it must be an SQL expression such as a
// column name.
QString TReducaoZ::SQLUnidadeEmServico(const QString& AliasUnidade, const QString& Data) {
    const QString u = AliasUnidade + QLatin1Char('.');
    // The outer brackets keep the "or" inside this condition. Without them, the second half would
    // match without the other join conditions when the text is put after an "and". A flg_ativo
    // other than 'S' or 'N' matches neither half.
    return QStringLiteral("((") + u + QStringLiteral("flg_ativo = 'N' and ") + Data +
           QStringLiteral(" between ") + u + QStringLiteral("dta_registro and ") + u +
           QStringLiteral("dta_inativacao) or (") + u + QStringLiteral("flg_ativo = 'S' and ") +
           Data + QStringLiteral(" >= ") + u + QStringLiteral("dta_registro))");
}

// Lists the reductions of the object's taxpayer, so cod_fcontribuinte must be set first. The unit
// is inner joined and must have been in service on the reduction's date: a reduction without such
// a unit is not listed, and a box number reused over time shows the unit of that day. The result
// of FiltroLicenca continues the where clause.
QString TReducaoZ::SQLListaCadastro() {
    return QStringLiteral(
               "select rdz.cod_fcontribuinte, rdz.cod_festabelecimento, rdz.num_ecf, "
               "pdv.num_fab_ecf, ") +
           QLatin1String(kColunasListaReducaoZ) +
           QStringLiteral(
               " from tab_freducaoz_old rdz inner join tab_fecf pdv on pdv.cod_fcontribuinte = "
               "rdz.cod_fcontribuinte and pdv.cod_festabelecimento = rdz.cod_festabelecimento "
               "and pdv.cod_fecf = rdz.num_ecf and ") +
           SQLUnidadeEmServico(QStringLiteral("pdv"), QStringLiteral("rdz.dta_reducaoz")) +
           QStringLiteral(
               " left join tab_fsistema sis on sis.cod_fsistema = rdz.cod_fsistema "
               "where rdz.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           FiltroLicenca(cnpj_licenca(), QStringLiteral("rdz")) +
           QStringLiteral(
               " order by rdz.cod_festabelecimento, rdz.dta_reducaoz desc, rdz.num_ecf, "
               "rdz.mapa_id");
}

// Gives one row per coupon item, with the reduction's columns repeated on each. Items belong to a
// reduction when taxpayer, establishment, box and day agree and their nr_seq_oper lies between the
// first and last COO. The left join keeps a reduction without items as a single row with null item
// columns. The unit is left joined too, and only has to be registered by the reduction's date.
QString TReducaoZ::SQLPesquisaPadrao() {
    using PesquisaTabelaCodigo::CodigoTextoComoNumero;
    // Three details hold this text together. The item columns contain an accented letter and are
    // read as UTF-8, while the other constants are plain ASCII. The max() makes the subselect
    // return a single value even if a code has several descriptions. The text codes are converted
    // to numbers before they are compared, since as text '1000' would sort between '100' and
    // '250'.
    return QStringLiteral("select rdz.cod_fcontribuinte, rdz.cod_festabelecimento, rdz.num_ecf, ") +
           QLatin1String(kColunasListaReducaoZ) + QStringLiteral(", ") +
           QString::fromUtf8(kColunasItemReducaoZ) +
           QStringLiteral(
               "(select max(ncr.des_nat_cont_rec) from tab_fnat_cont_rec ncr where "
               "ncr.cod_fnat_cont_rec = ") +
           CodigoTextoComoNumero(QStringLiteral("ecf.cod_fnat_cont_rec")) + QLatin1Char(')') +
           QLatin1String(kColunasItemReducaoZFim) +
           QStringLiteral(
               " from tab_freducaoz_old rdz left join tab_fmovto_ecf ecf on "
               "ecf.cod_fcontribuinte = rdz.cod_fcontribuinte and ecf.cod_festabelecimento = "
               "rdz.cod_festabelecimento and ecf.num_ecf = rdz.num_ecf and ecf.dta_movto_ecf = "
               "rdz.dta_reducaoz and ") +
           CodigoTextoComoNumero(QStringLiteral("ecf.nr_seq_oper")) +
           QStringLiteral(" between rdz.num_coo_ini and rdz.num_coo_fin") +
           QLatin1String(kJuncoesItemReducaoZ) +
           QStringLiteral(
               " left join tab_fecf pdv on pdv.dta_registro <= rdz.dta_reducaoz and "
               "pdv.cod_fcontribuinte = rdz.cod_fcontribuinte and pdv.cod_festabelecimento = "
               "rdz.cod_festabelecimento and pdv.cod_fecf = rdz.num_ecf "
               "where rdz.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           FiltroLicenca(cnpj_licenca(), QStringLiteral("rdz")) +
           QStringLiteral(" order by rdz.cod_festabelecimento, rdz.dta_reducaoz desc, rdz.num_ecf");
}

// Copies the current row into the typed members, one column at a time. Each column named here is
// read without a check for its presence, so the dataset must carry them all. The tenant is not
// among them.
void TReducaoZ::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocioEscrita::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    const auto campo = [DataSet](const char* nome) {
        return DataSet->FieldByName(QString::fromLatin1(nome));
    };
    const auto inteiro = [&campo](const char* nome) { return qint64(campo(nome)->AsInteger()); };
    const auto numero = [&campo](const char* nome) { return campo(nome)->AsFloat(); };
    cod_fcontribuinte = campo("COD_FCONTRIBUINTE")->AsString();
    cod_festabelecimento = campo("COD_FESTABELECIMENTO")->AsString();
    num_ecf = inteiro("NUM_ECF");
    // The member holds a date only; a time of day in the column is dropped.
    dta_reducaoz = campo("DTA_REDUCAOZ")->AsDateTime().date();
    num_cro = inteiro("NUM_CRO");
    num_crz = inteiro("NUM_CRZ");
    num_coo_ini = inteiro("NUM_COO_INI");
    num_coo_fin = inteiro("NUM_COO_FIN");
    vlr_gt_ini = numero("VLR_GT_INI");
    vlr_gt_fin = numero("VLR_GT_FIN");
    vlr_bruto = numero("VLR_BRUTO");
    vlr_cancelado = numero("VLR_CANCELADO");
    vlr_contabil = numero("VLR_CONTABIL");
    vlr_icms_7 = numero("VLR_ICMS_7");
    vlr_icms_12 = numero("VLR_ICMS_12");
    vlr_icms_18 = numero("VLR_ICMS_18");
    vlr_icms_25 = numero("VLR_ICMS_25");
    vlr_icms_st = numero("VLR_ICMS_ST");
    vlr_icms_isento = numero("VLR_ICMS_ISENTO");
    vlr_imposto = numero("VLR_IMPOSTO");
    mapa_id = inteiro("MAPA_ID");
    lj_associacao = inteiro("LJ_ASSOCIACAO");
    lj_codig = inteiro("LJ_CODIG");
    cod_fsistema = campo("COD_FSISTEMA")->AsString();
    // Written straight to the member, so no setter runs for the status while a row is loaded.
    Fflg_status_reg = inteiro("FLG_STATUS_REG");
}

QString TReducaoZ::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    // A record without a tenant column is stored under the tenant the import set on the object,
    // as the other movements are.
    QList<std::pair<QString, QString>> literais;
    // The test is whether the column exists, not whether it has a value: a row with an empty
    // CNPJ_LICENCA adds no literal. Without a dataset no literal is added either.
    if (DataSet != nullptr && DataSet->FindField(QStringLiteral("CNPJ_LICENCA")) == nullptr)
        literais.append({QStringLiteral("cnpj_licenca"), TConexaoServidor::Texto(cnpj_licenca())});
    return InclusaoLinhaECF::MontarInsercao(PegarNomeTabelaSQL(), kColunasReducaoZ, DataSet,
                                            FConexaoServidor, literais);
}

// The tenant comes last, and ValoresInclusaoIntegracao puts its value in the same place. A change
// of order in one of the two must be made in the other.
QStringList TReducaoZ::ColunasInclusaoIntegracao() const {
    return kColunasReducaoZ + QStringList{QStringLiteral("cnpj_licenca")};
}

QVariantList TReducaoZ::ValoresInclusaoIntegracao(TClientDataSet* DataSet) {
    // The tenant column as the insert writes it: the row's own, or the object's.
    const bool linhaTemLicenca =
        DataSet != nullptr && DataSet->FindField(QStringLiteral("CNPJ_LICENCA")) != nullptr;
    // With a tenant column in the row, all 26 columns are read from it. Otherwise the 25 of
    // kColunasReducaoZ are read and the tenant is appended below. Both ways leave the tenant last,
    // as ColunasInclusaoIntegracao has it.
    QVariantList valores = InclusaoLinhaECF::ValoresInsercao(
        linhaTemLicenca ? ColunasInclusaoIntegracao() : kColunasReducaoZ, DataSet);
    // An empty tenant becomes a null value rather than an empty text. A null dataset also takes
    // this path.
    if (!linhaTemLicenca)
        valores << (cnpj_licenca().isEmpty() ? QVariant() : QVariant(cnpj_licenca()));
    return valores;
}
