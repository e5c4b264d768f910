#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// A legal basis of the GIA (tab_fundamento_legal, shared by every tenant, keyed by code and
// ledger): the sub-item code, the occurrence it describes, the legal text and the ledger it
// belongs to (0 ICMS, 1 ICMS ST, 2 ICMS DIFAL). The ICMS adjustment codes store its code.
class TFundamentoLegal : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_flegal MEMBER cod_flegal)
    Q_PROPERTY(QString ocorrencia MEMBER ocorrencia)
    Q_PROPERTY(QString flegal MEMBER flegal)
    Q_PROPERTY(qint64 propria_st MEMBER propria_st)

  public:
    // The logged taxpayer as the row's creator.
    Q_INVOKABLE explicit TFundamentoLegal(TConexaoServidor* ConexaoServidor,
                                          QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fundamento_legal"); }
    // Unless deleting, the creator's taxpayer is required.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // Every row (the table is shared).
    QString SQLListaCadastro() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // Not offered: raises.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    // --- Lookups of one ledger's bases: CHAVE_COMBO the code, DESC_COMBO "code  -  first 50
    // characters of the occurrence - legal text", then ocorrencia, flegal, propria_st. A ledger
    // other than "0", "1" or "2" finds nothing. ---
    // The typed text ("%" kept, otherwise searched anywhere), compared case-sensitively.
    static QString SQLComboFLegal(const QString& valor, const QString& propriast);
    // The stored code.
    static QString SQLComboFLegalChave(const QString& valor, const QString& propriast);

    QString cod_fcontribuinte;
    QString cod_flegal;
    QString ocorrencia;
    QString flegal;
    qint64 propria_st = 0;
};
