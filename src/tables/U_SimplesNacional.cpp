/*
 * Keeps the rules of a Simples Nacional annex on top of the generic TClasseNegocio record: what
 * must be filled in, how its fields are labelled and shown, and what happens to its bands. The
 * operation type held in FTipoOperacao steers both the validation and the handling of the bands.
 * The band list has to be created before ProcessarFilhos can do anything.
 */
#include "U_SimplesNacional.h"

#include "U_Field.h"
#include "U_ListaFilhos.h"
#include "U_SimplesNacionalFaixa.h"
#include "U_VorstalException.h"

TSimplesNacional::TSimplesNacional(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TSimplesNacional::~TSimplesNacional() = default;

void TSimplesNacional::CriarObjetosFilhos() {
    // The list receives the band class's meta-object, not a band, so it knows which class its rows
    // belong to.
    FListaSimplesNacionalFaixa = new TListaFilhos(
        FConexaoServidor, nullptr, &TSimplesNacionalFaixa::staticMetaObject, this, this);
}

void TSimplesNacional::DestruirObjetosFilhos() {
    delete FListaSimplesNacionalFaixa;
    // Cleared so that a repeated call deletes nothing and ProcessarFilhos sees that the list is
    // gone.
    FListaSimplesNacionalFaixa = nullptr;
}

void TSimplesNacional::ProcessarFilhos() {
    if (FListaSimplesNacionalFaixa == nullptr)
        return;
    if (FTipoOperacao == toExclusao)
        FListaSimplesNacionalFaixa->ExcluirFilhos();
    else if (FTipoOperacao == toInclusao || FTipoOperacao == toAlteracao)
        FListaSimplesNacionalFaixa->GravarFilhos();
}

void TSimplesNacional::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (cod_simples_nacional <= 0)
        throw EVorstalAlert(QStringLiteral("O Código é obrigatório!"));
    if (cod_tipo_anexo_sn.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O Anexo é obrigatório!"));
    if (dta_vigencia.Vazia())
        throw EVorstalAlert(QStringLiteral("A Data de Vigência é obrigatória!"));
    // On alteration the factors stay as they are, neither zeroed nor checked.
    if (FTipoOperacao != toInclusao)
        return;
    // The type is compared as text after trimming: " 5 " counts as type 5, while "05" does not and
    // has its factors zeroed.
    if (cod_tipo_anexo_sn.trimmed() != QLatin1String("5")) {
        vlr_ini_fator = 0;
        vlr_fim_fator = 0;
        return;
    }
    if (vlr_ini_fator == 0 || vlr_fim_fator == 0)
        throw EVorstalAlert(
            QStringLiteral("Para o ANEXO 5 os fatores Inicial e Final são obrigatórios!"));
    // Equal factors are refused as well: 0.28 to 0.28 stops here, 0.28 to 0.35 passes.
    if (vlr_ini_fator >= vlr_fim_fator)
        throw EVorstalAlert(
            QStringLiteral("Fator Inicial não pode ser maior ou igual ao Fator Final!"));
}

QString TSimplesNacional::RetornarDescCampo(const QString& NomeCampo) {
    // Capitals make the lookup independent of the case in which the column name arrives; an
    // unknown name gives an empty text.
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_SIMPLES_NACIONAL"))
        return QStringLiteral("Código");
    if (n == QLatin1String("COD_TIPO_ANEXO_SN"))
        return QStringLiteral("Anexo");
    if (n == QLatin1String("DTA_VIGENCIA"))
        return QStringLiteral("Vigência");
    if (n == QLatin1String("VLR_INI_FATOR"))
        return QStringLiteral("Fator Inicial");
    if (n == QLatin1String("VLR_FIM_FATOR"))
        return QStringLiteral("Fator Final");
    if (n == QLatin1String("ALQ_MAJORADA"))
        return QStringLiteral("Taxa Majorada");
    return QString();
}

void TSimplesNacional::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocio::FormatarCampoDataSet(Campo);
    // The base class is called before this test and so receives a null field too.
    if (Campo == nullptr)
        return;
    const QString n = Campo->FieldName().toUpper();
    if (n == QLatin1String("VLR_INI_FATOR") || n == QLatin1String("VLR_FIM_FATOR")) {
        Campo->SetVisible(false);
    } else if (n == QLatin1String("ALQ_MAJORADA")) {
        Campo->SetDisplayFormat(QStringLiteral("#0.0000%"));
        Campo->SetEditFormat(QStringLiteral("0.0000%"));
    }
}

QString TSimplesNacional::SQLListaCadastro() {
    return QStringLiteral(
        "SELECT cod_simples_nacional,        dta_vigencia,        cod_tipo_anexo_sn,        "
        "vlr_ini_fator,        vlr_fim_fator,        alq_majorada    FROM tab_simples_nacional  "
        "ORDER BY cod_simples_nacional, dta_vigencia");
}
