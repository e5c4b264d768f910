#include "U_ContribCredAjApur.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_ListaFilhos.h"
#include "U_SessaoAjustes.h"
#include "U_VorstalException.h"

// ------------------------------------------------------------------ TContribCredAjApur

TContribCredAjApur::TContribCredAjApur(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {
    FCamposSetNULL = QStringLiteral("idt_processo_ref;cod_fnat_bc_cred;cod_fnat_cont_rec;");
}

TContribCredAjApur::~TContribCredAjApur() = default;

void TContribCredAjApur::CriarObjetosFilhos() {
    FListaContribCredAjApurDet = new TListaFilhos(
        FConexaoServidor, nullptr, &TContribCredAjApurDet::staticMetaObject, this, this);
    FListaContribCredAjApurDet->SetNumMinItens(1);
}

void TContribCredAjApur::DestruirObjetosFilhos() {
    TClasseNegocio::DestruirObjetosFilhos();
    delete FListaContribCredAjApurDet;
    FListaContribCredAjApurDet = nullptr;
}

void TContribCredAjApur::ProcessarFilhos() {
    if (FTipoOperacao == toExclusao) {
        FConexaoServidor->ExecutarSQL(
            QStringLiteral("delete from tab_fcontrib_cred_aj_apur_det where cod_fcontribuinte = ") +
            TConexaoServidor::Texto(cod_fcontribuinte) +
            QStringLiteral(" and num_fcontrib_cred_aj_apur = ") +
            QString::number(num_fcontrib_cred_aj_apur));
        return;
    }
    if (FListaContribCredAjApurDet != nullptr)
        FListaContribCredAjApurDet->GravarFilhos();
}

void TContribCredAjApur::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (FTipoOperacao == toExclusao)
        return;
    if (num_fcontrib_cred_aj_apur == 0)
        throw EVorstalError(QStringLiteral("O Número do Ajuste é de preenchimento obrigatório."));
    if (flg_tipo_aj.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("O Tipo do Ajuste é de preenchimento obrigatório."));
    if (flg_ind_aj.trimmed().isEmpty())
        throw EVorstalError(
            QStringLiteral("O Indicador de Modalidade de Ajuste é de preenchimento obrigatório."));
    if (dta_aj.Vazia())
        throw EVorstalAlert(
            QStringLiteral("A Data do Ajuste Referente ao Período deve ser informada!"));
    if (cod_fcontrib_cred_aj.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("O Código do Ajuste é de preenchimento obrigatório."));
    if (vlr_pis_aj == 0)
        throw EVorstalError(QStringLiteral("O Valor do PIS é de preenchimento obrigatório."));
    if (vlr_cofins_aj == 0)
        throw EVorstalError(QStringLiteral("O Valor do COFINS é de preenchimento obrigatório."));
    if (cod_fcontrib_cred_aj.trimmed() == QLatin1String("13") && des_aj.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral(
            "O Descrição do Ajuste é de preenchimento obrigatório. (Código Ajuste = '13')"));
    if (flg_tipo_aj == QLatin1String("1")) {
        if (cod_fnat_bc_cred == 0)
            throw EVorstalAlert(QStringLiteral(
                "O código da natureza da base de cálculo de crédito é obrigatório!"));
    } else if (flg_tipo_aj == QLatin1String("0") && cod_fnat_cont_rec == 0) {
        throw EVorstalAlert(
            QStringLiteral("O código da contribuição social apurada é obrigatório!"));
    }
}

QString TContribCredAjApur::RetornarDescCampo(const QString& NomeCampo) {
    static const struct {
        const char* Campo;
        const char* Descricao;
    } kCampos[] = {
        {"COD_FCONTRIBUINTE", "Contribuinte"},
        {"NUM_FCONTRIB_CRED_AJ_APUR", "Núm. Ajuste"},
        {"FLG_TIPO_AJ", "Tipo Ajuste"},
        {"DES_TIPO_AJ", "Tipo Ajuste"},
        {"FLG_IND_AJ", "Modalidade Ajuste"},
        {"DES_IND_AJ", "Modalidade Ajuste"},
        {"DTA_AJ", "Dt.Ajuste"},
        {"COD_FCONTRIB_CRED_AJ", "Cód. Ajuste"},
        {"DES_AJ", "Resumo Ajuste"},
        {"IDT_PROCESSO_REF", "ID Processo Ref."},
        {"VLR_BC_PIS_AJ", "Vlr. BC Aj.PIS"},
        {"VLR_BC_COFINS_AJ", "Vlr. BC Aj.COFINS"},
        {"VLR_PIS_AJ", "Vlr.Aj.PIS"},
        {"VLR_COFINS_AJ", "Vlr.Aj.COFINS"},
        {"DES_CONTRIB_CRED_AJ", "Descrição Ajuste"},
        {"DES_PROCESSO_REF", "Descrição Processo"},
    };
    const QString n = NomeCampo.toUpper();
    for (const auto& c : kCampos)
        if (n == QLatin1String(c.Campo))
            return QString::fromUtf8(c.Descricao);
    return n;
}

void TContribCredAjApur::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocio::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    const QString n = Campo->FieldName().toUpper();
    if (n == QLatin1String("VLR_PIS_AJ") || n == QLatin1String("VLR_COFINS_AJ")) {
        Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
        Campo->SetEditFormat(QStringLiteral("#0.00"));
    }
}

QString TContribCredAjApur::SQLListaCadastro() {
    return QStringLiteral(
               "select a.cod_fcontribuinte, a.num_fcontrib_cred_aj_apur, a.flg_tipo_aj, "
               "case a.flg_tipo_aj when '0' then '0 - Contribuições' when '1' then "
               "'1 - Créditos' else '() - Inválido' end as des_tipo_aj, a.flg_ind_aj, "
               "case a.flg_ind_aj when '0' then '0 - Ajuste de Redução' when '1' then "
               "'1 - Ajuste de Acréscimo' else '() - Inválido' end as des_ind_aj, a.dta_aj, "
               "a.cod_fcontrib_cred_aj, concat(trim(c.cod_fcontrib_cred_aj), ' - ', "
               "c.des_contrib_cred_aj) as des_contrib_cred_aj, a.des_aj, a.idt_processo_ref, "
               "case when p.num_processo_ref is not null then concat(p.num_processo_ref, ' - ', "
               "p.des_processo_ref) end as des_processo_ref, a.vlr_bc_pis_aj, "
               "a.vlr_bc_cofins_aj, a.vlr_pis_aj, a.vlr_cofins_aj, a.cod_fnat_bc_cred, "
               "a.cod_fnat_cont_rec from tab_fcontrib_cred_aj_apur a inner join "
               "tab_fcontrib_cred_aj c on trim(c.cod_fcontrib_cred_aj) = "
               "trim(a.cod_fcontrib_cred_aj) left join tab_fprocesso_ref p on "
               "p.cod_fcontribuinte = a.cod_fcontribuinte and p.idt_processo_ref = "
               "a.idt_processo_ref where a.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           FiltroLicenca(SessaoAjustes::LicencaLogada(), QStringLiteral("a"));
}

QString TContribCredAjApur::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    throw EVorstalException(
        QStringLiteral("Método TContribCredAjApur.MontarSQLInclusaoIntegracao, não implementado."));
}

// ------------------------------------------------------------------ TContribCredAjApurDet

TContribCredAjApurDet::TContribCredAjApurDet(TConexaoServidor* ConexaoServidor,
                                             TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    FCamposSetNULL = QStringLiteral(
        "COD_FESTABELECIMENTO;COD_FPLANO_CONTAS;DESC_AJUSTE;INFO_COMPLEMENTAR;NUM_DOCUMENTO;");
}

void TContribCredAjApurDet::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    const auto* a = qobject_cast<const TContribCredAjApur*>(ObjetoPai);
    if (a == nullptr)
        return;
    cod_fcontribuinte = a->cod_fcontribuinte;
    num_fcontrib_cred_aj_apur = a->num_fcontrib_cred_aj_apur;
    Setcnpj_licenca(a->cnpj_licenca());
    if (FTipoOperacao == toInclusao)
        num_fcontrib_cred_aj_apur_det = PegarProximoSequencial();
}

QString TContribCredAjApurDet::SQLListarFilhos() {
    const auto* a = qobject_cast<const TContribCredAjApur*>(FObjetoNegocioPai);
    return QStringLiteral(
               "select d.cod_fcontribuinte, d.num_fcontrib_cred_aj_apur, "
               "d.num_fcontrib_cred_aj_apur_det, d.cod_fcst_pis, d.vlr_bc_pis, d.alq_pis, "
               "d.vlr_pis, d.cod_fcst_cofins, d.vlr_bc_cofins, d.alq_cofins, d.vlr_cofins, "
               "d.cod_natureza_ajuste, d.num_documento, d.cod_festabelecimento, d.desc_ajuste, "
               "d.cod_fplano_contas, d.info_complementar from tab_fcontrib_cred_aj_apur_det d "
               "where d.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(a != nullptr ? a->cod_fcontribuinte : QString()) +
           QStringLiteral(" and d.num_fcontrib_cred_aj_apur = ") +
           QString::number(a != nullptr ? a->num_fcontrib_cred_aj_apur : 0) +
           FiltroLicenca(SessaoAjustes::LicencaLogada(), QStringLiteral("d"));
}

QString TContribCredAjApurDet::RetornarDescCampo(const QString& NomeCampo) {
    static const struct {
        const char* Campo;
        const char* Descricao;
    } kCampos[] = {
        {"NUM_FCONTRIB_CRED_AJ_APUR_DET", "Numero do Ajuste"},
        {"COD_FCST_PIS", "CST PIS"},
        {"VLR_BC_PIS", "Base Calc. PIS"},
        {"ALQ_PIS", "Aliq. PIS"},
        {"VLR_PIS", "Valor PIS"},
        {"COD_FCST_COFINS", "CST COFINS"},
        {"VLR_BC_COFINS", "Base Calc. COFINS"},
        {"ALQ_COFINS", "Aliq. COFINS"},
        {"VLR_COFINS", "Valor COFINS"},
        {"COD_NATUREZA_AJUSTE", "Natureza Ajuste"},
        {"NUM_DOCUMENTO", "Documento"},
        {"COD_FESTABELECIMENTO", "Estabelecimento"},
        {"DESC_AJUSTE", "Descrição"},
        {"COD_FPLANO_CONTAS", "Conta Contábil"},
        {"INFO_COMPLEMENTAR", "Complemento"},
    };
    const QString n = NomeCampo.toUpper();
    for (const auto& c : kCampos)
        if (n == QLatin1String(c.Campo))
            return QString::fromUtf8(c.Descricao);
    return TClasseNegocioFilho::RetornarDescCampo(NomeCampo);
}

QString TContribCredAjApurDet::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    return QString();
}

Currency TContribCredAjApurDet::CalcularValor(const Currency& Base, const Currency& Aliquota) {
    // Base and rate carry four decimals each, so their product counts units of 10^-8 and, over
    // 100, the value counts units of 10^-10: in cents, the product over 10^8.
    const __int128 produto = static_cast<__int128>(Base.Raw()) * Aliquota.Raw();
    const __int128 divisor = 100000000;
    __int128 centavos = produto / divisor;
    const __int128 resto = produto % divisor;
    const __int128 dobro = (resto < 0 ? -resto : resto) * 2;
    if (dobro > divisor || (dobro == divisor && (centavos % 2) != 0))
        centavos += produto < 0 ? -1 : 1;
    return Currency::FromRaw(static_cast<qint64>(centavos * 100));
}
