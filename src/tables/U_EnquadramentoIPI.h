#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// A code of the legal framing of IPI (tab_fenq_legal_ipi): three digits at most, a description
// and the registration date with its time of day. A domain table.
//
// Lookups return `chave_combo` (the code) and `DESC_Combo` (code " - " description), ordered by
// description; the typed value is upper-cased here and quoted.
class TEnquadramentoIPI : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_fenq_legal_ipi MEMBER cod_fenq_legal_ipi)
    Q_PROPERTY(QString des_enq_legal_ipi MEMBER des_enq_legal_ipi)
    Q_PROPERTY(TDateTime dta_enq_legal_ipi MEMBER dta_enq_legal_ipi)

  public:
    Q_INVOKABLE explicit TEnquadramentoIPI(TConexaoServidor* ConexaoServidor,
                                           QObject* parent = nullptr);
    ~TEnquadramentoIPI() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fenq_legal_ipi"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The base's check, then code and description.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    QString SQLListaCadastro() override;

    static QString SQLComboEnqIPI(const QString& Valor);
    // The one framing of that code.
    static QString SQLComboEnqIPI(qint64 Valor);

    qint64 cod_fenq_legal_ipi = 0;
    QString des_enq_legal_ipi;
    TDateTime dta_enq_legal_ipi;
};
