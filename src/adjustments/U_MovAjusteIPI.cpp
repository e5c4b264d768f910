#include "U_MovAjusteIPI.h"

#include "U_AjusteApuracao.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_SessaoAjustes.h"
#include "U_VorstalException.h"

TMovAjusteIPI::TMovAjusteIPI(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {
    FCamposSetNULL = QStringLiteral("idt_processo_ref;");
}

void TMovAjusteIPI::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (FTipoOperacao == toExclusao)
        return;
    AjusteApuracao::ValidarChave(cod_fcontribuinte, cod_festabelecimento, cod_ajuste_ipi,
                                 dta_ajuste, QStringLiteral("COD_AJUSTE_IPI"));
}

QString TMovAjusteIPI::RetornarDescCampo(const QString& NomeCampo) {
    const QString d = AjusteApuracao::DescricaoCampo(NomeCampo, QLatin1String("COD_AJUSTE_IPI"));
    return d.isEmpty() ? TClasseNegocio::RetornarDescCampo(NomeCampo) : d;
}

QString TMovAjusteIPI::SQLListaCadastro() {
    return AjusteApuracao::SQLLista(PegarNomeTabelaSQL(), cod_fcontribuinte);
}

void TMovAjusteIPI::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    for (const char* c : {"cod_fcontribuinte", "cod_festabelecimento", "dta_ajuste",
                          "cod_ajuste_ipi", "des_complemento", "vlr_ajuste", "idt_processo_ref"})
        if (const TField* f = DataSet->FindField(QString::fromLatin1(c)))
            SetarValorAtributo(QString::fromLatin1(c), f->Value());
}

QString TMovAjusteIPI::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    throw EVorstalException(
        QStringLiteral("Método TMovAjusteIPI.MontarSQLInclusaoIntegracao, não implementado."));
}
