#include "U_LayOutZQ06.h"

#include "U_CatalogoIntegracaoFiscal.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DoctoFiscalItem.h"
#include "U_DoctoFiscalItemServico.h"
#include "U_Field.h"
#include "U_VorstalException.h"

TLayOutZQ06::TLayOutZQ06(QObject* parent) : TLayOutIntegracaoFiscal(parent) {
    SetTipoSeparadorCampos(QStringLiteral("|"));
    SetClasseObjeto(&TDoctoFiscalItem::staticMetaObject);
}

void TLayOutZQ06::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    for (const TCampoIntegracao& c : IntegracaoFiscal::Campos(QStringLiteral("ZQ06")))
        AdicionarCampo(c.Idx, QString::fromUtf8(c.Nome), QString::fromUtf8(c.Descricao), c.Tipo,
                       c.Tamanho, c.Decimal, 0, 0, QString::fromUtf8(c.Padrao), c.Obrigatorio,
                       QString(), opEsquerda, false);
}

void TLayOutZQ06::FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                          TTipoCampoLayout Tipo) {
    TLayoutBase::FormatarCampoImportacao(NomeCampo, Valor, Tipo);
    if (NomeCampo == QLatin1String("COD_FCST_ICMS"))
        Valor = IntegracaoFiscal::ZerosEsquerda(Valor.trimmed(), 3);
}

void TLayOutZQ06::NovaExecucao() {
    TLayOutIntegracaoFiscal::NovaExecucao();
    FTiposCredito.clear();
    FTiposLidos = false;
}

void TLayOutZQ06::AcertarObjetoNegocio(TClasseNegocio* Objeto, int NumLinha) {
    TLayOutIntegracaoFiscal::AcertarObjetoNegocio(Objeto, NumLinha);
    FLinha = NumLinha;
    FConexao = Objeto != nullptr ? Objeto->ConexaoServidor() : nullptr;
}

void TLayOutZQ06::ConferirTipoCredito(TClientDataSet* DataSet) {
    if (FConexao == nullptr)
        return;
    // Read at the run's first row, while no bulk copy of the layout is in flight (the row's
    // column check has just collected them).
    if (!FTiposLidos) {
        FTiposLidos = true;
        TClientDataSet tipos;
        FConexao->AbrirSQL(QStringLiteral("select cod_ftipo_credito from tab_ftipo_credito"),
                           tipos);
        for (tipos.First(); !tipos.Eof(); tipos.Next())
            FTiposCredito.insert(tipos.Fields(0)->AsInteger());
    }
    const TField* tipo = DataSet->FindField(QStringLiteral("COD_FTIPO_CREDITO"));
    if (tipo == nullptr || tipo->IsNull())
        return;
    if (!FTiposCredito.contains(tipo->AsInteger()))
        throw EVorstalError(QStringLiteral("Linha %1: o valor '%2' do campo COD_FTIPO_CREDITO não "
                                           "é um tipo de crédito da tabela oficial.")
                                .arg(FLinha)
                                .arg(tipo->AsString().trimmed()));
}

bool TLayOutZQ06::ValidarRegistro(TClientDataSet* DataSet) {
    ConferirTipoCredito(DataSet);
    return TLayOutIntegracaoFiscal::ValidarRegistro(DataSet) &&
           IntegracaoFiscal::ChaveEscritaConfere(DataSet, ChaveEscrita(), GravarLote());
}

void TLayOutZQ06::PrepararObjetoNegocio() {
    // A credit type left empty (read as 0) is none: the item is stored without one.
    TClientDataSet* ds = DataSetLayOut();
    TField* tipoCredito = ds->FieldByName(QStringLiteral("COD_FTIPO_CREDITO"));
    if (!tipoCredito->IsNull() && tipoCredito->AsInteger() == 0) {
        ds->Edit();
        tipoCredito->Clear();
        ds->Post();
    }
    const bool servico =
        DataSetLayOut()->FieldByName(QStringLiteral("COD_FTIPO_ATIV_ITEM"))->AsInteger() == 9;
    SetClasseObjeto(servico ? &TDoctoFiscalItemServico::staticMetaObject
                            : &TDoctoFiscalItem::staticMetaObject);
    TLayoutBase::PrepararObjetoNegocio();
}
