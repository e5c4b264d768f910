#include "U_LayOutZQ05.h"

#include "U_CatalogoIntegracaoFiscal.h"
#include "U_ClientDataSet.h"
#include "U_DoctoFiscal.h"

TLayOutZQ05::TLayOutZQ05(QObject* parent) : TLayOutIntegracaoFiscal(parent) {
    SetTipoSeparadorCampos(QStringLiteral("|"));
    SetClasseObjeto(&TDoctoFiscal::staticMetaObject);
}

void TLayOutZQ05::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    for (const TCampoIntegracao& c : IntegracaoFiscal::Campos(QStringLiteral("ZQ05")))
        AdicionarCampo(c.Idx, QString::fromUtf8(c.Nome), QString::fromUtf8(c.Descricao), c.Tipo,
                       c.Tamanho, c.Decimal, 0, 0, QString::fromUtf8(c.Padrao), c.Obrigatorio,
                       QString(), opEsquerda, false);
}

void TLayOutZQ05::FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                          TTipoCampoLayout Tipo) {
    TLayoutBase::FormatarCampoImportacao(NomeCampo, Valor, Tipo);
    if (Tipo == tclDate)
        Valor = IntegracaoFiscal::DataValidada(Valor);
    if (NomeCampo == QLatin1String("COD_FSITUACAO"))
        Valor = IntegracaoFiscal::ZerosEsquerda(Valor, 2);
}

bool TLayOutZQ05::ValidarRegistro(TClientDataSet* DataSet) {
    return TLayOutIntegracaoFiscal::ValidarRegistro(DataSet) &&
           IntegracaoFiscal::ChaveEscritaConfere(DataSet, ChaveEscrita(), GravarLote());
}

void TLayOutZQ05::AcertarObjetoNegocio(TClasseNegocio* Objeto, int NumLinha) {
    TLayOutIntegracaoFiscal::AcertarObjetoNegocio(Objeto, NumLinha);
    if (auto* documento = qobject_cast<TDoctoFiscal*>(Objeto))
        documento->flg_carga_erp = QStringLiteral("S");
}
