#include "U_LayOutZQ08.h"

#include "U_CatalogoIntegracaoFiscal.h"
#include "U_ClientDataSet.h"
#include "U_MovtoECF.h"

TLayOutZQ08::TLayOutZQ08(QObject* parent) : TLayOutIntegracaoFiscal(parent) {
    SetTipoSeparadorCampos(QStringLiteral("|"));
    SetClasseObjeto(&TMovtoECF::staticMetaObject);
}

void TLayOutZQ08::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    for (const TCampoIntegracao& c : IntegracaoFiscal::Campos(QStringLiteral("ZQ08")))
        AdicionarCampo(c.Idx, QString::fromUtf8(c.Nome), QString::fromUtf8(c.Descricao), c.Tipo,
                       c.Tamanho, c.Decimal, 0, 0, QString::fromUtf8(c.Padrao), c.Obrigatorio,
                       QString(), opEsquerda, false);
}

void TLayOutZQ08::FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                          TTipoCampoLayout Tipo) {
    TLayoutBase::FormatarCampoImportacao(NomeCampo, Valor, Tipo);
    if (Tipo == tclDate)
        Valor = IntegracaoFiscal::DataComBarras(Valor);
}

void TLayOutZQ08::NovaExecucao() {
    TLayOutIntegracaoFiscal::NovaExecucao();
    FLinhasCupom.clear();
}

void TLayOutZQ08::AcertarObjetoNegocio(TClasseNegocio* Objeto, int NumLinha) {
    auto* item = qobject_cast<TMovtoECF*>(Objeto);
    if (item == nullptr)
        return;
    const TClientDataSet* ds = DataSetLayOut();
    QString cupom;
    for (const char* campo :
         {"COD_FCONTRIBUINTE", "COD_FESTABELECIMENTO", "NUM_ECF", "DTA_MOVTO_ECF", "NUM_CUPOM"})
        cupom +=
            ds->FieldByName(QString::fromLatin1(campo))->AsString().trimmed() + QLatin1Char('|');
    // A line read again (after a lost connection) keeps its place.
    QList<int>& linhas = FLinhasCupom[cupom];
    qsizetype lugar = linhas.indexOf(NumLinha);
    if (lugar < 0) {
        linhas << NumLinha;
        lugar = linhas.size() - 1;
    }
    item->num_item_cupom = lugar + 1;
}
