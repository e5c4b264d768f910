/*
 * Keeps one ICMS adjustment row of a fiscal document, taking its document key from the parent
 * TDoctoFiscal both at construction and when the key is realigned. The list query returns the rate
 * twice, and the second copy, alq_icms_gravada, is kept in FAliquotaGravada while alq_icms may be
 * edited. Update and delete statements are built with that stored rate put in alq_icms for the
 * duration of the base call. A row with no stored rate uses the base statements unchanged.
 */
#include "U_DoctoFiscalAjIcms.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DoctoFiscal.h"
#include "U_DoctoFiscalFilhoChave.h"
#include "U_Field.h"
#include "U_VorstalException.h"

namespace {

// Compared without regard to case, so the upper-case name also matches the lower-case column alias
// of SQLListarFilhos.
const QString kAliquotaGravada = QStringLiteral("ALQ_ICMS_GRAVADA");

}  // namespace

TDoctoFiscalAjICMS::TDoctoFiscalAjICMS(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                       QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    // With a parent of another class, or none, the cast gives null and the key fields are left as
    // they are.
    if (const auto* docto = qobject_cast<const TDoctoFiscal*>(ObjetoPai))
        DoctoFiscalFilhoChave::Copiar(*docto, *this);
}

TDoctoFiscalAjICMS::~TDoctoFiscalAjICMS() = default;

void TDoctoFiscalAjICMS::SetarValorAtributo(const QString& NomeAtributo, const QVariant& Valor) {
    if (NomeAtributo.compare(kAliquotaGravada, Qt::CaseInsensitive) == 0) {
        // A null value forgets the stored rate, which sends later updates and deletes back to the
        // plain base statements.
        if (!Valor.isValid() || Valor.isNull())
            FAliquotaGravada = QVariant();
        else if (Valor.metaType() == QMetaType::fromType<Currency>())
            FAliquotaGravada = Valor.value<Currency>().ToDouble();
        else
            FAliquotaGravada = Valor.toDouble();
        return;
    }
    TClasseNegocioFilho::SetarValorAtributo(NomeAtributo, Valor);
}

void TDoctoFiscalAjICMS::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    TClasseNegocioFilho::AcertarChaveObjetoFilho(ObjetoPai);
    if (const auto* docto = qobject_cast<const TDoctoFiscal*>(ObjetoPai))
        DoctoFiscalFilhoChave::Copiar(*docto, *this);
}

void TDoctoFiscalAjICMS::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocioFilho::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    // Columns absent from the dataset are skipped and their attributes keep their present values.
    // alq_icms_gravada goes through SetarValorAtributo into FAliquotaGravada.
    for (const char* c : {"cod_fcontribuinte", "cod_festabelecimento", "cod_fsistema",
                          "cod_fparticipante", "flg_docto_fiscal",     "cod_fdocto_fiscal",
                          "chv_escrita",       "cod_fproduto",         "cod_ftipo_ativ_item",
                          "cod_ajuste_icms",   "dta_vigencia_ajuste",  "cod_observacao_fiscal",
                          "dta_vigencia_Obs",  "vlr_base_calc_icms",   "alq_icms",
                          "vlr_icms",          "vlr_outros",           "des_complemento",
                          "flg_status_reg",    "alq_icms_gravada"})
        if (const TField* f = DataSet->FindField(QLatin1String(c)))
            SetarValorAtributo(QLatin1String(c), f->Value());
}

void TDoctoFiscalAjICMS::EfetuarPreValidacao() {
    TClasseNegocioFilho::EfetuarPreValidacao();
    // An adjustment a file gives for the whole document (C197 without COD_ITEM) names no item.
    if (cod_fproduto.isEmpty() && !FlgIntegracao())
        throw EVorstalAlert(QStringLiteral("O Produto é de preenchimento Obrigatório!"));
    if (cod_ajuste_icms.isEmpty())
        throw EVorstalAlert(QStringLiteral("O Tipo de Ajuste é de preenchimento Obrigatório!"));
}

QString TDoctoFiscalAjICMS::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    return QString();
}

QString TDoctoFiscalAjICMS::MontarSQLAlteracao() {
    if (!FAliquotaGravada.isValid())
        return TClasseNegocioFilho::MontarSQLAlteracao();
    // The edited rate is set aside while the base builds its statement from the stored one. With
    // 18 loaded and 12 typed, the base sees 18 and the set list then gains 12.
    const double atual = alq_icms;
    alq_icms = FAliquotaGravada.toDouble();
    QString sql;
    try {
        sql = TClasseNegocioFilho::MontarSQLAlteracao();
    } catch (...) {
        // Puts the edited rate back before rethrowing, so a failed build does not leave the object
        // holding the old one.
        alq_icms = atual;
        throw;
    }
    alq_icms = atual;
    const QString set = QStringLiteral(" set ");
    const int i = sql.indexOf(set);
    if (i < 0)
        return sql;
    // The new rate goes in right after the first " set ", ahead of the base's own assignments,
    // hence the trailing comma.
    return sql.left(i + set.size()) + QStringLiteral("alq_icms=") +
           TConexaoServidor::FloatToSQL(atual, 4) + QLatin1Char(',') + sql.mid(i + set.size());
}

QString TDoctoFiscalAjICMS::MontarSQLExcluir() {
    if (!FAliquotaGravada.isValid())
        return TClasseNegocioFilho::MontarSQLExcluir();
    // Same exchange as in MontarSQLAlteracao: a rate edited before the deletion must not reach the
    // statement.
    const double atual = alq_icms;
    alq_icms = FAliquotaGravada.toDouble();
    QString sql;
    try {
        sql = TClasseNegocioFilho::MontarSQLExcluir();
    } catch (...) {
        alq_icms = atual;
        throw;
    }
    alq_icms = atual;
    return sql;
}

QString TDoctoFiscalAjICMS::SQLListarFilhos() {
    // The left join keeps adjustments that name no product, with des_produto null.
    return QStringLiteral(
               "select dai.*, prd.des_produto, dai.alq_icms as alq_icms_gravada "
               "from tab_fdocto_fiscal_aj_icms dai left join tab_fproduto prd "
               "on prd.cod_fcontribuinte = dai.cod_fcontribuinte "
               "and prd.cod_ftipo_ativ_item = dai.cod_ftipo_ativ_item "
               "and prd.cod_fproduto = dai.cod_fproduto where") +
           DoctoFiscalFilhoChave::Filtro(qobject_cast<const TDoctoFiscal*>(FObjetoNegocioPai),
                                         QStringLiteral("dai"), true);
}
