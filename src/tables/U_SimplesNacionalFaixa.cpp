/*
 * Represents one revenue band of a Simples Nacional annex, with its value range and tax rates. A
 * band belongs to its annex through code and start of validity, which it copies from the parent
 * object; the listing statement reads them from the parent directly instead. Validation then
 * checks the copied key together with the range and the total rate before a band is included or
 * altered.
 */
#include "U_SimplesNacionalFaixa.h"

#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_SimplesNacional.h"
#include "U_VorstalException.h"

TSimplesNacionalFaixa::TSimplesNacionalFaixa(TConexaoServidor* ConexaoServidor,
                                             TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    // Gives the band its key from the start. During construction the call reaches this class's own
    // version, even if a derived class overrides it.
    AcertarChaveObjetoFilho(ObjetoPai);
}

TSimplesNacionalFaixa::~TSimplesNacionalFaixa() = default;

void TSimplesNacionalFaixa::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    // A null parent or one of another class leaves the key untouched. The values are copied, so a
    // later change of the annex's code or date reaches the band only when this runs again.
    const auto* anexo = qobject_cast<const TSimplesNacional*>(ObjetoPai);
    if (anexo == nullptr)
        return;
    cod_simples_nacional = anexo->cod_simples_nacional;
    dta_vigencia = anexo->dta_vigencia;
}

QString TSimplesNacionalFaixa::SQLListarFilhos() {
    const auto* anexo = qobject_cast<const TSimplesNacional*>(FObjetoNegocioPai);
    // Without an annex as parent the statement is still built, with code 0, which the annex's own
    // validation does not accept, and an empty date.
    const qint64 codigo = anexo != nullptr ? anexo->cod_simples_nacional : 0;
    const TDateTime vigencia = anexo != nullptr ? anexo->dta_vigencia : TDateTime();
    // Code and validity: an annex code valid from several dates has bands of its own for each.
    return QStringLiteral(
               "select A.COD_SIMPLES_NACIONAL, A.VLR_INI_FAIXA, A.VLR_FIM_FAIXA, A.ALQ_IRPJ, "
               "A.ALQ_CSLL, A.ALQ_COFINS, A.ALQ_PISPASEP, A.ALQ_CPP, A.ALQ_ICMS, A.ALQ_ISS, "
               "A.ALQ_IPI, A.ALQ_TOTAL, A.DTA_VIGENCIA from ") +
           PegarNomeTabelaSQL() +
           QStringLiteral(
               " A   left join TAB_SIMPLES_NACIONAL B   on  (A.COD_SIMPLES_NACIONAL = "
               "B.COD_SIMPLES_NACIONAL) and       (A.DTA_VIGENCIA         = B.DTA_VIGENCIA)  "
               "where (A.COD_SIMPLES_NACIONAL = ") +
           QString::number(codigo) + QStringLiteral(") and (A.DTA_VIGENCIA = ") +
           FConexaoServidor->DataToSQL(vigencia) +
           QStringLiteral(")  order by B.COD_SIMPLES_NACIONAL, A.vlr_ini_faixa ");
}

void TSimplesNacionalFaixa::EfetuarPreValidacao() {
    TClasseNegocioFilho::EfetuarPreValidacao();
    // Other operations, such as deletion, need only pass the base class's checks.
    if (FTipoOperacao != toInclusao && FTipoOperacao != toAlteracao)
        return;
    // A start of 0 is allowed for the first band: 0 to 1000 passes, 0 to 0 is refused here, and
    // 500 to 0 gets past this test but stops at the next one.
    if (vlr_ini_faixa <= 0 && vlr_fim_faixa <= 0)
        throw EVorstalAlert(QStringLiteral("O Valor Inicial é de preenchimento obrigatório !"));
    if (vlr_fim_faixa <= 0)
        throw EVorstalError(QStringLiteral("O Valor Final é de preenchimento obrigatório !"));
    // Code and date are normally filled by AcertarChaveObjetoFilho, so these two checks catch a
    // band that never received a complete key.
    if (cod_simples_nacional <= 0)
        throw EVorstalAlert(QStringLiteral("O Codigo Simples é de preenchimento obrigatório !"));
    if (dta_vigencia.Vazia())
        throw EVorstalAlert(QStringLiteral("A Data de Vigência é de preenchimento obrigatório !"));
    // The total is tested as it stands in the field; it is not added up here from the separate
    // rates.
    if (alq_total == 0)
        throw EVorstalAlert(QStringLiteral("A Soma das Aliquotas não pode ser Zero !"));
}

QString TSimplesNacionalFaixa::RetornarDescCampo(const QString& NomeCampo) {
    // Built once and searched in order. The descriptions are narrow literals with accents, hence
    // fromUtf8 on return, while the column names are plain ASCII and can be compared as Latin-1.
    static const struct {
        const char* Campo;
        const char* Descricao;
    } kCampos[] = {
        {"COD_SIMPLES_NACIONAL", "Cód. Simples"},
        {"DTA_VIGENCIA", "Data de Vigência"},
        {"VLR_INI_FAIXA", "Valor Inicial da Faixa"},
        {"VLR_FIM_FAIXA", "Valor Final da Faixa"},
        {"ALQ_IRPJ", "Aliquota de IRPJ"},
        {"ALQ_CSLL", "Aliquota de CSLL"},
        {"ALQ_COFINS", "Aliquota de COFINS"},
        {"ALQ_PISPASEP", "Aliquota de PIS/PASEP"},
        {"ALQ_CPP", "Aliquota de CPP"},
        {"ALQ_ICMS", "Aliquota de ICMS"},
        {"ALQ_ISS", "Aliquota de ISS"},
        {"ALQ_IPI", "Aliquota de IPI"},
        {"ALQ_TOTAL", "Somas das Aliquotas"},
    };
    const QString n = NomeCampo.toUpper();
    for (const auto& c : kCampos)
        if (n == QLatin1String(c.Campo))
            return QString::fromUtf8(c.Descricao);
    return QString();
}

void TSimplesNacionalFaixa::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioFilho::FormatarCampoDataSet(Campo);
    // Matching on the prefix covers the single rates and ALQ_TOTAL alike, so a further ALQ_ column
    // would get the same four-decimal format without a change here.
    if (Campo != nullptr &&
        Campo->FieldName().startsWith(QLatin1String("ALQ_"), Qt::CaseInsensitive)) {
        Campo->SetDisplayFormat(QStringLiteral("#0.0000%"));
        Campo->SetEditFormat(QStringLiteral("0.0000%"));
    }
}
