#include "U_MovAjusteICMS.h"

#include "U_AjusteApuracao.h"
#include "U_ClientDataSet.h"
#include "U_CodigoAjusteICMS.h"
#include "U_ComplementoAjusteICMS.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_ListaFilhos.h"
#include "U_SessaoAjustes.h"
#include "U_VorstalException.h"

TMovAjusteICMS::TMovAjusteICMS(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {
    FCamposSetNULL = QStringLiteral("idt_processo_ref;");
}

void TMovAjusteICMS::CriarObjetosFilhos() {
    FListaComplementoAjusteICMS = new TListaFilhos(
        FConexaoServidor, nullptr, &TComplementoAjusteICMS::staticMetaObject, this, this);
}

void TMovAjusteICMS::DestruirObjetosFilhos() {
    TClasseNegocio::DestruirObjetosFilhos();
    delete FListaComplementoAjusteICMS;
    FListaComplementoAjusteICMS = nullptr;
}

void TMovAjusteICMS::ProcessarFilhos() {
    if (FTipoOperacao == toExclusao) {
        // Every stored document of the entry's key, whether the list was read or not.
        FConexaoServidor->ExecutarSQL(
            QStringLiteral("delete from tab_complemento_ajuste_icms where cod_fcontribuinte = ") +
            TConexaoServidor::Texto(cod_fcontribuinte) +
            QStringLiteral(" and cod_festabelecimento = ") +
            TConexaoServidor::Texto(cod_festabelecimento) +
            QStringLiteral(" and cod_ajuste_icms = ") + TConexaoServidor::Texto(cod_ajuste_icms) +
            QStringLiteral(" and dta_ajuste = ") + FConexaoServidor->DataToSQL(dta_ajuste));
        return;
    }
    if (FListaComplementoAjusteICMS != nullptr)
        FListaComplementoAjusteICMS->GravarFilhos();
}

void TMovAjusteICMS::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (FTipoOperacao == toExclusao)
        return;
    AjusteApuracao::ValidarChave(cod_fcontribuinte, cod_festabelecimento, cod_ajuste_icms,
                                 dta_ajuste, QStringLiteral("COD_AJUSTE_ICMS"));
    // A ledger adjustment: eight characters in the official form.
    CodigoAjusteICMS::Validar(cod_ajuste_icms, QStringLiteral("Cód. Ajuste"), 8,
                              QStringLiteral("COD_AJUSTE_ICMS"));
}

QString TMovAjusteICMS::RetornarDescCampo(const QString& NomeCampo) {
    const QString d = AjusteApuracao::DescricaoCampo(NomeCampo, QLatin1String("COD_AJUSTE_ICMS"));
    return d.isEmpty() ? TClasseNegocio::RetornarDescCampo(NomeCampo) : d;
}

QString TMovAjusteICMS::SQLListaCadastro() {
    return AjusteApuracao::SQLLista(PegarNomeTabelaSQL(), cod_fcontribuinte);
}

void TMovAjusteICMS::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    for (const char* c :
         {"cod_fcontribuinte", "cod_festabelecimento", "dta_ajuste", "cod_ajuste_icms",
          "dta_vigencia_icms", "des_complemento", "vlr_ajuste", "idt_processo_ref"})
        if (const TField* f = DataSet->FindField(QString::fromLatin1(c)))
            SetarValorAtributo(QString::fromLatin1(c), f->Value());
}

QString TMovAjusteICMS::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    throw EVorstalException(
        QStringLiteral("Método TMovAjusteICMS.MontarSQLInclusaoIntegracao, não implementado."));
}
