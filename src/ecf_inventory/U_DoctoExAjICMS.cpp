/*
 * Holds one ICMS adjustment as a child of an other document and lists those of its parent. The
 * document's key and tenant are copied into the adjustment when it is constructed, and again
 * whenever AcertarChaveObjetoFilho is called, while the list statement reads the key straight from
 * the parent. Validation stops at the first empty mandatory field, and integration gets an empty
 * statement because adjustments are not imported.
 */
#include "U_DoctoExAjICMS.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DoctoEx.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_VorstalException.h"

TDoctoExAjICMS::TDoctoExAjICMS(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                               QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    // Called in a constructor, this runs this class's version even when a derived object is being
    // built.
    AcertarChaveObjetoFilho(ObjetoPai);
}

TDoctoExAjICMS::~TDoctoExAjICMS() = default;

void TDoctoExAjICMS::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    TClasseNegocioFilho::AcertarChaveObjetoFilho(ObjetoPai);
    // qobject_cast gives null for a null parent as well as for one of another class, and the key
    // then stays as it is.
    const auto* docto = qobject_cast<const TDoctoEx*>(ObjetoPai);
    if (docto == nullptr)
        return;
    cod_fcontribuinte = docto->cod_fcontribuinte;
    cod_festabelecimento = docto->cod_festabelecimento;
    cod_fsistema = docto->cod_fsistema;
    cod_fparticipante = docto->cod_fparticipante;
    flg_docto_ex = docto->flg_docto_ex();
    chv_escrita = docto->chv_escrita;
    cod_fdocto_ex = docto->cod_fdocto_ex;
    // A document without a tenant does not erase the one the adjustment already has.
    if (!docto->cnpj_licenca().isEmpty())
        Setcnpj_licenca(docto->cnpj_licenca());
}

void TDoctoExAjICMS::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocioFilho::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    // Columns missing from the dataset leave their attributes unchanged.
    for (const char* c : {"cod_fcontribuinte", "cod_festabelecimento", "cod_fsistema",
                          "cod_fparticipante", "flg_docto_ex", "chv_escrita", "cod_fdocto_ex"})
        if (const TField* f = DataSet->FindField(QLatin1String(c)))
            SetarValorAtributo(QLatin1String(c), f->Value());
}

void TDoctoExAjICMS::EfetuarPreValidacao() {
    TClasseNegocioFilho::EfetuarPreValidacao();
    if (cod_fproduto.isEmpty())
        throw EVorstalAlert(QStringLiteral("O Produto é de preenchimento Obrigatório!"));
    if (cod_ajuste_icms.isEmpty())
        throw EVorstalAlert(QStringLiteral("O Tipo de Ajuste é de preenchimento Obrigatório!"));
    if (cod_observacao_fiscal.isEmpty())
        throw EVorstalAlert(QStringLiteral("A Observação Fiscal é de preenchimento Obrigatório!"));
}

QString TDoctoExAjICMS::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    return QString();
}

QString TDoctoExAjICMS::SQLListarFilhos() {
    // Products are matched by taxpayer, activity type and code together; matching by code alone
    // could find several products and repeat an adjustment.
    const QString sql = QStringLiteral("select dai.*, prd.des_produto from ") +
                        PegarNomeTabelaSQL() +
                        QStringLiteral(
                            " dai inner join tab_fproduto prd ON (prd.cod_fcontribuinte = "
                            "dai.cod_fcontribuinte AND prd.cod_ftipo_ativ_item = "
                            "dai.cod_ftipo_ativ_item AND prd.cod_fproduto = dai.cod_fproduto) ");
    const auto* docto = qobject_cast<const TDoctoEx*>(FObjetoNegocioPai);
    // The condition is never true, so the dataset gets the usual columns but no rows.
    if (docto == nullptr)
        return sql + QStringLiteral("where 1 = 0");
    const auto t = [](const QString& v) { return TConexaoServidor::Texto(v); };
    return sql + QStringLiteral("where dai.cod_fcontribuinte = ") + t(docto->cod_fcontribuinte) +
           QStringLiteral(" and dai.cod_festabelecimento = ") + t(docto->cod_festabelecimento) +
           QStringLiteral(" and dai.cod_fsistema = ") + t(docto->cod_fsistema) +
           QStringLiteral(" and dai.cod_fparticipante = ") + t(docto->cod_fparticipante) +
           QStringLiteral(" and dai.flg_docto_ex = ") + t(docto->flg_docto_ex()) +
           QStringLiteral(" and dai.chv_escrita = ") + QString::number(docto->chv_escrita) +
           QStringLiteral(" and dai.cod_fdocto_ex = ") + QString::number(docto->cod_fdocto_ex) +
           FiltroLicenca(docto->cnpj_licenca(), QStringLiteral("dai"));
}
