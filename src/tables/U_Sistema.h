#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// A source system that rows of the fiscal tables come from (tab_fsistema): a 10-character code
// ("LEDRAVON01" is this program), a name and the row status. A domain table.
class TSistema : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(QString nom_fsistema MEMBER nom_fsistema)

  public:
    Q_INVOKABLE explicit TSistema(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TSistema() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fsistema"); }
    // Code, name and status (the status is the base's flg_status_reg).
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The base's check, then code and name.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    QString SQLListaCadastro() override;

    // Typed search over code " - " name, or the system "LEDRAVON01" whatever was typed; ordered
    // by name. `chave_combo` is the code.
    static QString SQLComboSistema(const QString& Valor);

    QString cod_fsistema;
    QString nom_fsistema;
};
