/*
 * Keeps the ICMS complement rows of an inventory position tied to that position, and builds the
 * query that lists them. The position is the source of truth: its key values and tenant are copied
 * into the complement at construction and again whenever AcertarChaveObjetoFilho runs. The listing
 * reads the parent directly, falling back on the copies only when there is no TInventario parent.
 * Validation looks at the copies, so they have to be in place before it runs.
 */
#include "U_InventarioComplemento.h"

#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_Inventario.h"
#include "U_VorstalException.h"

TInventarioComplemento::TInventarioComplemento(TConexaoServidor* ConexaoServidor,
                                               TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    // Member initialisers have already run here, so the copied keys are not reset afterwards.
    // Being inside a constructor, the call reaches this class's version even if a subclass
    // overrides it.
    if (ObjetoPai != nullptr)
        AcertarChaveObjetoFilho(ObjetoPai);
}

TInventarioComplemento::~TInventarioComplemento() = default;

// The base class handles the parent first. A null parent, or one that is not a TInventario, then
// leaves the seven key fields as they were.
void TInventarioComplemento::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    TClasseNegocioFilho::AcertarChaveObjetoFilho(ObjetoPai);
    const auto* pai = qobject_cast<const TInventario*>(ObjetoPai);
    if (pai == nullptr)
        return;
    cod_fcontribuinte = pai->cod_fcontribuinte;
    cod_festabelecimento = pai->cod_festabelecimento;
    cod_fproduto = pai->cod_fproduto;
    cod_ftipo_ativ_item = pai->cod_ftipo_ativ_item;
    dt_inv = pai->dt_inv;
    mot_inv = pai->mot_inv;
    ind_prop = pai->ind_prop;
    // A parent without a tenant must not blank the one this object already holds.
    if (!pai->cnpj_licenca().isEmpty())
        Setcnpj_licenca(pai->cnpj_licenca());
}

// Stops at the first missing key, and a value made only of spaces counts as missing.
void TInventarioComplemento::EfetuarPreValidacao() {
    TClasseNegocioFilho::EfetuarPreValidacao();
    if (cod_fcontribuinte.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("Código do Contribuinte (CNPJ) - Obrigatório(a)!!"));
    if (cod_festabelecimento.trimmed().isEmpty())
        throw EVorstalError(
            QStringLiteral("Código de identificação do estabelecimento - Obrigatório(a)!!"));
    if (cod_fproduto.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("Código do Produto ou Serviço - Obrigatório(a)!!"));
}

QString TInventarioComplemento::SQLListarFilhos() {
    const auto* pai = qobject_cast<const TInventario*>(FObjetoNegocioPai);
    // Picks the parent's value over the object's own. Both arguments are evaluated before the
    // call, which is why each caller guards pai itself and passes an empty string when it is null.
    const auto valor = [pai](const QString& proprio, const QString& doPai) {
        return TConexaoServidor::Texto(pai != nullptr ? doPai : proprio);
    };
    // Taken from the parent at call time, so a date changed after construction is still followed.
    const QDate data = pai != nullptr ? pai->dt_inv : dt_inv;
    return QStringLiteral(
               "select ic.cod_fcontribuinte, ic.cod_festabelecimento, ic.dt_inv, ic.mot_inv, "
               "ic.ind_prop, ic.cod_fproduto, ic.cod_ftipo_ativ_item, p.des_produto, "
               "ic.flg_orig_cred, ic.cod_fcst_icms, ic.val_bc_icms, ic.val_icms "
               "from tab_finventario_complemento ic inner join tab_fproduto p on "
               "p.cod_fcontribuinte = ic.cod_fcontribuinte and p.cod_fproduto = ic.cod_fproduto "
               "and p.cod_ftipo_ativ_item = ic.cod_ftipo_ativ_item "
               "where ic.COD_FCONTRIBUINTE = ") +
           valor(cod_fcontribuinte, pai ? pai->cod_fcontribuinte : QString()) +
           QStringLiteral(" and ic.COD_FESTABELECIMENTO = ") +
           valor(cod_festabelecimento, pai ? pai->cod_festabelecimento : QString()) +
           QStringLiteral(" and ic.COD_FPRODUTO = ") +
           valor(cod_fproduto, pai ? pai->cod_fproduto : QString()) +
           QStringLiteral(" and ic.DT_INV = ") + FConexaoServidor->DataToSQL(data) +
           QStringLiteral(" and ic.MOT_INV = ") + valor(mot_inv, pai ? pai->mot_inv : QString()) +
           QStringLiteral(" and ic.IND_PROP = ") +
           valor(ind_prop, pai ? pai->ind_prop : QString()) +
           FiltroLicenca(pai != nullptr ? pai->cnpj_licenca() : cnpj_licenca(),
                         QStringLiteral("ic")) +
           QStringLiteral(" order by ic.flg_orig_cred, ic.cod_fcst_icms");
}

void TInventarioComplemento::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioFilho::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    // Upper-casing makes the match independent of the case in which the query returns its column
    // names.
    const QString n = Campo->FieldName().toUpper();
    if (n == QLatin1String("DT_INV"))
        Campo->SetDisplayFormat(QStringLiteral("DD/MM/YYYY"));
    else if (n == QLatin1String("VAL_BC_ICMS") || n == QLatin1String("VAL_ICMS"))
        Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
}

void TInventarioComplemento::DataSetToAtributoFixo(TClientDataSet* /*DataSet*/) {
    throw EVorstalError(QStringLiteral("Método DataSetToAtributoFixo não Implementado."));
}

QString TInventarioComplemento::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    throw EVorstalError(QStringLiteral("Método MontarSQLInclusaoIntegracao não Implementado"));
}
