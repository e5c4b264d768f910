#include "U_ComplementoAjusteICMS.h"

#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_MovAjusteICMS.h"
#include "U_VorstalException.h"

TComplementoAjusteICMS::TComplementoAjusteICMS(TConexaoServidor* ConexaoServidor,
                                               TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    if (ObjetoPai != nullptr)
        AcertarChaveObjetoFilho(ObjetoPai);
}

void TComplementoAjusteICMS::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    const auto* entrada = qobject_cast<TMovAjusteICMS*>(ObjetoPai);
    if (entrada == nullptr)
        return;
    cod_fcontribuinte = entrada->cod_fcontribuinte;
    cod_festabelecimento = entrada->cod_festabelecimento;
    cod_ajuste_icms = entrada->cod_ajuste_icms;
    dta_ajuste = entrada->dta_ajuste;
    Setcnpj_licenca(entrada->cnpj_licenca());
}

void TComplementoAjusteICMS::Incluir() {
    if (num_complemento_ajuste_icms <= 0)
        num_complemento_ajuste_icms = PegarProximoSequencial();
    TClasseNegocioFilho::Incluir();
}

void TComplementoAjusteICMS::EfetuarPreValidacao() {
    TClasseNegocioFilho::EfetuarPreValidacao();
    if (FTipoOperacao == toExclusao)
        return;
    if (cod_fparticipante.isEmpty())
        throw EVorstalError(QStringLiteral("O Participante  é de preenchimento Obrigatório!"));
    if (cod_fproduto.isEmpty())
        throw EVorstalError(QStringLiteral("O Produto  é de preenchimento Obrigatório!"));
    if (num_docto_fiscal.isEmpty())
        throw EVorstalError(
            QStringLiteral("O Número do Docto. Fiscal é de preenchimento Obrigatório!"));
    if (dta_docto_fiscal.Vazia())
        throw EVorstalError(
            QStringLiteral("A data do Docto. Fiscal é de preenchimento Obrigatório!"));
    if (cod_fmodelo.isEmpty())
        throw EVorstalError(
            QStringLiteral("O Modelo do Docto. Fiscal é de preenchimento Obrigatório!"));
    if (vlr_ajuste <= 0)
        throw EVorstalError(
            QStringLiteral("O Valor do Ajuste do Item é de preenchimento Obrigatório!"));
}

QString TComplementoAjusteICMS::SQLListarFilhos() {
    // Without an entry, the statement keeps its columns and finds nothing.
    const auto* e = qobject_cast<TMovAjusteICMS*>(FObjetoNegocioPai);
    const QString data = e == nullptr || e->dta_ajuste.Vazia()
                             ? QStringLiteral("null")
                             : FConexaoServidor->DataToSQL(e->dta_ajuste);
    return QStringLiteral(
               "select cai.num_complemento_ajuste_icms, cai.cod_fcontribuinte, "
               "cai.cod_festabelecimento, cai.cod_fparticipante, cai.cod_fproduto, "
               "p.des_produto, cai.cod_ftipo_ativ_item, cai.cod_ajuste_icms, "
               "cai.num_docto_fiscal, cai.dta_ajuste, cai.dta_docto_fiscal, cai.cod_fmodelo, "
               "cai.num_serie, cai.num_sub_serie, cai.vlr_ajuste from "
               "tab_complemento_ajuste_icms cai inner join tab_fproduto p on "
               "(p.cod_fcontribuinte = cai.cod_fcontribuinte and p.cod_fproduto = "
               "cai.cod_fproduto and p.cod_ftipo_ativ_item = cai.cod_ftipo_ativ_item) where "
               "cai.COD_FCONTRIBUINTE = ") +
           TConexaoServidor::Texto(e != nullptr ? e->cod_fcontribuinte : QString()) +
           QStringLiteral(" and cai.COD_FESTABELECIMENTO = ") +
           TConexaoServidor::Texto(e != nullptr ? e->cod_festabelecimento : QString()) +
           QStringLiteral(" and cai.COD_AJUSTE_ICMS = ") +
           TConexaoServidor::Texto(e != nullptr ? e->cod_ajuste_icms : QString()) +
           QStringLiteral(" and cai.DTA_AJUSTE = ") + data +
           QStringLiteral(" order by cai.num_complemento_ajuste_icms");
}

void TComplementoAjusteICMS::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioFilho::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    const QString n = Campo->FieldName().toUpper();
    if (n == QLatin1String("DTA_AJUSTE") || n == QLatin1String("DTA_DOCTO_FISCAL"))
        Campo->SetDisplayFormat(QStringLiteral("DD/MM/YYYY"));
    else if (n == QLatin1String("VLR_AJUSTE"))
        Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
}

void TComplementoAjusteICMS::DataSetToAtributoFixo(TClientDataSet* /*DataSet*/) {
    throw EVorstalError(
        QStringLiteral("Método TComplementoAjusteICMS.DataSetToAtributoFixo não Implementado."));
}

QString TComplementoAjusteICMS::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    throw EVorstalError(
        QStringLiteral("O Método TComplementoAjusteICMS.MontarSQLInclusaoIntegracao não "
                       "Implementado"));
}
