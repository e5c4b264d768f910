/*
 * Implements the parameter header once for all the federal taxes, taking table, column and caption
 * names from the family descriptor. CriarObjetosFilhos makes the three child lists,
 * ProcessarFilhos saves or deletes their rows according to the operation under way, and
 * DestruirObjetosFilhos frees them.
 */
#include "U_ParamFederal.h"

#include "U_ClientDataSet.h"
#include "U_DialetoSQL.h"
#include "U_Field.h"
#include "U_VorstalException.h"

// Only a reference to Familia is kept, so the descriptor must outlive the object.
TParamFederal::TParamFederal(TConexaoServidor* ConexaoServidor, const TFamiliaParamFederal& Familia,
                             QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent), FFamilia(Familia) {}

TParamFederal::~TParamFederal() = default;

QString TParamFederal::SQLListaCadastro() {
    // Every taxpayer of the logged tenant, never another tenant's rows.
    return QStringLiteral("SELECT  cod_fcontribuinte,        dta_vigencia,        ") +
           FFamilia.CampoAliquota + QStringLiteral(",        ") + FFamilia.CampoBase +
           QStringLiteral("  FROM ") + FFamilia.Tabela + QStringLiteral("  WHERE cnpj_licenca = ") +
           TDialetoSQL::Texto(cnpj_licenca()) +
           QStringLiteral("  ORDER BY cod_fcontribuinte, dta_vigencia");
}

void TParamFederal::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    cod_fcontribuinte = DataSet->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->AsString();
    dta_vigencia = DataSet->FieldByName(QStringLiteral("DTA_VIGENCIA"))->AsTDateTime();
    // The rate and base columns differ by tax, for example alq_cofins or alq_CSLL, while the key
    // columns are common to all.
    FAliquota = DataSet->FieldByName(FFamilia.CampoAliquota)->AsFloat();
    FBase = DataSet->FieldByName(FFamilia.CampoBase)->AsFloat();
}

QString TParamFederal::RetornarDescCampo(const QString& NomeCampo) {
    if (NomeCampo.compare(QLatin1String("cod_fcontribuinte"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Contribuinte");
    if (NomeCampo.compare(QLatin1String("dta_vigencia"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Vigência");
    if (NomeCampo.compare(FFamilia.CampoAliquota, Qt::CaseInsensitive) == 0)
        return FFamilia.DescAliquota;
    if (NomeCampo.compare(FFamilia.CampoBase, Qt::CaseInsensitive) == 0)
        return FFamilia.DescBase;
    return QString();
}

void TParamFederal::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocio::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    if (Campo->FieldName().compare(FFamilia.CampoAliquota, Qt::CaseInsensitive) == 0 ||
        Campo->FieldName().compare(FFamilia.CampoBase, Qt::CaseInsensitive) == 0) {
        // The stored number is already a percentage: 7.6 means 7.60%, not 760%.
        Campo->SetDisplayFormat(QStringLiteral("#0.00%"));
        Campo->SetEditFormat(QStringLiteral("0.00%"));
    }
}

// Rate and base are not checked, so a row with both at zero is accepted.
void TParamFederal::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (cod_fcontribuinte.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O Contribunte é obrigatório!"));
    if (dta_vigencia.Vazia())
        throw EVorstalAlert(QStringLiteral("A Data de Vigência é obrigatória!"));
}

void TParamFederal::CriarObjetosFilhos() {
    // The index is also the list kind, which ties FListas to the descriptor's order. The old
    // pointers are overwritten, so existing lists must be destroyed before a second call.
    for (int i = 0; i < kNumListasParamFederal; ++i)
        FListas[i] =
            new TListaFilhos(FConexaoServidor, nullptr, FFamilia.Listas[i].Classe, this, this);
}

void TParamFederal::DestruirObjetosFilhos() {
    // Taken by reference so that the null reaches FListas itself; Lista() then returns nullptr
    // instead of a freed list.
    for (TListaFilhos*& lista : FListas) {
        delete lista;
        lista = nullptr;
    }
    TClasseNegocio::DestruirObjetosFilhos();
}

void TParamFederal::ProcessarFilhos() {
    // Browsing changes nothing, so the children are left alone.
    if (FTipoOperacao == toBrowser)
        return;
    for (TListaFilhos* lista : FListas) {
        // The lists are null until CriarObjetosFilhos has run.
        if (lista == nullptr)
            continue;
        if (FTipoOperacao == toExclusao)
            lista->ExcluirFilhos();
        else
            lista->GravarFilhos();
    }
}
