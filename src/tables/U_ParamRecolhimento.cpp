#include "U_ParamRecolhimento.h"

#include "U_ClientDataSet.h"
#include "U_DialetoSQL.h"
#include "U_Field.h"
#include "U_VorstalException.h"

TParamRecolhimento::TParamRecolhimento(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TParamRecolhimento::~TParamRecolhimento() = default;

QString TParamRecolhimento::SQLListaCadastro() {
    return QStringLiteral(
               "SELECT  cod_fcontribuinte,        dta_vigencia,        cod_darf_icms,        "
               "cod_darf_pis,        cod_darf_cofins,        cod_darf_iss,        cod_darf_CSLL,"
               "        cod_darf_irpj,        cod_darf_ipi,        cod_darf_inss,        "
               "cod_darf_simples   FROM tab_param_recolhimento  WHERE cnpj_licenca = ") +
           TDialetoSQL::Texto(cnpj_licenca()) +
           QStringLiteral("  ORDER BY cod_fcontribuinte, dta_vigencia");
}

void TParamRecolhimento::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    const auto texto = [DataSet](const char* campo) {
        return DataSet->FieldByName(QString::fromLatin1(campo))->AsString();
    };
    cod_fcontribuinte = texto("COD_FCONTRIBUINTE");
    dta_vigencia = DataSet->FieldByName(QStringLiteral("DTA_VIGENCIA"))->AsTDateTime();
    cod_darf_icms = texto("COD_DARF_ICMS");
    cod_darf_pis = texto("COD_DARF_PIS");
    cod_darf_cofins = texto("COD_DARF_COFINS");
    cod_darf_iss = DataSet->FieldByName(QStringLiteral("COD_DARF_ISS"))->AsInteger();
    cod_darf_CSLL = texto("COD_DARF_CSLL");
    cod_darf_irpj = texto("COD_DARF_IRPJ");
    cod_darf_ipi = texto("COD_DARF_IPI");
    cod_darf_simples = texto("COD_DARF_SIMPLES");
    cod_darf_inss = texto("COD_DARF_INSS");
    id_param_recolhimento =
        DataSet->FieldByName(QStringLiteral("ID_PARAM_RECOLHIMENTO"))->AsInteger();
}

QString TParamRecolhimento::RetornarDescCampo(const QString& NomeCampo) {
    static const struct {
        const char* Campo;
        const char* Descricao;
    } kCampos[] = {
        {"COD_FCONTRIBUINTE", "Contribuinte"}, {"DTA_VIGENCIA", "Vigência"},
        {"COD_DARF_ICMS", "DARF ICMS"},        {"COD_DARF_PIS", "DARF PIS"},
        {"COD_DARF_COFINS", "DARF COFINS"},    {"COD_DARF_ISS", "DARF ISS"},
        {"COD_DARF_CSLL", "DARF CSLL"},        {"COD_DARF_IRPJ", "DARF IRPJ"},
        {"COD_DARF_IPI", "DARF IPI"},          {"COD_DARF_SIMPLES", "DARF Simples"},
        {"COD_DARF_INSS", "DARF INSS"},
    };
    const QString n = NomeCampo.toUpper();
    for (const auto& c : kCampos)
        if (n == QLatin1String(c.Campo))
            return QString::fromUtf8(c.Descricao);
    return QString();
}

void TParamRecolhimento::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocio::FormatarCampoDataSet(Campo);
    if (Campo != nullptr && Campo->FieldName().compare(QLatin1String("ID_PARAM_RECOLHIMENTO"),
                                                       Qt::CaseInsensitive) == 0)
        Campo->SetVisible(false);
}

void TParamRecolhimento::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (cod_fcontribuinte.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O Contribunte é obrigatório!"));
    if (dta_vigencia.Vazia())
        throw EVorstalAlert(QStringLiteral("A Data de Vigência é obrigatória!"));
}

void TParamRecolhimento::ManipularDadoAntesOperacao(TRecAtributo& RecAtt) {
    TClasseNegocio::ManipularDadoAntesOperacao(RecAtt);
    if ((RecAtt.Tipoperacao == toInclusao || RecAtt.Tipoperacao == toAlteracao) &&
        RecAtt.NomeCampo.compare(QLatin1String("ID_PARAM_RECOLHIMENTO"), Qt::CaseInsensitive) == 0)
        RecAtt.DesconsiderarCampo = true;
}
