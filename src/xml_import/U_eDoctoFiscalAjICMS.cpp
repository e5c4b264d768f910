/*
 * Keeps an ICMS adjustment row tied to its parent document, checks it before saving and writes a
 * query for one product's adjustments. The key is taken at construction and again in
 * AcertarChaveObjetoFilho, so a row can be built first and tied to its document later. A failed
 * check ends as text in des_log_msg instead of an exception. The listing and the checks look at
 * the parent object, while ListaItensComDiferencial uses the row's own fields.
 */
#include "U_eDoctoFiscalAjICMS.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_EDoctoFiscalChave.h"
#include "U_EDoctoFiscalLog.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_VorstalException.h"

TeDoctoFiscalAjICMS::TeDoctoFiscalAjICMS(TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    Replicando = false;
    if (const TEDoctoFiscal* docto = EDoctoFiscalChave::Documento(ObjetoPai))
        EDoctoFiscalChave::Copiar(*docto, *this);
}

TeDoctoFiscalAjICMS::~TeDoctoFiscalAjICMS() = default;

void TeDoctoFiscalAjICMS::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    TClasseNegocioFilho::AcertarChaveObjetoFilho(ObjetoPai);
    // Copied after the base step, so the document's key is what remains in the row.
    if (const TEDoctoFiscal* docto = EDoctoFiscalChave::Documento(ObjetoPai))
        EDoctoFiscalChave::Copiar(*docto, *this);
}

TInstrucaoParametrizada TeDoctoFiscalAjICMS::InstrucaoListarFilhos() {
    // The text stops at WHERE because Consulta supplies the key conditions for the alias aji; the
    // alias passed here and the one in the SQL must stay the same.
    return EDoctoFiscalChave::Consulta(
        QStringLiteral(
            "SELECT aji.*, prd.des_produto FROM tab_edocto_fiscal_aj_icms aji INNER JOIN "
            "tab_fproduto prd ON (prd.cod_fcontribuinte = aji.cod_fcontribuinte AND "
            "prd.cod_ftipo_ativ_item = aji.cod_ftipo_ativ_item AND prd.cod_fproduto = "
            "aji.cod_fproduto) WHERE"),
        FObjetoNegocioPai, QStringLiteral("aji"), EDoctoFiscalChave::TFiltroChave::ComSistema);
}

QString TeDoctoFiscalAjICMS::SQLListarFilhos() {
    return InstrucaoListarFilhos().Literal;
}

void TeDoctoFiscalAjICMS::EfetuarPreValidacao() {
    if (FTipoOperacao == toExclusao)
        return;
    // Cleared before the integration test, so an imported row that skips the checks does not keep
    // an old message; a deletion has already returned and keeps it.
    des_log_msg.clear();
    const TEDoctoFiscal* docto = EDoctoFiscalChave::Documento(FObjetoNegocioPai);
    if (!Replicando && docto != nullptr && docto->FlgIntegracao())
        return;
    try {
        TClasseNegocioFilho::EfetuarPreValidacao();
        if (cod_fproduto.isEmpty())
            throw EVorstalError(QStringLiteral("O Produto é de preenchimento Obrigatório!"));
        if (cod_ajuste_icms.isEmpty())
            throw EVorstalError(QStringLiteral("O Tipo de Ajuste é de preenchimento Obrigatório!"));
        if (cod_observacao_fiscal.isEmpty())
            throw EVorstalError(
                QStringLiteral("A Observação Fiscal é de preenchimento Obrigatório!"));
        // An empty code and "0" fail with different messages, "0" being a code not yet linked.
        // With both codes at "0" only the observation is reported, because its test comes first.
        if (cod_observacao_fiscal == QLatin1String("0"))
            throw EVorstalError(
                QStringLiteral("Código de Observação Fiscal precisa ser vinculado"));
        if (cod_ajuste_icms == QLatin1String("0"))
            throw EVorstalError(QStringLiteral("Código de Ajuste de ICMS precisa ser vinculado"));
    } catch (const std::exception& e) {
        des_log_msg = EDoctoFiscalLog::Mensagem(e);
    }
}

void TeDoctoFiscalAjICMS::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocioFilho::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    // This loop copies just the listed columns; one that is absent from the DataSet leaves its
    // field unchanged.
    for (const char* c :
         {"cod_fcontribuinte", "cod_festabelecimento", "cod_fsistema", "cod_fparticipante",
          "flg_docto_fiscal", "cod_edocto_fiscal", "chv_escrita", "des_log_msg"})
        if (const TField* f = DataSet->FindField(QLatin1String(c)))
            SetarValorAtributo(QLatin1String(c), f->Value());
}

QString TeDoctoFiscalAjICMS::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    (void)DataSet;
    return QString();
}

QString TeDoctoFiscalAjICMS::ListaItensComDiferencial() const {
    const auto t = [](const QString& v) { return TConexaoServidor::Texto(v); };
    // The row's key and product must be filled before the call: with cod_edocto_fiscal still 0 the
    // query looks for document 0.
    return QStringLiteral(
               " SELECT DFI.* FROM TAB_EDOCTO_FISCAL_AJ_ICMS DFI  WHERE "
               "DFI.COD_EDOCTO_FISCAL = ") +
           QString::number(cod_edocto_fiscal) + QStringLiteral(" AND DFI.COD_FESTABELECIMENTO = ") +
           t(cod_festabelecimento) + QStringLiteral(" AND DFI.COD_FPARTICIPANTE = ") +
           t(cod_fparticipante) + QStringLiteral(" AND DFI.COD_FCONTRIBUINTE = ") +
           t(cod_fcontribuinte) + QStringLiteral(" AND DFI.COD_FPRODUTO = ") + t(cod_fproduto) +
           FiltroLicenca(cnpj_licenca(), QStringLiteral("DFI"));
}
