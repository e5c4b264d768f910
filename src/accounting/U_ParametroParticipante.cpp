/*
 * Handles the debit and credit accounts set for one participant in one accounting year. As a child
 * of the header, a row receives its key through AcertarChaveObjetoFilho, is listed by
 * SQLListarFilhos and is checked by EfetuarValidacao before being stored. ListarContaContabil
 * serves a second path, from the participant's side: it needs no header and covers all of that
 * participant's years. Both queries obtain the accounts twice, as the stored code and as a
 * formatted number from ContaFormatada.
 */
#include "U_ParametroParticipante.h"

#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_ParametroContabil.h"
#include "U_ParametroContabilSQL.h"
#include "U_VorstalException.h"

namespace {

// The participant's two account codes are written as they are, 0 included.
const QString kCamposNulosParametroParticipante;

}  // namespace

TParametroParticipante::TParametroParticipante(TConexaoServidor* ConexaoServidor,
                                               TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    FCamposSetNULL = kCamposNulosParametroParticipante;
}

TParametroParticipante::~TParametroParticipante() = default;

void TParametroParticipante::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    // The header's taxpayer and year are copied after the base has done its part, so they prevail.
    // EfetuarValidacao later demands both, which makes this step necessary for a new row unless
    // they are set otherwise.
    TClasseNegocioFilho::AcertarChaveObjetoFilho(ObjetoPai);
    ParametroContabilSQL::CopiarChave(this, ObjetoPai);
}

QString TParametroParticipante::SQLListarFilhos() {
    // Not const, unlike in the CFOP query, because an empty taxpayer is replaced in the header
    // itself and the new value remains there after the call.
    auto* cabecalho = qobject_cast<TParametroContabil*>(FObjetoNegocioPai);
    // A header without a taxpayer lists no participant.
    if (cabecalho != nullptr && cabecalho->cod_fcontribuinte.isEmpty())
        cabecalho->cod_fcontribuinte = QStringLiteral("0");
    // The join uses taxpayer and participant together, so a participant code is looked up only
    // within its own taxpayer. Being a left join, it keeps rows whose participant is not found,
    // with a null name. ContaFormatada relies on the alias A used here.
    return QStringLiteral(
               "select A.COD_FCONTRIBUINTE, A.COD_FPARTICIPANTE, P.NOM_PARTICIPANTE, "
               "A.COD_EXERCICIO, A.COD_CTA_DEB, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_DEB"),
                                                QStringLiteral("CONTA_DEBITO")) +
           QStringLiteral(", A.COD_CTA_CRED, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_CRED"),
                                                QStringLiteral("CONTA_CREDITO")) +
           QStringLiteral(
               " from tab_parametro_participante A left join TAB_FPARTICIPANTE P on "
               "P.COD_FCONTRIBUINTE = A.COD_FCONTRIBUINTE and P.COD_FPARTICIPANTE = "
               "A.COD_FPARTICIPANTE") +
           QStringLiteral(" where A.COD_FCONTRIBUINTE = ") +
           TConexaoServidor::Texto(cabecalho != nullptr ? cabecalho->cod_fcontribuinte
                                                        : QString()) +
           QStringLiteral(" and A.COD_EXERCICIO = ") +
           QString::number(cabecalho != nullptr ? cabecalho->cod_exercicio : 0) +
           FiltroLicenca(cabecalho != nullptr ? cabecalho->cnpj_licenca() : QString(),
                         QStringLiteral("A")) +
           QStringLiteral(" order by P.NOM_PARTICIPANTE");
}

QString TParametroParticipante::ListarContaContabil(const QString& Contribuinte,
                                                    const QString& Participante) {
    // With no header to ask, the licence comes from the login data. When DM_Dados does not exist,
    // an empty licence is passed to FiltroLicenca.
    const QString licenca = DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
    // Returns SQL text for the caller to run. The descending order puts the latest year first, so
    // for years 2021, 2023 and 2022 the rows come as 2023, 2022, 2021.
    return QStringLiteral("select A.COD_EXERCICIO, A.COD_CTA_DEB, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_DEB"),
                                                QStringLiteral("CONTA_DEBITO")) +
           QStringLiteral(", A.COD_CTA_CRED, ") +
           ParametroContabilSQL::ContaFormatada(QStringLiteral("COD_CTA_CRED"),
                                                QStringLiteral("CONTA_CREDITO")) +
           QStringLiteral(" from tab_parametro_participante A where A.COD_FCONTRIBUINTE = ") +
           TConexaoServidor::Texto(Contribuinte) + QStringLiteral(" and A.COD_FPARTICIPANTE = ") +
           TConexaoServidor::Texto(Participante) + FiltroLicenca(licenca, QStringLiteral("A")) +
           QStringLiteral(" order by A.COD_EXERCICIO desc");
}

void TParametroParticipante::EfetuarValidacao() {
    TClasseNegocioFilho::EfetuarValidacao();
    // Other operations, such as deletion, skip the checks below but still go through the base
    // validation.
    if (FTipoOperacao != toInclusao && FTipoOperacao != toAlteracao)
        return;
    // The three checks cover the values that identify the row and stop at the first one missing.
    // The accounts are not checked, so a row without them passes. For the year, 0 is the value
    // that means "not filled in".
    if (cod_fcontribuinte.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("O Contribuinte é de preenchimento obrigatório !"));
    if (cod_fparticipante.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("O Participante é de preenchimento obrigatório !"));
    if (cod_exercicio == 0)
        throw EVorstalError(QStringLiteral("O Exercício é de preenchimento obrigatório !"));
}

QString TParametroParticipante::RetornarDescCampo(const QString& NomeCampo) {
    return ParametroContabilSQL::Descricao({{"COD_FCONTRIBUINTE", "Contribuinte"},
                                            {"COD_FPARTICIPANTE", "Participante"},
                                            {"COD_EXERCICIO", "Exercício"},
                                            {"CONTA_CREDITO", "Conta Crédito"},
                                            {"CONTA_DEBITO", "Conta Débito"},
                                            {"DTA_VIGENCIA", "Data Vigência"},
                                            {"DES_DESCRICAO", "Descrição"},
                                            {"DTA_CADASTRO", "Data Cadastro"}},
                                           NomeCampo);
}

void TParametroParticipante::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioFilho::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    const QString n = Campo->FieldName().toUpper();
    // Only the columns named here are shown, so the taxpayer and the formatted CONTA_DEBITO and
    // CONTA_CREDITO are hidden. The names are in upper case because the comparison is
    // case-sensitive and the field name was converted just before.
    ParametroContabilSQL::Mostrar(
        Campo, n == QLatin1String("COD_FPARTICIPANTE") || n == QLatin1String("NOM_PARTICIPANTE") ||
                   n == QLatin1String("COD_EXERCICIO") || n == QLatin1String("COD_CTA_DEB") ||
                   n == QLatin1String("COD_CTA_CRED"));
}
