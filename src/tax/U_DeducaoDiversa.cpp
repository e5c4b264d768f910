#include "U_DeducaoDiversa.h"

#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_VorstalException.h"

TDeducaoDiversa::TDeducaoDiversa(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {
    FFlgControlaTransacao = true;
}

void TDeducaoDiversa::EfetuarPreValidacao() {
    TClasseNegocioEscrita::EfetuarPreValidacao();
    if (flg_tipo_lancamento.trimmed().isEmpty())
        flg_tipo_lancamento = QStringLiteral("M");
    if (cod_festabelecimento.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("Campo do Estabelecimento é Obrigatório!"));
    if (cod_fparticipante.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("CNPJ da Pessoa Jurídica relacionada é Obrigatório!"));
    if (cod_fparticipante.trimmed().length() != 14)
        throw EVorstalAlert(QStringLiteral("CNPJ da Pessoa Jurídica relacionada é Inválido!"));
    if (!dta_competencia.isValid() || dta_competencia <= QDate(1899, 12, 30))
        throw EVorstalAlert(QStringLiteral("Data de Competência é Obrigatória!"));
    if (ValidarPeriodo) {
        CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, dta_competencia);
        if (!flgEscreveContrib())
            throw EVorstalError(
                QStringLiteral("A data informada no documento pertence a um período fechado - "
                               "Operação não Autorizada!"));
    }
    if (flg_ori_ded.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("Indicador de Origem de Deduções Diversas é Obrigatório!"));
    if (flg_nat_ded.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("Indicador da Natureza da Dedução é Obrigatório!"));
    if (vlr_ded_pis == 0)
        throw EVorstalAlert(QStringLiteral("Valor a Deduzir - PIS/PASEP é Obrigatório!"));
    if (vlr_ded_cofins == 0)
        throw EVorstalAlert(QStringLiteral("Valor a Deduzir - COFINS é Obrigatório!"));
}

QString TDeducaoDiversa::SQLListaCadastro() {
    const QString licenca =
        DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : cnpj_licenca();
    return QStringLiteral("select * from tab_fdeducao_diversa where cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) + FiltroLicenca(licenca);
}

void TDeducaoDiversa::Ler() {
    TClasseNegocioEscrita::Ler();
    CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, dta_competencia);
}

QString TDeducaoDiversa::RetornarDescCampo(const QString& NomeCampo) {
    static const struct {
        const char* Campo;
        const char* Descricao;
    } kCampos[] = {
        {"COD_FCONTRIBUINTE", "Contribuinte"},
        {"COD_FESTABELECIMENTO", "Estabelecimento"},
        {"NUM_FDEDUCAO_DIVERSA", "NºDedução"},
        {"DTA_COMPETENCIA", "Competência"},
        {"FLG_ORI_DED", "Origem Dedução"},
        {"FLG_NAT_DED", "Natureza da Dedução"},
        {"VLR_DED_PIS", "$ Ded. PIS"},
        {"VLR_DED_COFINS", "$ Ded. COFINS"},
        {"VLR_BC_OPER", "$ BC"},
        {"COD_FPARTICIPANTE", "CNPJ"},
        {"DES_INF_COMP", "Inf. Complementares"},
    };
    for (const auto& c : kCampos)
        if (NomeCampo.compare(QLatin1String(c.Campo), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(c.Descricao);
    return NomeCampo.toUpper();
}

void TDeducaoDiversa::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioEscrita::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    const QString n = Campo->FieldName().toUpper();
    if (n == QLatin1String("VLR_DED_PIS") || n == QLatin1String("VLR_DED_COFINS") ||
        n == QLatin1String("VLR_BC_OPER")) {
        Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
        Campo->SetEditFormat(QStringLiteral("0.00"));
    }
}

void TDeducaoDiversa::ExcluirLancamentoAutomatico(TConexaoServidor* ConexaoServidor,
                                                  const QString& CodContribuinte,
                                                  const QDate& DataInicial,
                                                  const QDate& DataFinal) {
    ConexaoServidor->ExecutarSQL(
        QStringLiteral("delete from tab_fdeducao_diversa where cod_fcontribuinte = ") +
        TConexaoServidor::Texto(CodContribuinte) + QStringLiteral(" and dta_competencia between ") +
        ConexaoServidor->DataToSQL(DataInicial) + QStringLiteral(" and ") +
        ConexaoServidor->DataToSQL(DataFinal) + QStringLiteral(" and flg_tipo_lancamento = 'A'"));
}
