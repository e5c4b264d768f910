#pragma once

#include <QString>

#include "U_EDoctoFiscalItemBase.h"

// A staged service item: a row of tab_edocto_fiscal_item of activity type 9 (the services of a
// service document and the service rows of a CT-e), with the shared columns only.
class TeDoctoFiscalItemServico : public TEDoctoFiscalItemBase {
    Q_OBJECT

  public:
    // With a document, its taxpayer, code, kind and participant.
    Q_INVOKABLE TeDoctoFiscalItemServico(TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai, QObject* parent = nullptr);
    ~TeDoctoFiscalItemServico() override;

    // The document's key and tenant; the row's own kind is kept (the document's when empty).
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    // The document's items of activity type 9 with the product's description.
    QString SQLListarFilhos() override;
    TInstrucaoParametrizada InstrucaoListarFilhos() override;
    // NCM "77000000" and EX 0, the CT-e natures, the key, type 9, product, value and CSTs; the
    // first failure is put in front of des_log_msg (which is not cleared first).
    void EfetuarPreValidacao() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The insert of one service row of a dataset.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    // The column's own name.
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;
};
