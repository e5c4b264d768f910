/*
 * Fills, checks and writes one item row of tab_fdocto_ex_item. An item made under a document takes
 * the document's key first, may then be filled from a dataset row, and is checked by the kind of
 * document it belongs to. Imports take another path: the insert text is built straight from the
 * dataset row, and only afterwards is the row copied into the object. Both paths that load a
 * dataset go through the same column copy, which ends in the attribute setter that passes over
 * unkept columns. The list query needs a parent document, because its filter is read from that
 * document and not from the item.
 */
#include "U_DoctoExItem.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DoctoEx.h"
#include "U_DoctoExSQL.h"
#include "U_DoctoFiscalItem.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_VorstalException.h"

namespace {

// Optional codes left 0 have no row to point at: written as null.
const QString kCamposNulosDoctoExItem = QStringLiteral(
    "cod_fnat_rec;cod_fnat_bc_cred;cod_fobs;cod_ftipo_credito;cod_fcfop;cod_ftipi;"
    "cod_fccontabil;cod_fcfop_dif;");

// EfetuarPreValidacao writes this over cod_fncm for kinds "0" and "2", whatever the item held
// before.
const QString kNcmItemDoctoEx = QStringLiteral("77000000");

// Columns of the item list's dataset with no attribute: the list's own status columns and
// table columns the item does not keep (written null). Each row of the list passes them all;
// the base would log each one of them for each row.
bool ColunaSemAtributoDoctoExItem(const QString& Nome) {
    // Built once, on the first call, since the test runs for each column of each row. A column
    // added here is dropped silently, so a name that has an attribute must stay out of the list.
    static const QStringList colunas = {QStringLiteral("IDX"),
                                        QStringLiteral("FLG_IMG_STATUS_MANUTENCAO"),
                                        QStringLiteral("FLG_STATUS_MANUTENCAO"),
                                        QStringLiteral("FLG_STATUS_PERSISTENTE"),
                                        QStringLiteral("COD_FCCONTABIL_AUX"),
                                        QStringLiteral("COD_FCCUSTO_AUX"),
                                        QStringLiteral("COD_FNAT_CONT_REC")};
    // Case is ignored because DataSetToAtributoFixo passes names in capitals while other callers
    // may use the lower case of the attributes.
    return colunas.contains(Nome, Qt::CaseInsensitive);
}

}  // namespace

// Copies just the document's code and taxpayer. The rest of the key comes from
// AcertarChaveObjetoFilho, so an item built directly, without Create, lacks establishment,
// participant, system and kind until that is called.
TDoctoExItem::TDoctoExItem(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                           QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    FCamposSetNULL = kCamposNulosDoctoExItem;
    // The cast gives null for a null parent and for a parent of another class; in both cases the
    // key fields keep their defaults.
    if (const auto* docto = qobject_cast<const TDoctoEx*>(ObjetoPai)) {
        cod_fdocto_ex = docto->cod_fdocto_ex;
        cod_fcontribuinte = docto->cod_fcontribuinte;
    }
}

TDoctoExItem::~TDoctoExItem() = default;

// DataSetToAtributoFixo also sets its values through this override, so the filter holds for whole
// rows as well as for single attributes.
void TDoctoExItem::SetarValorAtributo(const QString& NomeAtributo, const QVariant& Valor) {
    if (!ColunaSemAtributoDoctoExItem(NomeAtributo))
        TClasseNegocioFilho::SetarValorAtributo(NomeAtributo, Valor);
}

TNegocioPtr<TDoctoExItem> TDoctoExItem::Create(TConexaoServidor* ConexaoServidor,
                                               TDoctoEx* ObjetoPai) {
    auto item = TClasseNegocio::Novo<TDoctoExItem>(ConexaoServidor, ObjetoPai);
    // Runs after construction and replaces the two fields set there with their full, trimmed key.
    // Without a document the item keeps zeros and empty texts, and the caller must supply the key.
    if (ObjetoPai != nullptr)
        item->AcertarChaveObjetoFilho(ObjetoPai);
    return item;
}

// Must be called again if the document's key changes after the item was made: the values are
// copies and do not follow the document.
void TDoctoExItem::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    TClasseNegocioFilho::AcertarChaveObjetoFilho(ObjetoPai);
    const auto* docto = qobject_cast<const TDoctoEx*>(ObjetoPai);
    if (docto == nullptr)
        return;
    // Taxpayer and establishment lose surrounding blanks here, so "12 " in the document becomes
    // "12" in the item; the other key fields are copied as they are.
    cod_fcontribuinte = docto->cod_fcontribuinte.trimmed();
    cod_festabelecimento = docto->cod_festabelecimento.trimmed();
    cod_fdocto_ex = docto->cod_fdocto_ex;
    flg_docto_ex = docto->flg_docto_ex();
    cod_fparticipante = docto->cod_fparticipante;
    cod_fsistema = docto->cod_fsistema;
    chv_escrita = docto->chv_escrita;
    // The CFOP check of kind "1" in EfetuarPreValidacao depends on this copy, as
    // DataSetToAtributoFixo does not take the emitter from a dataset.
    flg_emitente = docto->flg_emitente;
    // An empty licence in the document leaves the one the item already has.
    if (!docto->cnpj_licenca().isEmpty())
        Setcnpj_licenca(docto->cnpj_licenca());
    // Set after the base call so that this class's list is the one in force when the method ends.
    FCamposSetNULL = kCamposNulosDoctoExItem;
}

// The base runs first, then each dataset column with a matching attribute is set by name. Columns
// absent from the dataset leave their attributes untouched, so an object reused for several rows
// can keep values of the row before.
void TDoctoExItem::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocioFilho::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    // This loop leaves both attributes as they are; the emitter comes from the document's key
    // instead.
    static const QStringList kNaoCopiados = {QStringLiteral("COD_FTIPO_CREDITO"),
                                             QStringLiteral("FLG_EMITENTE")};
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        const TField* f = DataSet->Fields(i);
        const QString n = f->FieldName().toUpper();
        if (kNaoCopiados.contains(n) || !AtributoExiste(n))
            continue;
        // Imports leave the account empty.
        if (n == QLatin1String("COD_FCCONTABIL") && FFlgIntegracao)
            continue;
        SetarValorAtributo(n, f->Value());
    }
}

// The text goes into log_msg before the throw, so whoever catches the error can still read it from
// the item.
void TDoctoExItem::Recusar(const QString& Mensagem) {
    Setlog_msg(Mensagem);
    throw EVorstalError(Mensagem);
}

void TDoctoExItem::EfetuarPreValidacao() {
    TClasseNegocioFilho::EfetuarPreValidacao();
    FCamposSetNULL = kCamposNulosDoctoExItem;
    // Falha is the condition for refusing, not the one required. The first true one throws, so an
    // item with several gaps reports just the first, and the order of the calls below decides
    // which.
    const auto exigir = [this](bool Falha, const char* Mensagem) {
        if (Falha)
            Recusar(QString::fromUtf8(Mensagem));
    };
    const auto produto = [&] {
        exigir(cod_fproduto.isEmpty(), "O \"Produto\" deve ser informado!");
    };
    // Only an exact zero counts as missing; a negative value passes.
    const auto valor = [&] { exigir(vlr_item == 0, "O \"valor Item\" deve ser informado!"); };
    const auto pisCofins = [&] {
        exigir(cod_fcst_pis == 0, "\"CST PIS\" deve ser informado!");
        exigir(cod_fcst_cofins == 0, "\"CST COFINS\" deve ser informado!");
    };
    // Only the first character decides: "10" is checked as kind "1". An empty text or a kind
    // outside "0" to "6" gets no checks beyond those of the base.
    const QString tipo = flg_docto_ex.left(1);
    if (tipo == QLatin1String("0")) {
        produto();
        exigir(flg_orig_cred.isEmpty(), "O \"Indicador de Origem do Crédito\" deve ser informado!");
        valor();
        pisCofins();
        // These assignments come after the checks, so a refused item keeps what it had. An
        // accepted item with cod_fcfop 5102 ends with 0, which the null list turns into null when
        // written.
        cod_fncm = kNcmItemDoctoEx;
        cod_ftipi = 0;
        cod_fcfop = 0;
    } else if (tipo == QLatin1String("1")) {
        produto();
        exigir(und_item.isEmpty(), "A \"Unidade do Item\" deve ser informada!");
        exigir(qtd_item == 0, "A \"Quantidade do Item\" deve ser informada!");
        valor();
        // The CFOP is required only with emitter "0": emitter "0" and code 0 is refused, while
        // emitter "1" and code 0 passes, as does an empty emitter.
        exigir(flg_emitente == QLatin1String("0") && cod_fcfop == 0,
               "Código Fiscal de Operação e Prestação - Obrigatório(a)!!");
        exigir(cod_fcst_icms.isEmpty(), "\"CST ICMS\" deve ser informado!");
        pisCofins();
    } else if (tipo == QLatin1String("2")) {
        // Unlike kind "0", neither product nor value is required, and the CFOP stays as given.
        pisCofins();
        cod_fncm = kNcmItemDoctoEx;
        cod_ftipi = 0;
    } else if (tipo == QLatin1String("3") || tipo == QLatin1String("4") ||
               tipo == QLatin1String("5")) {
        // Only the two CST codes are required here; product, quantity and value may be empty or
        // zero.
        pisCofins();
    } else if (tipo == QLatin1String("6")) {
        exigir(flg_nat_frete.isEmpty(), "O \"Indicador de Natureza de Frete\" deve ser informado!");
        valor();
        pisCofins();
    }
}

// Left joins keep an item in the list when its product, activity type or credit nature has no row;
// its description is then null.
QString TDoctoExItem::SQLListarFilhos() {
    const auto* docto = qobject_cast<const TDoctoEx*>(FObjetoNegocioPai);
    QString sql = QStringLiteral(
        "select i.*, p.des_produto, t.des_tipo_ativ_item, n.des_nat_bc_cred "
        "from tab_fdocto_ex_item i "
        "left join tab_fproduto p on p.cod_fcontribuinte = i.cod_fcontribuinte "
        "and p.cod_fproduto = i.cod_fproduto and p.cod_ftipo_ativ_item = i.cod_ftipo_ativ_item "
        "left join tab_fnat_bc_cred n on n.cod_fnat_bc_cred = i.cod_fnat_bc_cred "
        "left join tab_ftipo_ativ_item t on t.cod_ftipo_ativ_item = i.cod_ftipo_ativ_item ");
    // Without a document the query stays valid and returns the same columns with no rows, instead
    // of listing the items of every document.
    if (docto == nullptr)
        return sql + QStringLiteral("where 1 = 0");
    const auto t = [](const QString& v) { return TConexaoServidor::Texto(v); };
    // All parts of the key are compared, not just the document code. Texts go through Texto to
    // become literals, while chv_escrita is joined as a bare number: 3 gives "i.chv_escrita = 3".
    // FiltroLicenca adds its condition on alias i, so it has to stand before the order by.
    return sql + QStringLiteral("where i.cod_fdocto_ex = ") +
           t(QString::number(docto->cod_fdocto_ex)) +
           QStringLiteral(" and i.cod_fcontribuinte = ") + t(docto->cod_fcontribuinte) +
           QStringLiteral(" and i.cod_festabelecimento = ") + t(docto->cod_festabelecimento) +
           QStringLiteral(" and i.cod_fsistema = ") + t(docto->cod_fsistema) +
           QStringLiteral(" and i.cod_fparticipante = ") + t(docto->cod_fparticipante) +
           QStringLiteral(" and i.flg_docto_ex = ") + t(docto->flg_docto_ex()) +
           QStringLiteral(" and i.chv_escrita = ") + QString::number(docto->chv_escrita) +
           FiltroLicenca(docto->cnpj_licenca(), QStringLiteral("i")) +
           QStringLiteral(" order by i.cod_fdocto_ex_item");
}

// Values are read from the dataset, not from the attributes, except the licence, which is the
// object's own and must be set before the call. The "_dif" columns are not part of this insert.
QString TDoctoExItem::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    using namespace DoctoExSQL;
    const auto t = [DataSet](const char* c) { return Texto(DataSet, QLatin1String(c)); };
    // The scale is 2 unless the column gives its own: 5 for qtd_item, 4 for alq_pis, alq_cofins
    // and vl_bc_icms_uf.
    const auto n = [DataSet](const char* c, int casas = 2) {
        return Numero(DataSet, QLatin1String(c), casas);
    };
    // The three integer readers differ in the flags handed to Inteiro: chave serves the document,
    // item and chv_escrita numbers, codigo the optional codes, nulo the activity type and
    // flg_status_reg. A new integer column must take the reader that fits its role.
    const auto chave = [DataSet](const char* c) {
        return Inteiro(DataSet, QLatin1String(c), false);
    };
    const auto codigo = [DataSet](const char* c) {
        return Inteiro(DataSet, QLatin1String(c), true, true);
    };
    const auto nulo = [DataSet](const char* c) { return Inteiro(DataSet, QLatin1String(c), true); };
    // Values pair with the column names of the insert below by position alone, 50 of each. Adding,
    // removing or moving one here requires the same change there, or later values land in the
    // wrong columns.
    const QStringList valores = {t("cod_fcontribuinte"),
                                 t("cod_festabelecimento"),
                                 chave("cod_fdocto_ex"),
                                 t("flg_docto_ex"),
                                 t("cod_fparticipante"),
                                 chave("cod_fdocto_ex_item"),
                                 nulo("cod_ftipo_ativ_item"),
                                 t("cod_fproduto"),
                                 t("des_complementar"),
                                 n("qtd_item", 5),
                                 t("und_item"),
                                 n("vlr_item"),
                                 n("vlr_desconto"),
                                 codigo("cod_fnat_bc_cred"),
                                 t("flg_orig_cred"),
                                 t("cod_fnatureza_operacao"),
                                 codigo("cod_fcfop"),
                                 t("cod_fcst_icms"),
                                 n("vlr_base_calc_icms"),
                                 n("alq_icms"),
                                 n("vlr_icms"),
                                 n("vlr_base_calc_icms_st"),
                                 n("alq_icms_st"),
                                 n("vlr_icms_st"),
                                 codigo("cod_fcst_pis"),
                                 n("vlr_base_calc_pis"),
                                 n("alq_pis", 4),
                                 n("vlr_pis"),
                                 codigo("cod_fcst_cofins"),
                                 n("vlr_base_calc_cofins"),
                                 n("alq_cofins", 4),
                                 n("vlr_cofins"),
                                 t("cod_fcentro_custo"),
                                 t("cod_fsistema"),
                                 nulo("flg_status_reg"),
                                 t("flg_nat_frete"),
                                 codigo("cod_fccontabil"),
                                 codigo("cod_ftipo_credito"),
                                 t("cod_fccontabil_aux"),
                                 t("cod_fccusto_aux"),
                                 t("cod_fncm"),
                                 codigo("cod_ftipi"),
                                 t("cod_fnat_rec_pis"),
                                 t("cod_fnat_rec_cofins"),
                                 chave("chv_escrita"),
                                 n("vlr_red_bc_icms"),
                                 n("vl_bc_icms_uf", 4),
                                 n("vl_icms_uf"),
                                 t("cod_fobs"),
                                 TConexaoServidor::Texto(cnpj_licenca())};
    // The row also goes into the object, for whoever logs it; the literals above already
    // checked every number, so a text in the file's own decimal form is not refused twice.
    try {
        // If the copy stops at a value, the attributes after it stay unset, but the insert is
        // unaffected because its values are already built.
        DataSetToAtributoFixo(DataSet);
    } catch (const EVorstalException&) {
    }
    return QStringLiteral(
               "insert into tab_fdocto_ex_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fdocto_ex_item, "
               "cod_ftipo_ativ_item, cod_fproduto, des_complementar, qtd_item, und_item, "
               "vlr_item, vlr_desconto, cod_fnat_bc_cred, flg_orig_cred, "
               "cod_fnatureza_operacao, cod_fcfop, cod_fcst_icms, vlr_base_calc_icms, alq_icms, "
               "vlr_icms, vlr_base_calc_icms_st, alq_icms_st, vlr_icms_st, cod_fcst_pis, "
               "vlr_base_calc_pis, alq_pis, vlr_pis, cod_fcst_cofins, vlr_base_calc_cofins, "
               "alq_cofins, vlr_cofins, cod_fcentro_custo, cod_fsistema, flg_status_reg, "
               "flg_nat_frete, cod_fccontabil, cod_ftipo_credito, cod_fccontabil_aux, "
               "cod_fccusto_aux, cod_fncm, cod_ftipi, cod_fnat_rec_pis, cod_fnat_rec_cofins, "
               "chv_escrita, vlr_red_bc_icms, vl_bc_icms_uf, vl_icms_uf, cod_fobs, "
               "cnpj_licenca) values (") +
           valores.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// Passes straight through to the fiscal document item, so both kinds of item get the same year for
// the same taxpayer and date.
QString TDoctoExItem::RetornaExercicio(const QString& Contribuinte, const QString& Data,
                                       TConexaoServidor* Conexao) {
    return TDoctoFiscalItem::RetornaExercicio(Contribuinte, Data, Conexao);
}
