#include "U_ParamISS.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_VorstalException.h"

TParamISS::TParamISS(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TParamISS::~TParamISS() = default;

QString TParamISS::SQLListaCadastro() {
    return QStringLiteral(
               "SELECT  cnpj_licenca,        dta_vigencia,        alq_ISS,        "
               "cod_ftp_servico,        cod_fmunicipio  FROM tab_param_iss  WHERE cnpj_licenca "
               "= ") +
           TDialetoSQL::Texto(cnpj_licenca()) +
           QStringLiteral("  ORDER BY cnpj_licenca, dta_vigencia");
}

void TParamISS::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    Setcnpj_licenca(DataSet->FieldByName(QStringLiteral("CNPJ_LICENCA"))->AsString());
    dta_vigencia = DataSet->FieldByName(QStringLiteral("DTA_VIGENCIA"))->AsTDateTime();
    alq_ISS = DataSet->FieldByName(QStringLiteral("ALQ_ISS"))->AsFloat();
    cod_ftp_servico = DataSet->FieldByName(QStringLiteral("COD_FTP_SERVICO"))->AsInteger();
    cod_fmunicipio = DataSet->FieldByName(QStringLiteral("COD_FMUNICIPIO"))->AsInteger();
}

QString TParamISS::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("CNPJ_LICENCA"))
        return QStringLiteral("Contribuinte");
    if (n == QLatin1String("DTA_VIGENCIA"))
        return QStringLiteral("Vigência");
    if (n == QLatin1String("ALQ_ISS"))
        return QStringLiteral("Aliquota ISS");
    if (n == QLatin1String("COD_FTP_SERVICO"))
        return QStringLiteral("Serviço");
    if (n == QLatin1String("COD_FMUNICIPIO"))
        return QStringLiteral("Município");
    return QString();
}

void TParamISS::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocio::FormatarCampoDataSet(Campo);
    if (Campo != nullptr &&
        Campo->FieldName().compare(QLatin1String("ALQ_ISS"), Qt::CaseInsensitive) == 0) {
        Campo->SetDisplayFormat(QStringLiteral("#0.00%"));
        Campo->SetEditFormat(QStringLiteral("0.00%"));
    }
}

void TParamISS::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (cnpj_licenca().trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("A Licença é obrigatória!"));
    if (dta_vigencia.Vazia())
        throw EVorstalAlert(QStringLiteral("A Data de Vigência é obrigatória!"));
    if (cod_ftp_servico == 0)
        throw EVorstalAlert(QStringLiteral("O Código do Serviço é obrigatório!"));
    if (cod_fmunicipio == 0)
        throw EVorstalAlert(QStringLiteral("O Código do Municipio é obrigatório!"));
}

QString TParamISS::SQLRetornarAliquotaISS(const QString& CnpjLicenca, qint64 CodMunicipio,
                                          qint64 CodServico, const QDate& Data) {
    // An unset date is written as null, which no row's date can be compared with.
    return QStringLiteral("select alq_iss from tab_param_iss where cnpj_licenca = ") +
           TDialetoSQL::Texto(CnpjLicenca) + QStringLiteral(" and cod_fmunicipio = ") +
           QString::number(CodMunicipio) + QStringLiteral(" and dta_vigencia <= ") +
           TDialetoSQL::DataToSQL(bdPostgreSQL, Data) + QStringLiteral(" and cod_ftp_servico = ") +
           QString::number(CodServico) + QStringLiteral(" order by dta_vigencia desc limit 1");
}

double TParamISS::RetornarAliquotaISS(const QString& CnpjLicenca, qint64 CodMunicipio,
                                      qint64 CodServico, TConexaoServidor* ConexaoServidor,
                                      const QDate& Data) {
    TClientDataSet ds;
    ConexaoServidor->AbrirSQL(SQLRetornarAliquotaISS(CnpjLicenca, CodMunicipio, CodServico, Data),
                              ds);
    if (ds.IsEmpty())
        return 0;
    return ds.FieldByName(QStringLiteral("ALQ_ISS"))->AsFloat();
}
